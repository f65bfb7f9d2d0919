/*
 * Typed getters for three activity tables: each picks a cell by column name and row id and returns
 * it as a number, an enum value, a list or plain text.
 */
#include "game/liveops/activity_tables.h"

#include "game/data/cell.h"

namespace game {

int LuckyNumbersData::GetAwardType(int id) const {
  return cell::Reader(*this, "AwardType", id).Int();
}
int LuckyNumbersData::GetAwardCount(int id) const {
  return cell::Reader(*this, "AwardCount", id).Int();
}
std::string LuckyNumbersData::GetDesc(int id) const {
  return GetProperty("Desc", id);
}
// The cell holds a member's name, which is matched against kLuckyNumbersTypeNames.
LuckyNumbersType LuckyNumbersData::GetLuckyNumbersType(int id) const {
  return cell::Reader(*this, "LuckyNumbersType", id).Enum(kLuckyNumbersTypeNames);
}

// Returned as text, so a caller that needs a number has to convert it.
std::string ClearanceRedPaperData::GetTargetLevel(int Id) const {
  return GetProperty("TargetLevel", Id);
}
// One cell holds several values: "1|2|5" gives 1, 2 and 5.
std::vector<int> ClearanceRedPaperData::GetAwardType(int Id) const {
  return cell::Reader(*this, "AwardType", Id).IntList('|');
}
std::vector<int> ClearanceRedPaperData::GetAwardCount(int Id) const {
  return cell::Reader(*this, "AwardCount", Id).IntList('|');
}

int GamePlayingActivityData::GetAwardType(int id) const {
  return cell::Reader(*this, "AwardType", id).Int();
}
int GamePlayingActivityData::GetAwardCount(int id) const {
  return cell::Reader(*this, "AwardCount", id).Int();
}
int GamePlayingActivityData::GetScore(int id) const {
  return cell::Reader(*this, "Score", id).Int();
}

}  // namespace game
