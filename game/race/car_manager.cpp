/*
 * Sets up the cars of a race and then compares them by the distance they have driven. Start first
 * settles the mode, the car ids and the catch-up distances, because InitCarModel spawns from them.
 * The player is placed first, and rank, tips and the catch-up rule rely on the front entry of
 * carMoveList being the player. Entries are references that can go dead, so the queries skip or
 * check them before use.
 */
#include "game/race/car_manager.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/pool.h"
#include "game/data/cell.h"
#include "game/data/game_level_data.h"
#include "game/data/id_tool.h"
#include "game/data/level_data.h"
#include "game/data/model_data.h"
#include "game/profile/player_data.h"
#include "game/props/prop_control.h"
#include "game/race/animator_manager.h"
#include "game/race/car_move.h"
#include "game/race/mecha_animator_manager.h"
#include "game/race/opponenet_car_control.h"
#include "game/race/player_car_control.h"
#include "game/raceflow/game_data.h"
#include "game/raceflow/game_player_ui_controllor.h"

namespace game {

namespace {

constexpr int kHeroTypeCount = 5;
// Cars this close behind are too close for the tip to help.
constexpr float kTipsMinGap = 5.0f;
// The catch-up rule acts on every 40th physics step only.
constexpr int kSpeedChangeInterval = 40;

bool HoldsSpeedBuff(const CarMove& car) {
  const PropControl* props = car.propCon.Get();
  // Having no PropControl counts as having no buff.
  return props && (props->isSpeedUp || props->isMushroom || props->isShapeShift || props->isSpeedAdd);
}

}  // namespace

CarManager* CarManager::Instance = nullptr;

void CarManager::Awake() {
  Instance = this;
}

void CarManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void CarManager::Start() {
  ChooseModeAndOpponents();
  InitCarModel();
  InitGameModel();
}

void CarManager::ChooseModeAndOpponents() {
  characterPool = &engine::PoolManager::Pools("CharactersPool");
  // A test run keeps the car ids, mode and distances already set on the component; only the pool
  // is fetched.
  if (isTest) return;
  PlayerData& profile = PlayerData::Instance();
  playerCarID = profile.GetSelectedModel();
  if (profile.IsWuJinGameMode()) {
    gameLevelModel = GameLevelModel::WuJing;
    // This mode builds its own opponents and returns before any level is read, so both catch-up
    // distances keep the values they had.
    SetWujinOpponentIDList();
    return;
  }
  curLevel = profile.GetSelectedLevel();
  const GameLevelData& levels = GameLevelData::Instance();
  gameLevelModel = cell::Reader(levels, "GameLevelModel", curLevel).Enum(kGameLevelModelNames);
  opponnetCarIDList = levels.GetOpponentList(curLevel);
  const LevelData& campaign = LevelData::Instance();
  aheadSpeedDownDis = campaign.GetAheadDis(curLevel);
  lastSpeedUpDis = campaign.GetLastDis(curLevel);
}

void CarManager::SetWujinOpponentIDList() {
  const int level = IDTool::GetModelLevel(playerCarID);
  opponnetCarIDList.clear();
  // Gives one id per hero type at the player's level: level 3 yields 103, 203, 303, 403 and 503.
  // InitCarModel later passes over the one of the player's own type.
  for (int type = 1; type <= kHeroTypeCount; ++type) opponnetCarIDList.push_back(type * 100 + level);
}

CarMove& CarManager::SpawnCarModel(engine::GameObject& carObject, int heroId, bool isPlayer,
                                   std::optional<float> startOffset) {
  CarMove& car = carObject.RequireComponent<CarMove>();
  engine::GameObject* model =
      characterPool->Spawn(ModelData::Instance().GetPrefabName(heroId), &carObject.GetTransform());
  carObject.GetTransform().SetLocalScale(engine::Vector3::One());
  engine::Transform& placed = model->GetTransform();
  placed.SetLocalPosition(carBackOffset);
  placed.SetLocalRotation(engine::Quaternion::Identity());
  placed.SetLocalScale(carScale);
  car.isPlayer = isPlayer;
  // The player comes without an offset and keeps the xOffset already on its CarMove.
  if (startOffset) car.xOffset = *startOffset;
  car.SetDataById(heroId);
  car.carTransform = model;
  return car;
}

void CarManager::SpawnMechaModel(engine::GameObject& carObject, CarMove& car, int heroId) {
  engine::GameObject* mecha =
      characterPool->Spawn(ModelData::Instance().GetMechaPrefabName(heroId), &carObject.GetTransform());
  engine::Transform& placed = mecha->GetTransform();
  placed.SetLocalPosition(carBackOffset);
  placed.SetLocalRotation(engine::Quaternion::Identity());
  placed.SetLocalScale(engine::Vector3::One());
  engine::GameObject* model = car.carTransform.Get();
  AnimatorManager* anim = model ? model->GetComponentInChildren<AnimatorManager>() : nullptr;
  // Init has to come before Setting, since a trigger fired without a bound animator is lost.
  if (anim) {
    anim->Init();
    anim->Setting();
  }
  car.animManager = anim;
  car.mechaAnimManager = mecha->GetComponentInChildren<MechaAnimatorManager>();
  if (PropControl* props = carObject.GetComponent<PropControl>()) {
    // PropControl gets both bodies, the normal model and the mecha, which share the car object as
    // parent.
    props->carTrans = model;
    props->shapeShiftTrans = mecha;
  }
  // The race starts in the normal model, so the mecha is spawned ahead of time and waits inactive.
  mecha->SetActive(false);
}

void CarManager::InitCarModel() {
  engine::GameObject* playerObject = playerCarTrans.Get();
  if (!playerObject) throw engine::EngineError("CarManager: the player's car object is not set");
  PlayerCarControl* playerControl = PlayerCarControl::Instance;
  if (!playerControl) throw engine::EngineError("CarManager: the race scene has no PlayerCarControl");
  // Fetches the pool here as well, in case this runs before ChooseModeAndOpponents.
  if (!characterPool) characterPool = &engine::PoolManager::Pools("CharactersPool");

  CarMove& player = SpawnCarModel(*playerObject, playerCarID, true, std::nullopt);
  // Must stay the first entry added. propConList is filled in step with this list, even with a
  // null, so that one index means the same car in both.
  carMoveList.push_back(&player);
  propConList.push_back(playerObject->GetComponent<PropControl>());
  playerControl->Init();
  SpawnMechaModel(*playerObject, player, playerCarID);

  for (const auto& slotObject : opponentCarTrans) {
    // All slots are switched off first, and only those that receive an opponent come back on, so
    // unused car objects stay out of the race.
    if (engine::GameObject* object = slotObject.Get()) object->SetActive(false);
  }

  const int playerType = IDTool::GetModelType(playerCarID);
  const bool dualMeet = gameLevelModel == GameLevelModel::DualMeet;
  size_t slot = 0;
  for (const int id : opponnetCarIDList) {
    // Skipping does not use up a slot: with a player of type 2 and opponents of types 1 to 5,
    // types 1, 3, 4 and 5 take slots 0 to 3.
    if (IDTool::GetModelType(id) == playerType) continue;
    // A rival of a dual meet always drives in the slot right of the player.
    if (dualMeet) slot = 2;
    // The slot must lie within both the car objects and the table of offsets, as both are indexed
    // with it.
    engine::GameObject* object = slot < opponentCarTrans.size() && slot < std::size(kOpponentSlotOffsets)
                                     ? opponentCarTrans[slot].Get()
                                     : nullptr;
    if (!object) {
      // More opponents than car objects: the race goes on with the ones placed.
      engine::Log("CarManager: no car slot left for opponent {}", id);
      break;
    }
    object->SetActive(true);
    CarMove& car = SpawnCarModel(*object, id, false, kOpponentSlotOffsets[slot]);
    carMoveList.push_back(&car);
    propConList.push_back(object->GetComponent<PropControl>());
    SpawnMechaModel(*object, car, id);
    object->RequireComponent<OpponenetCarControl>().Init();
    // A dual meet takes only the first opponent whose type differs from the player's.
    if (dualMeet) break;
    ++slot;
  }
}

// ---- queries

int CarManager::GetPlayerRank() const {
  if (carMoveList.empty()) return 1;
  const CarMove* player = carMoveList.front().Get();
  if (!player) return 1;
  int ahead = 0;
  for (size_t i = 1; i < carMoveList.size(); ++i) {
    // Only cars strictly ahead count, so a tie goes to the player: at 500 against 520, 500 and 480
    // the rank is 2.
    if (const CarMove* car = carMoveList[i].Get(); car && car->moveLen > player->moveLen) ++ahead;
  }
  return 1 + ahead;
}

void CarManager::SetFinalRank() {
  // Stores the rank as it stands at this call; cars that pass later do not change finalRank.
  finalRank = GetPlayerRank();
  if (GameData* gameData = GameData::Instance) gameData->SetRank(finalRank);
}

int CarManager::CompareList(const CarMove& x, const CarMove& y) {
  if (x.moveLen < y.moveLen) return -1;
  return x.moveLen > y.moveLen ? 1 : 0;
}

namespace {

// Last first; a stable sort keeps cars at equal distances in list order, so
// the same race always reads the same way.
void SortLastFirst(CarManager::CarList& cars) {
  std::stable_sort(cars.begin(), cars.end(),
                   [](const engine::Ref<CarMove>& x, const engine::Ref<CarMove>& y) {
                     // Both references are followed unchecked, so callers must leave dead ones out
                     // of the list before sorting.
                     return CarManager::CompareList(*x, *y) < 0;
                   });
}

}  // namespace

CarManager::CarList CarManager::GetCarMoveSortList() const {
  CarList sorted;
  sorted.reserve(carMoveList.size());
  for (const auto& car : carMoveList) {
    if (car) sorted.push_back(car);
  }
  SortLastFirst(sorted);
  return sorted;
}

const CarManager::CarList& CarManager::GetPreCarList(const CarMove& playerCar, int preCount) {
  // The result lives in a member that the next call refills, so a caller that needs it longer must
  // copy it. Cars come nearest first: with the player at 100, the others at 90, 120, 150 and 200
  // and a preCount of 2, it holds 120 and 150.
  sortCarList.clear();
  for (const auto& car : carMoveList) {
    if (car && car.Get() != &playerCar) sortCarList.push_back(car);
  }
  SortLastFirst(sortCarList);
  targetCarList.clear();
  for (const auto& car : sortCarList) {
    if (static_cast<int>(targetCarList.size()) >= preCount) break;
    if (car->moveLen > playerCar.moveLen) targetCarList.push_back(car);
  }
  return targetCarList;
}

CarMove* CarManager::GetNearestCar(const CarMove& playerCar) const {
  CarMove* nearest = nullptr;
  float nearestGap = 0.0f;
  for (const auto& ref : carMoveList) {
    CarMove* car = ref.Get();
    if (!car || car == &playerCar) continue;
    const float gap = std::fabs(car->moveLen - playerCar.moveLen);
    // The gap counts in both directions, ahead or behind. On equal gaps the car earlier in the
    // list wins, and with no other car the result is null.
    if (!nearest || gap < nearestGap) {
      nearest = car;
      nearestGap = gap;
    }
  }
  return nearest;
}

// ---- every step while the race runs

void CarManager::UpdateOpponentTips() {
  GamePlayerUIControllor* display = GamePlayerUIControllor::Instance;
  if (!display || carMoveList.empty()) return;
  const CarMove* player = carMoveList.front().Get();
  if (!player) return;
  const CarMove* behind = nullptr;
  float gap = 0.0f;
  for (size_t i = 1; i < carMoveList.size(); ++i) {
    const CarMove* car = carMoveList[i].Get();
    // An eliminated car has left the road; there is nobody to warn about.
    if (!car || !car->GetGameObject()->ActiveInHierarchy()) continue;
    const float g = player->moveLen - car->moveLen;
    // Keeps the closest car that is strictly behind; one level with the player has a gap of 0 and
    // is left out.
    if (g > 0.0f && (!behind || g < gap)) {
      behind = car;
      gap = g;
    }
  }
  if (behind && gap > kTipsMinGap && gap < tipsMinDistance) {
    // The sideways position is centred on 0.5: equal offsets give 0.5, and a player at 3 with the
    // other car at 0 and a maxXOffset of 6 gives 3 / 6 + 0.5 = 1.
    display->ShowOpponentTips(behind->carId, (player->xOffset - behind->xOffset) / behind->maxXOffset + 0.5f,
                              gap);
  } else {
    display->HideOpponentTips();
  }
}

void CarManager::UpdateOpponentCarSpeedChange() {
  // After a reset, 39 calls only count and the 40th does the work, so a new cap holds for 40 steps
  // at a time.
  if (++changeSpeedCal < kSpeedChangeInterval) return;
  changeSpeedCal = 0;
  if (carMoveList.empty()) return;
  const CarMove* player = carMoveList.front().Get();
  if (!player) return;
  for (size_t i = 1; i < carMoveList.size(); ++i) {
    CarMove* car = carMoveList[i].Get();
    if (!car) continue;
    // The player's speed, not its cap: a stunned player holds the leaders back hard.
    if (car->moveLen > player->moveLen + aheadSpeedDownDis) {
      // With the player at 1000 and an aheadSpeedDownDis of 100, this applies to cars beyond 1100.
      // It overrides a speed buff too, as does the branch for cars far behind.
      car->maxSpeed = player->speed - speedUpChangeValue;
    } else if (car->moveLen < player->moveLen - lastSpeedUpDis) {
      car->maxSpeed = player->speed + speedDownChangeValue;
    } else if (!HoldsSpeedBuff(*car)) {
      // Back within both distances, a car returns to its own cap. A car with a buff is left alone,
      // because resetting maxSpeed here would cut the buff short.
      car->maxSpeed = car->origMaxSpeed;
    }
  }
}

}  // namespace game
