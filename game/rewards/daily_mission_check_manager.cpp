/*
 * Counts race actions into in-memory mission records and mirrors them to the profile. Init builds
 * the records first, then DayCheck either resets them for a new day or loads the stored progress;
 * Check does the same loading itself if no day check has run. Claim marks a record, stores it,
 * pays, and moves its slot along. missionList, CurNum and GetState share one index, and a
 * mission's id is that index plus one.
 */
#include "game/rewards/daily_mission_check_manager.h"

#include <algorithm>

#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/data/daily_mission_data.h"
#include "game/profile/player_data.h"

namespace game {
namespace {

int ElementOrZero(const std::optional<std::vector<int>>& list, size_t index) {
  // A missing or short list reads as 0, so missions added at the end of the table start without
  // progress.
  return list && index < list->size() ? (*list)[index] : 0;
}

}  // namespace

void DailyMissionCheckManager::Awake() {
  engine::GameObject::DontDestroyOnLoad(GetGameObject());
}

void DailyMissionCheckManager::Init() {
  if (!firstInit) return;
  // Built aside and kept only whole, so that a table that fails to read
  // leaves the checker as it was and the next call tries again.
  const DailyMissionData& table = DailyMissionData::Instance();
  const int n = table.GetDataRow();
  std::vector<DailyMissionDataStruct> missions;
  for (int id = 1; id <= n; ++id) {
    DailyMissionDataStruct mission;
    // Ids follow the row order from 1, which lets FindMission and CanGetCount index by id - 1.
    mission.id = id;
    mission.missionName = table.GetMissionName(id);
    mission.missionDes = table.GetMissionDes(id);
    mission.missionType = table.GetMissionType(id);
    mission.missionTarget = table.GetMissionTarget(id);
    const DailyMissionData::Reward reward = table.GetMissionReward(id);
    mission.missionRewardType = reward.type;
    mission.missionRewardCount = reward.count;
    mission.icon = table.GetMissionIcon(id);
    missions.push_back(std::move(mission));
  }
  missionList = std::move(missions);
  // Sized with the list, since LoadNum, SaveState and Check write these by mission index without a
  // range check.
  CurNum.assign(static_cast<size_t>(n), 0);
  GetState.assign(static_cast<size_t>(n), 0);
  CurMissionId.assign(static_cast<size_t>(dailyMissionCount), 0);
  firstInit = false;
}

// Needs Init to have run. It overwrites the records with what the profile holds, so unsaved
// changes to a record would be lost.
void DailyMissionCheckManager::LoadNum() {
  loaded = true;
  PlayerData& profile = PlayerData::Instance();
  const auto storedNum = profile.GetDailyMissionCurNum();
  const auto storedState = profile.GetDailyMissionState();
  for (size_t i = 0; i < missionList.size(); ++i) {
    CurNum[i] = ElementOrZero(storedNum, i);
    GetState[i] = ElementOrZero(storedState, i);
    missionList[i].missionCurCount = CurNum[i];
    missionList[i].isGetReward = GetState[i] != 0;
  }
  // Slots that do not name missions of the table (a missing or damaged list)
  // start the day's slots again rather than pointing nowhere.
  const auto storedIds = profile.GetDailMissionCurMissionId();
  // One bad id rejects the whole list: with six missions, {1, 3, 99} fails and the slots become
  // {1, 3, 5}.
  const bool usable = storedIds && storedIds->size() == static_cast<size_t>(dailyMissionCount) &&
                      std::all_of(storedIds->begin(), storedIds->end(),
                                  [this](int id) { return FindMission(id) != nullptr; });
  CurMissionId = usable ? *storedIds : GetRandomId();
  if (!usable) StoreCurMissionId();
}

void DailyMissionCheckManager::RreshNum() {
  // The zeroed records are current, so the next Check need not read them back.
  loaded = true;
  std::fill(CurNum.begin(), CurNum.end(), 0);
  std::fill(GetState.begin(), GetState.end(), 0);
  for (DailyMissionDataStruct& mission : missionList) {
    mission.missionCurCount = 0;
    mission.isGetReward = false;
  }
  PlayerData::Instance().SetDailyMissionCurNum(CurNum);
  PlayerData::Instance().SetDailyMissionState(GetState);
}

void DailyMissionCheckManager::SaveState() {
  for (size_t i = 0; i < missionList.size(); ++i) {
    CurNum[i] = missionList[i].missionCurCount;
    GetState[i] = missionList[i].isGetReward ? 1 : 0;
  }
  PlayerData::Instance().SetDailyMissionCurNum(CurNum);
  PlayerData::Instance().SetDailyMissionState(GetState);
}

void DailyMissionCheckManager::Check(DailyMissionType type, int num) {
  // Kept even when the table fails to load and the report counts for nothing.
  reports.push_back({type, num});
  // A race run before any menu visit (a process started in the race scene)
  // counts on top of the stored progress instead of writing over it.
  // The prop that was used or the race that ended stays unharmed when the
  // mission table does not load: the report is logged and dropped.
  try {
    Init();
  } catch (const engine::EngineError& e) {
    engine::Log("Daily missions: {} counted for nothing: {}", kDailyMissionTypeNames.NameOf(type), e.what());
    return;
  }
  if (!loaded) LoadNum();
  for (size_t i = 0; i < missionList.size(); ++i) {
    DailyMissionDataStruct& mission = missionList[i];
    if (mission.missionType != type) continue;
    // Not capped at the target, and missions outside today's slots count too. If two missions of
    // one kind want 3 and 5 actions, both read 4 after four actions, so the second starts its turn
    // at 4 of 5.
    mission.missionCurCount += num;
    CurNum[i] = mission.missionCurCount;
  }
  PlayerData::Instance().SetDailyMissionCurNum(CurNum);
}

std::vector<int> DailyMissionCheckManager::GetRandomId() {
  return {1, 3, 5};
}

bool DailyMissionCheckManager::ChangeToNextLevelMission(int missionId) {
  size_t k = 0;
  for (size_t i = 0; i < missionList.size(); ++i) {
    if (missionList[i].id == missionId) k = i;
  }
  bool moved = false;
  // A chain is a run of neighbouring rows with the same type, so the table must keep its missions
  // together. If missions 1 and 2 share a type, claiming 1 turns the slots {1, 3, 5} into {2, 3,
  // 5}. The bounds test comes first because the last mission has no neighbour.
  if (k + 1 < missionList.size() && missionList[k + 1].missionType == missionList[k].missionType) {
    std::replace(CurMissionId.begin(), CurMissionId.end(), missionId, missionList[k + 1].id);
    moved = true;
  }
  StoreCurMissionId();
  return moved;
}

const std::vector<int>& DailyMissionCheckManager::DayCheck(const engine::LocalDateTime& now) {
  Init();
  PlayerData& profile = PlayerData::Instance();
  const std::string stored = profile.GetDailyMissionDateTime();
  const auto storedDate = engine::LocalDateTime::Parse(stored);
  // Calendar dates are compared, not elapsed hours: 23:59 followed by 00:01 is already a new day.
  const bool newDay = !storedDate || storedDate->Date() < now.Date();
  if (newDay) {
    CurMissionId = GetRandomId();
    StoreCurMissionId();
    // Written on a new day alone, so a clock set back leaves the later date in place.
    profile.SetDailyMissionDateTime(now.ToString());
    RreshNum();
  } else {
    if (now.Date() < storedDate->Date()) {
      engine::Log(
          "Daily missions: the clock reads {}, before the missions' day {}; keeping that day's progress",
          now.ToString(), stored);
    }
    LoadNum();
  }
  return CurMissionId;
}

DailyMissionCheckManager::ClaimResult DailyMissionCheckManager::Claim(int missionId) {
  DailyMissionDataStruct* mission = FindMission(missionId);
  if (!mission || mission->isGetReward || mission->missionCurCount < mission->missionTarget) return {};
  // Marked and stored before paying, so a repeated claim is refused by the test above.
  mission->isGetReward = true;
  SaveState();
  const ItemType currency = mission->missionRewardType == 1 ? ItemType::Coin : ItemType::Jewel;
  PlayerData::Instance().AddItemNum(currency, mission->missionRewardCount);
  return {true, ChangeToNextLevelMission(missionId)};
}

DailyMissionDataStruct* DailyMissionCheckManager::FindMission(int missionId) {
  if (missionId < 1 || missionId > static_cast<int>(missionList.size())) return nullptr;
  // Points into missionList, so it must not be kept across a rebuild or clearing of the list.
  return &missionList[static_cast<size_t>(missionId - 1)];
}

int DailyMissionCheckManager::CanGetCount() const {
  int count = 0;
  for (int id : CurMissionId) {
    // The range test is repeated because FindMission is not const and cannot be called here.
    if (id < 1 || id > static_cast<int>(missionList.size())) continue;
    const DailyMissionDataStruct& mission = missionList[static_cast<size_t>(id - 1)];
    if (mission.missionCurCount >= mission.missionTarget && !mission.isGetReward) ++count;
  }
  return count;
}

void DailyMissionCheckManager::StoreCurMissionId() {
  PlayerData::Instance().SetDailyMissionCurMissionId(CurMissionId);
}

void DailyMissionCheckManager::ResetForTesting() {
  missionList.clear();
  CurNum.clear();
  GetState.clear();
  CurMissionId.clear();
  // Both flags go back together: the next Init rebuilds the list, and the next Check reads the
  // profile, which this reset leaves untouched.
  firstInit = true;
  loaded = false;
  reports.clear();
}

}  // namespace game
