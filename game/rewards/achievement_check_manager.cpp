/*
 * Turns progress reports into stored slot progress and pays out levels that reach their target.
 * Init must run before reports count: it copies the slot ids from the profile and fills the target
 * table, and until then Check merely records what it receives. Check finds the slots working on
 * the reported kind and passes the new value to UpdateState, which caps and stores it. ClaimSlot
 * moves a slot to its next level and may feed a fresh measurement back through Check.
 */
#include "game/rewards/achievement_check_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "game/data/achievement_data.h"
#include "game/data/id_tool.h"
#include "game/data/reward_data.h"
#include "game/profile/player_data.h"

namespace game {

void AchievementCheckManager::Awake() {
  engine::GameObject::DontDestroyOnLoad(GetGameObject());
  PlayerData::SetAchievementListener(this);
}

void AchievementCheckManager::OnDestroy() {
  // Unregisters this object alone; a listener set by someone else in the meantime stays.
  if (PlayerData::GetAchievementListener() == this) PlayerData::SetAchievementListener(nullptr);
}

void AchievementCheckManager::Init() {
  PlayerData& profile = PlayerData::Instance();
  AchievementIds = profile.GetAchievementIds();
  if (!AchievementIds || AchievementIds->size() != static_cast<size_t>(AchievementCount)) {
    CreateAchievement();
    // Read again because AchievementIds is a copy and CreateAchievement writes to the profile.
    AchievementIds = profile.GetAchievementIds();
  }
  const AchievementData& table = AchievementData::Instance();
  DataCount = table.GetDataRow();
  // -1 marks a level without a table row; Check drops a kind whose first level still holds it.
  for (auto& kind : AchiecementArray) kind.fill(-1);
  for (int id = 1; id <= DataCount; ++id) {
    const int type = table.GetCheckType(id);
    const int level = table.GetLevel(id);
    // A row outside these ranges would index past the array, so it is skipped.
    if (type < 1 || type > AchievementCount || level < 1 || level > AchiecementLevelMax) continue;
    AchiecementArray[static_cast<size_t>(type - 1)][static_cast<size_t>(level - 1)] = table.GetTargetNum(id);
  }
  RefreshAlreadyDone(profile.GetAchievementAreadyIsGet());
}

void AchievementCheckManager::CreateAchievement() {
  // The table holds three consecutive rows per kind: 36 rows give 12 slots with ids 1, 4, 7 up to
  // 34. ClaimSlot relies on the same layout when it steps to id + 1.
  const int slots = AchievementData::Instance().GetDataRow() / 3;
  std::vector<int> ids;
  for (int j = 0; j < slots; ++j) ids.push_back(3 * j + 1);
  const std::vector<int> zeros(static_cast<size_t>(slots), 0);
  PlayerData& profile = PlayerData::Instance();
  profile.SetAchievementIds(ids);
  profile.SetAchievementCurrentNum(std::vector<float>(static_cast<size_t>(slots), 0.0f));
  profile.SetAchievementState(zeros);
  profile.SetAchievementAreadyIsGet(zeros);
}

void AchievementCheckManager::Check(AchievementType type, int num) {
  // Recorded ahead of the guards, so reports also holds those that change no progress.
  reports.push_back({type, num});
  if (!AchievementIds) return;
  const int kind = static_cast<int>(type);
  if (kind < 1 || kind > AchievementCount || AchiecementArray[static_cast<size_t>(kind - 1)][0] == -1) return;
  const AchievementData& table = AchievementData::Instance();
  PlayerData& profile = PlayerData::Instance();
  for (int id = 1; id <= DataCount; ++id) {
    if (table.GetCheckType(id) != kind || AchievementAlreadyDone.contains(id)) continue;
    for (size_t i = 0; i < AchievementIds->size(); ++i) {
      if ((*AchievementIds)[i] != id) continue;
      const int index = static_cast<int>(i);
      const float cur = profile.GetAchievementCurrentNum(index);
      // A cumulative kind adds the report to its progress (40 and a report of 5 give 45); for
      // other kinds the report is the new value.
      const float value = table.GetIsCumulative(id) ? cur + static_cast<float>(num) : static_cast<float>(num);
      UpdateState(id, index, value);
    }
  }
}

void AchievementCheckManager::RefreshIds(const std::optional<std::vector<int>>& newIds) {
  // An empty optional makes Check, ClaimSlot and NowGetCount do nothing until a list arrives.
  AchievementIds = newIds;
}

void AchievementCheckManager::RefreshAlreadyDone(const std::optional<std::vector<int>>& AlreadyDone) {
  // The set is rebuilt, not added to. Zeros from unfinished slots may enter it harmlessly, since
  // table ids start at 1.
  AchievementAlreadyDone.clear();
  if (AlreadyDone) AchievementAlreadyDone.insert(AlreadyDone->begin(), AlreadyDone->end());
}

void AchievementCheckManager::UpdateState(int id, int index, float num) {
  const float target = static_cast<float>(AchievementData::Instance().GetTargetNum(id));
  PlayerData& profile = PlayerData::Instance();
  // A reached target is kept: at 10 of 10, a later report of 4 changes nothing and the reward
  // stays claimable.
  if (profile.GetAchievementCurrentNum(index) >= target) return;
  profile.SetAchievementCurrentNum(index, std::min(num, target));
  if (progressChanged) progressChanged();
}

// ClaimSlot puts a non-cumulative slot back to 0, though the player's heroes may already meet the
// next level. These two kinds can be measured from the profile, so they are reported again. Check
// looks slots up in AchievementIds, so the new id must have reached that list by now; under the
// old id, progress would be capped at the old level's target.
void AchievementCheckManager::CheckAgainAfterGetReward(int id) {
  if (id < 1 || id > DataCount) return;
  const int kind = AchievementData::Instance().GetCheckType(id);
  const std::vector<int> heroes = PlayerData::Instance().GetModelState().value_or(std::vector<int>{});
  if (kind == static_cast<int>(AchievementType::Role_Count_Total)) {
    Check(AchievementType::Role_Count_Total, static_cast<int>(heroes.size()));
  } else if (kind == static_cast<int>(AchievementType::AnyRole_Level)) {
    int highest = 0;
    for (int hero : heroes) highest = std::max(highest, IDTool::GetModelLevel(hero));
    Check(AchievementType::AnyRole_Level, highest);
  }
}

bool AchievementCheckManager::ClaimSlot(int index) {
  if (!AchievementIds || index < 0 || index >= static_cast<int>(AchievementIds->size())) return false;
  PlayerData& profile = PlayerData::Instance();
  // A copy of the claimed id: the rewards below must be those of this level even after the slot
  // has moved on.
  const int id = (*AchievementIds)[static_cast<size_t>(index)];
  const AchievementData& table = AchievementData::Instance();
  if (id < 1 || id > table.GetDataRow() || profile.GetAchievementAreadyIsGet(index) != 0) return false;
  // Progress is compared as a whole number, so 9.9 of 10 is not enough.
  const int curNum = static_cast<int>(profile.GetAchievementCurrentNum(index));
  if (curNum < table.GetTargetNum(id)) return false;
  const int level = table.GetLevel(id);
  if (level < AchiecementLevelMax) {
    profile.SetAchievementCurrentNum(index, table.GetIsCumulative(id) ? static_cast<float>(curNum) : 0.0f);
    profile.SetAchievementIds(index, id + 1);
    CheckAgainAfterGetReward(id + 1);
  } else {
    // The stored id is nonzero, which bars this slot from further claims and from NowGetCount.
    profile.SetAchievementAreadyIsGet(index, id);
  }
  const std::vector<int> rewardIds = table.GetRewardIdArr(id);
  const std::vector<int> rewardCounts = table.GetRewardCountArr(id);
  // Stops at the shorter list, so an id without a count pays nothing.
  for (size_t j = 0; j < rewardIds.size() && j < rewardCounts.size(); ++j) {
    profile.AddItemNum(RewardData::Instance().GetItemType(rewardIds[j]), rewardCounts[j]);
  }
  return true;
}

int AchievementCheckManager::NowGetCount() {
  if (!AchievementIds) return 0;
  PlayerData& profile = PlayerData::Instance();
  const AchievementData& table = AchievementData::Instance();
  int count = 0;
  for (size_t i = 0; i < AchievementIds->size(); ++i) {
    const int id = (*AchievementIds)[i];
    const int index = static_cast<int>(i);
    // These tests mirror ClaimSlot's, so the count equals the claims that would succeed; change
    // both together.
    if (id < 1 || id > table.GetDataRow() || profile.GetAchievementAreadyIsGet(index) != 0) continue;
    if (static_cast<int>(profile.GetAchievementCurrentNum(index)) >= table.GetTargetNum(id)) ++count;
  }
  return count;
}

void AchievementCheckManager::ResetForTesting() {
  AchievementIds.reset();
  DataCount = 0;
  for (auto& kind : AchiecementArray) kind.fill(0);
  AchievementAlreadyDone.clear();
  progressChanged = nullptr;
  reports.clear();
}

}  // namespace game
