/*
 * Looks up a reward by id: name and icon come back as stored, the item type is matched by member
 * name.
 */
#include "game/data/reward_data.h"

#include "game/data/cell.h"

namespace game {

std::string RewardData::GetName(int id) const {
  return GetProperty("Name", id);
}
ItemType RewardData::GetItemType(int id) const {
  return cell::Reader(*this, "ItemType", id).Enum(kItemTypeNames);
}
std::string RewardData::GetIconName(int id) const {
  return GetProperty("IconName", id);
}

}  // namespace game
