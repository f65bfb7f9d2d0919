/*
 * Reads the convert center's table by column name and row number. Item columns are matched against
 * kItemTypeNames and the cost is parsed as an integer; the remaining columns are returned as plain
 * text.
 */
#include "game/exchange/convert_center_data.h"

#include "game/data/cell.h"

namespace game {

ItemType ConvertCenterData::GetItemType(int Id) const {
  return cell::Reader(*this, "TargetItemType", Id).Enum(kItemTypeNames);
}
ItemType ConvertCenterData::GetFruitItemType(int Id) const {
  return cell::Reader(*this, "ItemType", Id).Enum(kItemTypeNames);
}
std::string ConvertCenterData::GetTargetName(int Id) const {
  return GetProperty("TargetName", Id);
}
std::string ConvertCenterData::GetTargetIcon(int Id) const {
  return GetProperty("TargetIcon", Id);
}
std::string ConvertCenterData::GetMaterialName(int Id) const {
  return GetProperty("MaterialName", Id);
}
std::string ConvertCenterData::GetMaterialIcon(int Id) const {
  return GetProperty("MaterialIcon", Id);
}
// The value's sign is not checked here: ConvertItem::InitData handles a cost of 0 or less.
int ConvertCenterData::GetMaterialCount(int Id) const {
  return cell::Reader(*this, "MaterialCount", Id).Int();
}
std::string ConvertCenterData::GetDescription(int Id) const {
  return GetProperty("Description", Id);
}

}  // namespace game
