/*
 * Reads the activity list's table by column name and row number. Text columns are returned as they
 * stand, while the module column must parse to an enum member.
 */
#include "game/exchange/activity_data.h"

#include "game/data/cell.h"

namespace game {

std::string ActivityData::GetTitle(int Id) const {
  return GetProperty("Title", Id);
}
std::string ActivityData::GetIconName(int Id) const {
  return GetProperty("IconName", Id);
}
std::string ActivityData::GetDesc(int Id) const {
  return GetProperty("Desc", Id);
}
UISceneModuleType ActivityData::GetUISceneModuleType(int Id) const {
  const cell::Reader reader(*this, "SceneModuleType", Id);
  if (auto module = ParseUISceneModuleType(reader.Text())) return *module;
  // Fail throws, so control never leaves this function without a module.
  reader.Fail("a UISceneModuleType member name");
}

}  // namespace game
