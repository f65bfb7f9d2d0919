// The level's missions in the race, one board per race scene (none in the
// endless mode): a row per mission that follows its race counter, marks the
// missions completed while racing as they happen and judges the others when
// the race is won. Every completed mission is a star of the race (GameData).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/data/mission_type.h"

namespace engine {
class GameObject;
class UILabel;
}  // namespace engine

namespace game {

class MissionBoard : public engine::Component {
 public:
  // One mission of the level being raced.
  struct MissionStruct {
    int id = 0;
    MissionType type = MissionType::LimitTime;
    std::string icon;
    // The followed counter now, and the target.
    float curNum = 0.0f;
    float maxNum = 0.0f;
    bool isComplete = false;
    // The panel row and its "Count" and "Desc" texts; unset when the panel
    // has fewer rows than the level has missions.
    engine::Ref<engine::GameObject> showTrans;
    engine::Ref<engine::UILabel> countText;
    engine::Ref<engine::UILabel> desText;
  };

  // The race scene's board while it exists.
  static MissionBoard* Instance;

  // The panel rows, one per mission slot, in order.
  std::vector<engine::Ref<engine::GameObject>> tranMissionList;
  bool isFailMission = false;
  // The place a Ranking mission asks for: a Rank race is won up to it. On a
  // level without a Ranking mission every place up to the fifth wins.
  int minRank = 5;
  int iCurLevel = 0;
  std::vector<MissionStruct> missionList;
  MissionType curMissionType = MissionType::LimitTime;
  // The level has a LimitTime mission whose time left is refreshed every frame.
  bool isUpdateLimitTimeCheck = false;

  void Awake() override;
  // Hides the board in the endless mode; otherwise shows it and sets up the
  // level's missions.
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Builds the mission list from the level's tables and follows the counters.
  void InitMission();
  // Judges the missions decided at the end of the race; called once when the
  // race is won, before the stars are read.
  void CheckMission();
  // After a revive: the LimitTime missions count against the new time limit.
  void MissionReborn();

  void RankChange(int value);
  void CoinChange(int value);
  void CrashChange(int value);
  void ItemUseChange(int value);
  void BeHitChange(int value);
  void SpeedUpChange(int value);
  void CrashCarChange(int value);

  // The first mission of that type; nullptr when the level has none.
  MissionStruct* GetMissionByType(MissionType type);

  // The count text of a row: the time left as seconds ":" hundredths for a
  // LimitTime mission, "<value>I<target>" otherwise.
  static std::string CountText(const MissionStruct& mission);

 private:
  // Shows the row with the mission's count; with isWithComplete a mission
  // whose counter has reached its target is completed (once).
  void SetMissionItemData(MissionStruct& mission, bool isWithComplete);
  void Complete(MissionStruct& mission);
  void Follow(MissionType type, float value, bool isWithComplete);
  // The time left of the race (time limit minus the race clock), seconds.
  static float TimeLeft();

  // The counter subscriptions, removed when the board goes.
  std::vector<std::pair<MissionType, int>> subscriptions_;
};

}  // namespace game
