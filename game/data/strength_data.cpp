/*
 * Looks up a row's counts, type name and item type by id; the item type cell is matched against
 * the names in kItemTypeNames.
 */
#include "game/data/strength_data.h"

#include "game/data/cell.h"

namespace game {

int StrengthData::GetCount(int id) const {
  return cell::Reader(*this, "Count", id).Int();
}
int StrengthData::GetCostCount(int id) const {
  return cell::Reader(*this, "CostCount", id).Int();
}
std::string StrengthData::GetTypeName(int id) const {
  return GetProperty("TypeName", id);
}
ItemType StrengthData::GetItemType(int id) const {
  return cell::Reader(*this, "ItemType", id).Enum(kItemTypeNames);
}

}  // namespace game
