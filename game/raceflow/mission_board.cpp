/*
 * Tracks the level's missions during a race and turns completed ones into stars. Start builds the
 * rows through InitMission, which subscribes once to the GameData event of each mission type
 * present. From then on events pass through Follow to SetMissionItemData, while Update feeds the
 * clock mission by polling. Missions that reach a goal complete on the spot; those that can still
 * be lost wait for CheckMission. Both ways end in Complete, which writes to GameData.
 */
#include "game/raceflow/mission_board.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "engine/ui/ui_label.h"
#include "game/data/level_data.h"
#include "game/data/mission_data.h"
#include "game/profile/player_data.h"
#include "game/raceflow/game_data.h"
#include "game/raceflow/race_field.h"
#include "game/sceneflow/global_const.h"

namespace game {

namespace {

// The completion mark starts at twice its size and shrinks to normal with a slight overshoot.
constexpr float kCompleteMarkScale = 2.0f;

// The counter event that a mission type follows; Ranking and LimitTime are
// handled apart (the place event, the clock).
DataChangeHandle<int>* EventOf(GameData& data, MissionType type) {
  // Subscribing and unsubscribing both go through this mapping, so an id is removed from the same
  // event that issued it.
  switch (type) {
    case MissionType::Ranking:
      return &data.RankChangeEvent;
    case MissionType::Coin:
      return &data.CoinChangeEvnet;
    case MissionType::Crash:
      return &data.CrashChangeEvent;
    case MissionType::Item:
      return &data.ItemUseChangeEvent;
    case MissionType::BeHitByItem:
      return &data.BeHitChangeEvent;
    case MissionType::SpeedUp:
      return &data.SpeedUpChangeEvent;
    case MissionType::CrashCar:
      return &data.CrashCarChangeEvent;
    case MissionType::LimitTime:
      break;
  }
  return nullptr;
}

void SetLabel(const engine::Ref<engine::UILabel>& label, std::string text) {
  if (engine::UILabel* live = label.Get()) live->SetText(std::move(text));
}

}  // namespace

MissionBoard* MissionBoard::Instance = nullptr;

void MissionBoard::Awake() {
  Instance = this;
}

void MissionBoard::Start() {
  if (PlayerData::Instance().IsWuJinGameMode()) {
    // No mission is built here, so missionList stays empty and later lookups find nothing.
    GetGameObject()->SetActive(false);
    return;
  }
  GetGameObject()->SetActive(true);
  InitMission();
}

void MissionBoard::OnDestroy() {
  // The handlers capture this board, so they must be removed before it goes; if GameData is
  // already gone, there is no event left to clear.
  if (GameData* data = GameData::Instance) {
    for (const auto& [type, id] : subscriptions_) {
      if (DataChangeHandle<int>* event = EventOf(*data, type)) event->Remove(id);
    }
  }
  subscriptions_.clear();
  if (Instance == this) Instance = nullptr;
}

void MissionBoard::InitMission() {
  isUpdateLimitTimeCheck = false;
  iCurLevel = PlayerData::Instance().GetSelectedLevel();
  const LevelData& levels = LevelData::Instance();
  const std::vector<int> ids = levels.GetMissionIdList(iCurLevel);
  const std::vector<int> targets = levels.GetMissionNumList(iCurLevel);
  const MissionData& table = MissionData::Instance();
  missionList.clear();
  // Ids, targets and panel rows are matched by index. A missing target counts as 0, and a mission
  // without a row is still tracked, just not displayed.
  for (size_t i = 0; i < ids.size(); ++i) {
    MissionStruct mission;
    mission.id = ids[i];
    mission.maxNum = i < targets.size() ? static_cast<float>(targets[i]) : 0.0f;
    mission.icon = table.GetIcon(mission.id);
    mission.type = table.GetMissionType(mission.id);
    if (i < tranMissionList.size()) {
      if (engine::GameObject* row = tranMissionList[i].Get()) {
        mission.showTrans = row;
        if (engine::GameObject* count = row->FindChild("Count"))
          mission.countText = count->GetComponent<engine::UILabel>();
        if (engine::GameObject* desc = row->FindChild("Desc"))
          mission.desText = desc->GetComponent<engine::UILabel>();
        row->SetActive(true);
      }
    }
    // A target of 12 starts as "0I12"; the loop below replaces this text for a time mission.
    SetLabel(mission.countText, fmt::format("0I{}", static_cast<int>(mission.maxNum)));
    SetLabel(mission.desText, table.GetGameDes(mission.id));
    missionList.push_back(std::move(mission));
  }

  GameData* data = GameData::Instance;
  for (MissionStruct& mission : missionList) {
    // Time has no event: it is shown once here and then refreshed by Update.
    if (mission.type == MissionType::LimitTime) {
      isUpdateLimitTimeCheck = true;
      mission.curNum = TimeLeft();
      SetMissionItemData(mission, false);
      continue;
    }
    // The target place also becomes the limit for winning the race.
    if (mission.type == MissionType::Ranking) minRank = static_cast<int>(mission.maxNum);
    DataChangeHandle<int>* event = data ? EventOf(*data, mission.type) : nullptr;
    if (!event) continue;
    // One subscription per kind: a handler follows the first mission of its kind.
    bool followed = false;
    // The subscriptions outlive a rebuild of the list, so this check also prevents double handlers
    // if InitMission runs again.
    for (const auto& subscription : subscriptions_) followed = followed || subscription.first == mission.type;
    if (followed) continue;
    const MissionType type = mission.type;
    // The handler keeps the type rather than a pointer to the mission, because rebuilding
    // missionList would leave such a pointer dangling.
    const int id = event->Add([this, type](int value) {
      switch (type) {
        case MissionType::Ranking:
          RankChange(value);
          break;
        case MissionType::Coin:
          CoinChange(value);
          break;
        case MissionType::Crash:
          CrashChange(value);
          break;
        case MissionType::Item:
          ItemUseChange(value);
          break;
        case MissionType::BeHitByItem:
          BeHitChange(value);
          break;
        case MissionType::SpeedUp:
          SpeedUpChange(value);
          break;
        case MissionType::CrashCar:
          CrashCarChange(value);
          break;
        case MissionType::LimitTime:
          break;
      }
    });
    subscriptions_.emplace_back(type, id);
  }
}

// Goes negative once the clock passes the limit, which CheckMission relies on; without a field it
// is 0.
float MissionBoard::TimeLeft() {
  const RaceField* field = RaceField::Instance;
  if (!field) return 0.0f;
  return static_cast<float>((field->totalUseTime() - field->playerUseTime()).Seconds());
}

void MissionBoard::Update() {
  if (!isUpdateLimitTimeCheck) return;
  // While the race is paused the row keeps its last value.
  if (const GameData* data = GameData::Instance; data && data->IsPause()) return;
  MissionStruct* mission = GetMissionByType(MissionType::LimitTime);
  if (!mission || mission->isComplete) return;
  mission->curNum = TimeLeft();
  SetMissionItemData(*mission, false);
}

// isWithComplete is true for goals that are settled once reached, and false for values that a
// later event can still spoil.
void MissionBoard::Follow(MissionType type, float value, bool isWithComplete) {
  curMissionType = type;
  MissionStruct* mission = GetMissionByType(type);
  if (!mission) return;
  mission->curNum = value;
  SetMissionItemData(*mission, isWithComplete);
}

// A place can be lost again before the finish, so reaching the target here only updates the text.
void MissionBoard::RankChange(int value) {
  Follow(MissionType::Ranking, static_cast<float>(value), false);
}
void MissionBoard::CoinChange(int value) {
  Follow(MissionType::Coin, static_cast<float>(value), true);
}
// Crashes count against the player, so this mission is kept by staying under its target until the
// end.
void MissionBoard::CrashChange(int value) {
  Follow(MissionType::Crash, static_cast<float>(value), false);
}
void MissionBoard::ItemUseChange(int value) {
  Follow(MissionType::Item, static_cast<float>(value), true);
}
void MissionBoard::BeHitChange(int value) {
  Follow(MissionType::BeHitByItem, static_cast<float>(value), false);
}
void MissionBoard::SpeedUpChange(int value) {
  Follow(MissionType::SpeedUp, static_cast<float>(value), true);
}
void MissionBoard::CrashCarChange(int value) {
  Follow(MissionType::CrashCar, static_cast<float>(value), true);
}

// A time left of 83.25 gives "83:25": the whole seconds, then the fraction times 100, rounded
// down. For a counter, 3 of 10 gives "3I10".
std::string MissionBoard::CountText(const MissionStruct& mission) {
  if (mission.type == MissionType::LimitTime) {
    const int seconds = static_cast<int>(mission.curNum);
    const int hundredths =
        static_cast<int>(std::floor((mission.curNum - static_cast<float>(seconds)) * 100.0f));
    return fmt::format("{}:{:02d}", seconds, hundredths);
  }
  return fmt::format("{}I{}", static_cast<int>(mission.curNum), static_cast<int>(mission.maxNum));
}

void MissionBoard::SetMissionItemData(MissionStruct& mission, bool isWithComplete) {
  engine::GameObject* row = mission.showTrans.Get();
  if (row) row->SetActive(true);
  SetLabel(mission.countText, CountText(mission));
  // With a target of 10, a count of 9 stops here, 10 completes the mission, and 11 stops again
  // because it is already complete. The text above is updated in all three cases.
  if (!isWithComplete || mission.curNum < mission.maxNum || mission.isComplete) return;
  // The mark is optional decoration; the mission completes even without a row.
  if (engine::GameObject* mark = row ? row->FindChild("Complete") : nullptr) {
    mark->SetActive(true);
    mark->GetTransform().SetLocalScale(engine::Vector3::One() * kCompleteMarkScale);
    engine::Tween::ScaleTo(*mark, engine::Vector3::One(), GlobalConst::PlayTime)
        .SetEase(engine::Ease::OutBack);
  }
  Complete(mission);
}

// Callers check isComplete first; calling this twice for one mission would add a second star and
// list its id twice.
void MissionBoard::Complete(MissionStruct& mission) {
  mission.isComplete = true;
  if (GameData* data = GameData::Instance) {
    data->completeMissionIds.push_back(mission.id);
    data->StarCount += 1;
  }
}

void MissionBoard::CheckMission() {
  for (MissionStruct& mission : missionList) {
    if (mission.isComplete) continue;
    bool done = false;
    switch (mission.type) {
      case MissionType::LimitTime:
        // Uses the time left as last refreshed, so finishing exactly on the limit, at 0, still
        // passes.
        done = mission.curNum >= 0.0f;
        break;
      case MissionType::Ranking:
        // A lower place is better: with a target of 3, third place passes and fourth fails.
        done = mission.curNum <= mission.maxNum;
        break;
      case MissionType::Crash:
      case MissionType::BeHitByItem:
        // The target itself is already too many: with 5, four hits pass and five fail.
        done = mission.curNum < mission.maxNum;
        break;
      default:
        // The remaining types complete while racing, so one still open here missed its goal.
        break;
    }
    if (done) Complete(mission);
  }
}

// Counts and completed missions carry over the revive; without a field the limit becomes 0.
void MissionBoard::MissionReborn() {
  isFailMission = false;
  const RaceField* field = RaceField::Instance;
  const float total = field ? static_cast<float>(field->totalUseTime().Seconds()) : 0.0f;
  for (MissionStruct& mission : missionList) {
    if (mission.type == MissionType::LimitTime) mission.maxNum = total;
  }
}

// The pointer leads into missionList and is valid only until the list is next changed.
MissionBoard::MissionStruct* MissionBoard::GetMissionByType(MissionType type) {
  for (MissionStruct& mission : missionList) {
    if (mission.type == type) return &mission;
  }
  return nullptr;
}

}  // namespace game
