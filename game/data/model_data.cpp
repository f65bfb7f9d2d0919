#include "game/data/model_data.h"

#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "game/data/cell.h"
#include "game/data/id_tool.h"

namespace game {
namespace {

// A hero id is type x 100 + level, so no level of a hero is above 99.
constexpr int kHighestLevel = 99;

// The row a look-up of id reads: a not-owned hero (level 0) answers with level 1.
int RowShown(int id) {
  return IDTool::GetModelLevel(id) == 0 ? id + 1 : id;
}

}  // namespace

std::string ModelData::GetProperty(std::string_view name, int id) const {
  return IData::GetProperty(name, RowShown(id));
}

float ModelData::Float(std::string_view column, int id) const {
  // Read from the row shown, so a bad cell names the row it is in.
  return cell::Reader(*this, column, RowShown(id)).Float();
}

std::string ModelData::GetName(int id) const {
  return GetProperty("Name", id);
}
std::string ModelData::GetDesc(int id) const {
  return GetProperty("Desc", id);
}
std::string ModelData::GetPrefabName(int id) const {
  return GetProperty("PrefabName", id);
}
std::string ModelData::GetShowPrefabName(int id) const {
  const std::string car = GetPrefabName(id);
  return car.empty() ? car : car + std::string(kShowModelSuffix);
}
std::string ModelData::GetMechaPrefabName(int id) const {
  return GetProperty("MechaPrefabName", id);
}
std::string ModelData::GetValkorSound(int id) const {
  return GetProperty("ValkorSound", id);
}
std::string ModelData::GetChangeSound(int id) const {
  return GetProperty("ChangeSound", id);
}
std::string ModelData::GetUpgradeCostType(int id) const {
  return GetProperty("UpgradeCostType", id);
}
std::string ModelData::GetZhaohuanCostType(int id) const {
  return GetProperty("UpgradeCostType", id);
}
int ModelData::GetUpgradeCost(int id) const {
  return cell::Reader(*this, "UpgradeCost", RowShown(id)).Int();
}
int ModelData::GetZhaohuanCost(int id) const {
  return cell::Reader(*this, "UpgradeCost", RowShown(id)).Int();
}
std::string ModelData::GetPlayerIcon(int id) const {
  return GetProperty("PlayerIcon", id);
}
std::string ModelData::GetRoleIcon(int id) const {
  return GetProperty("RoleIcon", id);
}
float ModelData::GetRunSpeed(int id) const {
  return Float("RunSpeed", id);
}
float ModelData::GetNextRunSpeed(int id) const {
  return Float("RunSpeed", NextLevelRow(id));
}
float ModelData::GetMaxRunSpeed(int id) const {
  return Float("RunSpeed", MaxLevelRow(id));
}
float ModelData::GetAcceleration(int id) const {
  return Float("Acceleration", id);
}
float ModelData::GetNextAcceleration(int id) const {
  return Float("Acceleration", NextLevelRow(id));
}
float ModelData::GetMaxAcceleration(int id) const {
  return Float("Acceleration", MaxLevelRow(id));
}
float ModelData::GetOppRunSpeed(int id) const {
  return Float("OppRunSpeed", id);
}
// The shipped header is spelled "OppAccleration".
float ModelData::GetOppAcceleration(int id) const {
  return Float("OppAccleration", id);
}
float ModelData::GetShapeTime(int id) const {
  return Float("ShapeTime", id);
}
float ModelData::GetNextShapeTime(int id) const {
  return Float("ShapeTime", NextLevelRow(id));
}
float ModelData::GetMaxShapeTime(int id) const {
  return Float("ShapeTime", MaxLevelRow(id));
}
int ModelData::GetMaxLevel(int id) const {
  return cell::Reader(*this, "MaxLevel", RowShown(id)).Int();
}
int ModelData::GetSkillLevel(int id) const {
  return cell::Reader(*this, "SkillLevel", RowShown(id)).Int();
}
std::string ModelData::GetLevelSkill(int id) const {
  return GetProperty("LevelSkill", id);
}
std::string ModelData::GetLevelSkillIcon(int id) const {
  return GetProperty("LevelSkillIcon", id);
}
std::string ModelData::GetLevelSkillDesc(int id) const {
  return GetProperty("LevelSkillDesc", id);
}
bool ModelData::GetIsUse(int id) const {
  return cell::Reader(*this, "IsUse", RowShown(id)).Bool();
}

int ModelData::GetUseModelDataCount() const {
  if (DataRow <= 4) return 0;
  int count = 0;
  for (int k = 0; k < DataRow / 5; ++k) {
    if (GetIsUse(101 + 100 * k)) ++count;
  }
  return count;
}

int ModelData::NextLevelRow(int id) const {
  // A not-owned hero shows level 1 as its current values, so its next row is
  // level 2. The level compared with the maximum is that of the row shown, so
  // a one-level hero that is not owned shows level 1 again rather than a row
  // that does not exist.
  const int current = RowShown(id);
  if (IDTool::GetModelLevel(current) < HeroMaxLevel(id)) return RowId(int64_t{current} + 1, id);
  return MaxLevelRow(id);
}

int ModelData::MaxLevelRow(int id) const {
  return RowId(int64_t{IDTool::GetModelType(id)} * 100 + HeroMaxLevel(id), id);
}

int ModelData::HeroMaxLevel(int id) const {
  const cell::Reader max(*this, "MaxLevel", RowShown(id));
  const int level = max.Int();
  if (level < 1 || level > kHighestLevel) max.Fail(fmt::format("a hero level from 1 to {}", kHighestLevel));
  return level;
}

int ModelData::RowId(int64_t row, int id) const {
  if (row > std::numeric_limits<int>::max() || row < std::numeric_limits<int>::min()) {
    throw engine::ParseError(fmt::format("{}: hero {} has no row {}: row ids end at {}", FileName,
                                         IDTool::GetModelType(id), row, std::numeric_limits<int>::max()));
  }
  return static_cast<int>(row);
}

}  // namespace game
