// CarManager's race rules: the race clock and the rule check of each race
// mode, which decide when a race is won, lost or the player is out of time,
// and the revive that gives the clock more time.
#include <algorithm>

#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/data/game_level_data.h"
#include "game/data/self_local_game_level_data.h"
#include "game/props/drop_item_manage.h"
#include "game/props/prop_control.h"
#include "game/race/car_manager.h"
#include "game/race/car_move.h"
#include "game/race/player_car_control.h"
#include "game/raceflow/game_controller.h"
#include "game/raceflow/game_data.h"
#include "game/raceflow/game_player_ui_controllor.h"
#include "game/raceflow/mission_board.h"
#include "game/track/road_path_manager.h"
#include "game/track/wu_jing_scenepath_data.h"

namespace game {

namespace {

// The required place when no mission board asks for one: any place of a full field.
constexpr int kDefaultMinRank = 5;
// A Weedout race is won by a player still among the last three when eliminated.
constexpr size_t kWeedoutWinningField = 4;

// Throws instead of returning null, because no mode can set its race distance without the road's
// length. A caller never has to test the result.
const RoadPathManager& RequireRoad() {
  const RoadPathManager* road = RoadPathManager::Instance;
  if (!road) throw engine::EngineError("CarManager: the race scene has no road");
  return *road;
}

}  // namespace

// Must run after the cars are in carMoveList, since the mode lists below are copied from it. Later
// checks recognise the player by comparing pointers with playerCarMove, so it is settled first.
void CarManager::InitGameModel() {
  if (PlayerCarControl* control = PlayerCarControl::Instance; control && control->carMove) {
    playerCarMove = control->carMove;
  } else if (!carMoveList.empty()) {
    playerCarMove = carMoveList.front();
  }
  const float pathLen = RequireRoad().pathLen;
  const bool localLevels = isTestSelfLocalLevelData;
  if (localLevels) SelfLocalGameLevelData::Instance().CheckAndInitData();
  // A lambda, so the time limit is looked up only in the modes that call it; Rank and DualMeet
  // never do.
  const auto useTime = [&] {
    return localLevels ? SelfLocalGameLevelData::Instance().GetUseTime(curLevel)
                       : GameLevelData::Instance().GetUseTime(curLevel);
  };
  // The endless rules never read the lap count, and curLevel has no meaning there.
  if (gameLevelModel != GameLevelModel::WuJing) {
    circleCount = localLevels ? SelfLocalGameLevelData::Instance().GetCircleCount(curLevel)
                              : GameLevelData::Instance().GetCircleCount(curLevel);
  }

  switch (gameLevelModel) {
    case GameLevelModel::Rank:
    case GameLevelModel::DualMeet:
      totalPathLen = pathLen * static_cast<float>(circleCount);
      rankFinalList.clear();
      // A copy, because PlaceFinishers erases cars from it as they cross while carMoveList must
      // stay whole.
      rankTempList = carMoveList;
      break;
    case GameLevelModel::Weedout:
      // No race distance: every car counts as finished at once, which this mode ignores.
      weedoutTime = RaceTime::FromSeconds(useTime());
      totalUseTime = weedoutTime;
      weedoutCircleCount = 1.0f;
      weedoutCarList = carMoveList;
      break;
    case GameLevelModel::LimitTime:
      totalUseTime = RaceTime::FromSeconds(useTime());
      totalPathLen = pathLen * static_cast<float>(circleCount);
      break;
    case GameLevelModel::WuJing:
      totalUseTime =
          RaceTime::FromSeconds(WuJingScenepathData::Instance().GetInitTime(RequireRoad().wujinPathId));
      totalPathLen = pathLen;
      break;
  }
  // Set last: if anything above throws, FixedUpdate keeps returning early and no rule runs on
  // half-set state.
  isStart = true;
}

// The clock advances before the rule check, so a check sees the time including the current step. A
// pause or a decided race stops both. The tips and the catch-up band still run in the step that
// decides the race, as isFinish is tested only on entry.
void CarManager::FixedUpdate() {
  if (const GameData* gameData = GameData::Instance; gameData && gameData->IsPause()) return;
  if (!isStart || isFinish) return;
  playerUseTime += FixedStepTime();
  switch (gameLevelModel) {
    case GameLevelModel::Rank:
      UpdateCheckRank();
      break;
    case GameLevelModel::DualMeet:
      UpdateCheckDualMeet();
      break;
    case GameLevelModel::Weedout:
      UpdateCheckWeedout();
      break;
    case GameLevelModel::LimitTime:
      UpdateCheckLimitTime();
      break;
    case GameLevelModel::WuJing:
      UpdateWujin();
      break;
  }
  UpdateOpponentTips();
  UpdateOpponentCarSpeedChange();
}

// Only reports the result. Callers set isFinish themselves, because in Rank and DualMeet the
// checks go on after the player has finished.
void CarManager::Finish(bool isWin) {
  if (GameController* controller = GameController::Instance) {
    controller->FinishGame(isWin);
  } else {
    engine::Log("CarManager: the race is decided ({}) but there is no GameController",
                isWin ? "won" : "lost");
  }
}

void CarManager::Dead() {
  if (GameController* controller = GameController::Instance) {
    controller->Dead();
  } else {
    engine::Log("CarManager: the player is out of time but there is no GameController");
  }
}

// Moves each car that has reached totalPathLen from rankTempList to rankFinalList, whose new size
// is its place, counted from 1. Cars crossing in the same step are placed in list order, not by
// distance. The player is reported once, as the car leaves the list on crossing.
template <typename IsWin>
void CarManager::PlaceFinishers(IsWin isWin) {
  const CarMove* player = playerCarMove.Get();
  for (size_t i = 0; i < rankTempList.size();) {
    const CarMove* car = rankTempList[i].Get();
    if (car && car->moveLen < totalPathLen) {
      ++i;
      continue;
    }
    // Crossed the line (or gone from the scene, which can never cross it).
    const auto crossed = rankTempList[i];
    // The index stays put after an erase, since the next car slides into this slot.
    rankTempList.erase(rankTempList.begin() + static_cast<std::ptrdiff_t>(i));
    if (!car) continue;
    rankFinalList.push_back(crossed);
    if (car == player) Finish(isWin(rankFinalList.size()));
  }
  // The race stays open until the last car is in, so opponents behind the player still get their
  // places.
  if (rankTempList.empty()) isFinish = true;
}

void CarManager::UpdateCheckRank() {
  const int minRank = MissionBoard::Instance ? MissionBoard::Instance->minRank : kDefaultMinRank;
  PlaceFinishers([minRank](size_t place) { return static_cast<int>(place) <= minRank; });
}

void CarManager::UpdateCheckDualMeet() {
  PlaceFinishers([](size_t place) { return place < 2; });
}

void CarManager::UpdateCheckWeedout() {
  if (totalUseTime > playerUseTime) return;
  // Added to the due time, not to the current time, so a late step does not shift later rounds:
  // with 30 seconds they fall due at 30, 60 and 90.
  totalUseTime += weedoutTime;
  weedoutCircleCount += 1.0f;
  // The slowest car goes; the earlier in the list on equal distances, so the player loses ties.
  size_t slowestAt = weedoutCarList.size();
  for (size_t i = 0; i < weedoutCarList.size(); ++i) {
    const CarMove* car = weedoutCarList[i].Get();
    if (car && (slowestAt == weedoutCarList.size() || car->moveLen < weedoutCarList[slowestAt]->moveLen)) {
      slowestAt = i;
    }
  }
  if (slowestAt == weedoutCarList.size()) return;
  CarMove* slowest = weedoutCarList[slowestAt].Get();
  if (slowest == playerCarMove.Get()) {
    // The size still includes the player. From five cars, going out in round one or two (5 or 4
    // left) loses; in round three (3 left) it wins.
    Finish(weedoutCarList.size() < kWeedoutWinningField);
    isFinish = true;
    return;
  }
  slowest->GetGameObject()->SetActive(false);
  if (DropItemManage* labels = DropItemManage::Instance) labels->ShowWeedOut(slowest->carId);
  weedoutCarList.erase(weedoutCarList.begin() + static_cast<std::ptrdiff_t>(slowestAt));
  // The player's own elimination returned above, so the last car left is the player's.
  if (weedoutCarList.size() < 2) {
    Finish(true);
    isFinish = true;
  }
}

void CarManager::UpdateCheckLimitTime() {
  const CarMove* player = playerCarMove.Get();
  if (!player) return;
  // Distance is tested before time, so crossing the line in the very step the time runs out still
  // wins.
  if (player->moveLen >= totalPathLen) {
    isFinish = true;
    Finish(true);
  } else if (playerUseTime > totalUseTime) {
    // Set before the call, so that a Reborn made from within Dead would not be undone afterwards.
    isFinish = true;
    Dead();
  }
}

void CarManager::UpdateWujin() {
  const CarMove* player = playerCarMove.Get();
  if (!player) return;
  if (player->moveLen >= totalPathLen) {
    const RoadPathManager& road = RequireRoad();
    const WuJingScenepathData& tracks = WuJingScenepathData::Instance();
    const int track = road.wujinPathId;
    totalPathLen += road.pathLen;
    // With 60 seconds at first, 5 less per loop and a minimum of 30, finishing loop one grants 55,
    // loop two 50, and loop six onwards 30.
    const RaceTime allowance =
        std::max(RaceTime::FromSeconds(tracks.GetInitTime(track)) -
                     RaceTime::FromSeconds(tracks.GetReduceTime(track)) * wujinCircleCount,
                 RaceTime::FromSeconds(tracks.GetMinTime(track)));
    ++wujinCircleCount;
    // Time left over from the finished loop is not carried over.
    totalUseTime = playerUseTime + allowance;
  } else if (playerUseTime > totalUseTime) {
    isFinish = true;
    Dead();
  }
}

void CarManager::Reborn() {
  isFinish = false;
  // The clock stood still while isFinish was set, so waiting for the revive costs nothing. Out at
  // just over 60 seconds, the player now has until 80.
  totalUseTime += kRebornExtraTime;
  if (!propConList.empty()) {
    if (PropControl* props = propConList.front().Get()) props->UsePropByType(PropType::SpeedUp);
  }
  if (GamePlayerUIControllor* display = GamePlayerUIControllor::Instance) {
    for (const auto* button :
         {&display->ShieldItemData, &display->SpeedUpItemData, &display->FlyBombItemData}) {
      if (UIItemData* item = button->Get()) item->ShowClippedEffect();
    }
  }
}

}  // namespace game
