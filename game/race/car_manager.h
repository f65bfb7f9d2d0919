// The race's field of cars, one per race scene: it chooses the mode and the
// opponents, puts the hero models on the player's and the opponents' car
// objects, keeps the race clock, and every physics step checks the rule of the
// mode, shows the opponent-behind tip and holds the opponents in a catch-up
// band. Progress is measured by one number only, CarMove::moveLen.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/data/game_level_model.h"
#include "game/raceflow/race_time.h"

namespace engine {
class SpawnPool;
}  // namespace engine

namespace game {

class CarMove;
class PropControl;

class CarManager : public engine::Component {
 public:
  using CarList = std::vector<engine::Ref<CarMove>>;

  // Lateral start offsets of the four opponent slots.
  static constexpr float kOpponentSlotOffsets[4] = {-18.0f, -9.0f, 9.0f, 18.0f};
  // What a revive adds to the time budget.
  static constexpr RaceTime kRebornExtraTime = RaceTime::FromSeconds(20);

  // The race scene's car manager while it exists.
  static CarManager* Instance;

  // ---- scene configuration
  // Use the configured ids, mode, level and distances instead of the profile
  // and the tables.
  bool isTest = false;
  // Take the lap count and the time limit from SelfLocalGameLevelData.
  bool isTestSelfLocalLevelData = false;
  int playerCarID = 0;
  engine::Ref<engine::GameObject> playerCarTrans;
  // The four opponent car objects, slot 0 to 3.
  std::vector<engine::Ref<engine::GameObject>> opponentCarTrans;
  std::vector<int> opponnetCarIDList;
  engine::Vector3 carScale = engine::Vector3::One();
  engine::Vector3 carBackOffset{0.0f, 0.0f, -1.8f};
  float aheadSpeedDownDis = 150.0f;
  float lastSpeedUpDis = 150.0f;
  float speedUpChangeValue = 20.0f;
  float speedDownChangeValue = 70.0f;
  float tipsMinDistance = 100.0f;
  GameLevelModel gameLevelModel = GameLevelModel::Rank;
  int curLevel = 0;

  // ---- the field
  // The player's car first, then each spawned opponent in spawn order.
  CarList carMoveList;
  std::vector<engine::Ref<PropControl>> propConList;
  engine::SpawnPool* characterPool = nullptr;
  engine::Ref<CarMove> playerCarMove;
  int changeSpeedCal = 0;
  // Work lists of the queries; GetPreCarList hands out targetCarList itself.
  CarList sortCarList;
  CarList targetCarList;
  CarList nearCarList;
  int finalRank = 0;

  // ---- race clock and rule state
  int circleCount = 1;
  // Race time, counted in physics steps while the race runs.
  RaceTime playerUseTime;
  // When time runs out (LimitTime, WuJing) or the next elimination is due (Weedout).
  RaceTime totalUseTime;
  // A car whose moveLen reaches this has finished the race.
  float totalPathLen = 0.0f;
  // The rule has been decided; the checks stop.
  bool isFinish = false;
  // Set-up is complete; the checks may run.
  bool isStart = false;
  CarList rankTempList;
  CarList rankFinalList;
  RaceTime weedoutTime;
  float weedoutCircleCount = 0.0f;
  CarList weedoutCarList;
  int wujinCircleCount = 1;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // ---- set-up (Start runs all three)
  // One opponent of each hero type 1 to 5 at the player's own level.
  void SetWujinOpponentIDList();
  void InitCarModel();
  // Race distance and clock of the mode; then the checks may run.
  void InitGameModel();

  // ---- queries
  // 1 + the number of cars strictly ahead of the player: ties favour the player.
  int GetPlayerRank() const;
  void SetFinalRank();
  // Orders cars from last to first.
  static int CompareList(const CarMove& x, const CarMove& y);
  // Every car, last first (the leader is the last element).
  CarList GetCarMoveSortList() const;
  // The up to preCount nearest cars ahead of playerCar, nearest first. The
  // result is targetCarList, overwritten by the next call.
  const CarList& GetPreCarList(const CarMove& playerCar, int preCount);
  // The car nearest to playerCar ahead or behind (the earlier in the list on
  // equal gaps); null when playerCar races alone.
  CarMove* GetNearestCar(const CarMove& playerCar) const;

  // ---- every physics step while the race runs
  void UpdateOpponentTips();
  void UpdateOpponentCarSpeedChange();
  void UpdateCheckRank();
  void UpdateCheckDualMeet();
  void UpdateCheckWeedout();
  void UpdateCheckLimitTime();
  void UpdateWujin();

  // Continues the race after a revive: 20 more seconds and a free speed-up.
  void Reborn();

 private:
  void ChooseModeAndOpponents();
  // Puts the car model of heroId on carObject and returns its motion component.
  CarMove& SpawnCarModel(engine::GameObject& carObject, int heroId, bool isPlayer,
                         std::optional<float> startOffset);
  // The robot model and the animation links of a car just given its car model.
  void SpawnMechaModel(engine::GameObject& carObject, CarMove& car, int heroId);
  // Places the finishers of rankTempList; reports the player's place to isWin.
  template <typename IsWin>
  void PlaceFinishers(IsWin isWin);
  static void Finish(bool isWin);
  static void Dead();
};

}  // namespace game
