/*
 * Reads achievement columns by row id. Text columns come back as GetProperty gives them, while
 * numbers, flags and lists are parsed by cell::Reader on each call, which throws
 * engine::ParseError on a malformed cell.
 */
#include "game/data/achievement_data.h"

#include "game/data/cell.h"

namespace game {

std::string AchievementData::GetTitleName(int id) const {
  return GetProperty("TitleName", id);
}
std::string AchievementData::GetIconName(int id) const {
  return GetProperty("IconName", id);
}
std::string AchievementData::GetDesc(int id) const {
  return GetProperty("Desc", id);
}
int AchievementData::GetCheckType(int id) const {
  return cell::Reader(*this, "CheckType", id).Int();
}
bool AchievementData::GetIsCumulative(int id) const {
  return cell::Reader(*this, "IsCumulative", id).Bool();
}
int AchievementData::GetLevel(int id) const {
  return cell::Reader(*this, "Level", id).Int();
}
int AchievementData::GetTargetNum(int id) const {
  return cell::Reader(*this, "TargetNum", id).Int();
}
// A cell "3|5" gives {3, 5} and an empty one an empty list. Nothing here compares its length with
// that of GetRewardCountArr.
std::vector<int> AchievementData::GetRewardIdArr(int id) const {
  return cell::Reader(*this, "RewardId", id).IntList();
}
std::vector<int> AchievementData::GetRewardCountArr(int id) const {
  return cell::Reader(*this, "RewardCount", id).IntList();
}

}  // namespace game
