#include "game/data/model_data.h"

#include "game/data/cell.h"
#include "game/data/id_tool.h"

namespace game {

std::string ModelData::GetProperty(std::string_view name, int id) const {
  if (IDTool::GetModelLevel(id) == 0) return IData::GetProperty(name, id + 1);
  return IData::GetProperty(name, id);
}

float ModelData::Float(std::string_view column, int id) const {
  return cell::Reader(*this, column, id).Float();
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
  return cell::Reader(*this, "UpgradeCost", id).Int();
}
int ModelData::GetZhaohuanCost(int id) const {
  return cell::Reader(*this, "UpgradeCost", id).Int();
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
  return cell::Reader(*this, "MaxLevel", id).Int();
}
int ModelData::GetSkillLevel(int id) const {
  return cell::Reader(*this, "SkillLevel", id).Int();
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
  return cell::Reader(*this, "IsUse", id).Bool();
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
  const int current = IDTool::GetModelLevel(id) == 0 ? id + 1 : id;
  if (IDTool::GetModelLevel(current) < GetMaxLevel(id)) return current + 1;
  return MaxLevelRow(id);
}

int ModelData::MaxLevelRow(int id) const {
  return IDTool::GetModelType(id) * 100 + GetMaxLevel(id);
}

}  // namespace game
