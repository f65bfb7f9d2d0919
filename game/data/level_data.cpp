/*
 * Reads a level's cells by column name and row id: LevelIcon comes back as stored, while the
 * number and list columns go through cell::Reader. GetLevelAwardStarStr goes further and joins
 * each award entry with the name, item type and icon that RewardData holds for its reward id.
 */
#include "game/data/level_data.h"

#include <fmt/format.h>

#include "game/data/cell.h"
#include "game/data/item_type.h"
#include "game/data/reward_data.h"

namespace game {

std::vector<int> LevelData::GetDropItemRewardIdList(int id) const {
  return cell::Reader(*this, "DropItemRewardIdList", id).IntList();
}
std::vector<int> LevelData::GetDropItemRewardIdListCount(int id) const {
  return cell::Reader(*this, "DropItemRewardIdListCount", id).IntList();
}
std::vector<int> LevelData::GetMissionIdList(int id) const {
  return cell::Reader(*this, "MissionIdList", id).IntList();
}
std::vector<int> LevelData::GetMissionNumList(int id) const {
  return cell::Reader(*this, "MissionNumList", id).IntList();
}
std::string LevelData::GetLevelIcon(int id) const {
  return GetProperty("LevelIcon", id);
}
float LevelData::GetAheadDis(int id) const {
  return cell::Reader(*this, "AheadDis", id).Float();
}
float LevelData::GetLastDis(int id) const {
  return cell::Reader(*this, "LastDis", id).Float();
}
int LevelData::GetYizeGiftState(int id) const {
  return cell::Reader(*this, "YizeGiftState", id).Int();
}
int LevelData::GetFreeYizeGiftState(int id) const {
  return cell::Reader(*this, "FreeYizeGiftState", id).Int();
}
int LevelData::GetPassGameGiftState(int id) const {
  return cell::Reader(*this, "PassGameGiftState", id).Int();
}

std::string LevelData::LevelAwardColumn(int starNum) {
  return fmt::format("LevelAward{}Star", starNum);
}

std::string LevelData::GetLevelAwardStarStr(int starNum, int id) const {
  const std::string column = LevelAwardColumn(starNum);
  const cell::Reader award(*this, column, id);
  std::string result;
  // A level without an award leaves here, before the reward table is asked for.
  if (award.Text().empty()) return result;
  const RewardData& rewards = RewardData::Instance();
  for (std::string_view entry : cell::Split(award.Text(), '|')) {
    const auto parts = cell::Split(entry, '=');
    const auto rewardId = cell::ParseInt(parts[0]);
    // Fail throws, so past this line the reward id is set and parts[1] exists. The amount stays
    // text: "7=50" becomes the name, item type and icon of reward 7, then "=50".
    if (parts.size() < 2 || !rewardId) award.Fail("a list of reward=amount entries separated by \"|\"");
    // Each finished entry holds at least its three '=' signs, so result is empty only before the
    // first one.
    if (!result.empty()) result += '|';
    result +=
        fmt::format("{}={}={}={}", rewards.GetName(*rewardId), ItemTypeName(rewards.GetItemType(*rewardId)),
                    rewards.GetIconName(*rewardId), parts[1]);
  }
  return result;
}

}  // namespace game
