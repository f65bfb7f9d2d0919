/*
 * Looks up a mission's cells by id: texts are returned as stored, while the two kind columns are
 * matched against the member names in kMissionTypeNames and kItemTypeNames.
 */
#include "game/data/mission_data.h"

#include "game/data/cell.h"

namespace game {

std::string MissionData::GetDesc(int id) const {
  return GetProperty("Desc", id);
}
std::string MissionData::GetIcon(int id) const {
  return GetProperty("Icon", id);
}
MissionType MissionData::GetMissionType(int id) const {
  return cell::Reader(*this, "MissionType", id).Enum(kMissionTypeNames);
}
ItemType MissionData::GetItemType(int id) const {
  return cell::Reader(*this, "ItemType", id).Enum(kItemTypeNames);
}
std::string MissionData::GetGameDes(int id) const {
  return GetProperty("GameDes", id);
}

}  // namespace game
