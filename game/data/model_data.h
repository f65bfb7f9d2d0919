// The hero table: one row per hero and owned level (id = type x 100 + level),
// with the car's speeds, robot time, prices and the hero's looks and skill.
// Asked about a not-owned hero (level 0), every getter answers with level 1.
#pragma once

#include <cstdint>
#include <string>

#include "game/data/i_data.h"
#include "game/data/table_instance.h"

namespace game {

class ModelData : public IData {
 public:
  static constexpr std::string_view kFileName = "Data/ModelData";
  static ModelData& Instance() { return TableInstance<ModelData>::Get(); }

  ModelData() : IData(kFileName) {}
  explicit ModelData(const TableSource& source) : IData(source) {}

  using IData::GetProperty;
  std::string GetProperty(std::string_view name, int id) const override;

  std::string GetName(int id) const;
  std::string GetDesc(int id) const;
  std::string GetPrefabName(int id) const;
  std::string GetMechaPrefabName(int id) const;
  // The hero's model on the menu's stages: its car and its robot side by side
  // (the car model's name followed by kShowModelSuffix).
  static constexpr std::string_view kShowModelSuffix = "Show";
  std::string GetShowPrefabName(int id) const;
  std::string GetValkorSound(int id) const;
  std::string GetChangeSound(int id) const;
  std::string GetUpgradeCostType(int id) const;
  std::string GetZhaohuanCostType(int id) const;
  int GetUpgradeCost(int id) const;
  int GetZhaohuanCost(int id) const;
  std::string GetPlayerIcon(int id) const;
  std::string GetRoleIcon(int id) const;
  float GetRunSpeed(int id) const;
  float GetNextRunSpeed(int id) const;
  float GetMaxRunSpeed(int id) const;
  float GetAcceleration(int id) const;
  float GetNextAcceleration(int id) const;
  float GetMaxAcceleration(int id) const;
  float GetOppRunSpeed(int id) const;
  float GetOppAcceleration(int id) const;
  float GetShapeTime(int id) const;
  float GetNextShapeTime(int id) const;
  float GetMaxShapeTime(int id) const;
  int GetMaxLevel(int id) const;
  int GetSkillLevel(int id) const;
  std::string GetLevelSkill(int id) const;
  std::string GetLevelSkillIcon(int id) const;
  std::string GetLevelSkillDesc(int id) const;
  bool GetIsUse(int id) const;

  // How many heroes are offered (IsUse of each hero's level-1 row).
  int GetUseModelDataCount() const;

  // The row of the level above id (the maximum again at the top), and the row
  // of the hero's maximum level. Throw engine::ParseError when the hero's
  // MaxLevel is no level from 1 to 99 (a hero id holds the level in its last
  // two digits) or the row id would pass the range of ids.
  int NextLevelRow(int id) const;
  int MaxLevelRow(int id) const;

 private:
  float Float(std::string_view column, int id) const;
  // MaxLevel of the row id reads, checked as above.
  int HeroMaxLevel(int id) const;
  // row, a row of the hero of id, as an id; checked as above.
  int RowId(int64_t row, int id) const;
};

}  // namespace game
