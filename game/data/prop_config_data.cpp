/*
 * Looks up a prop's settings by row id, which is a PropType value, so Missile reads row 15. No
 * parsed number is kept here: each numeric getter reads its cell again on every call.
 */
#include "game/data/prop_config_data.h"

#include "game/data/cell.h"

namespace game {

int PropConfigData::GetAddCoin(int id) const {
  return cell::Reader(*this, "AddCoin", id).Int();
}
float PropConfigData::GetSkillTime(int id) const {
  return cell::Reader(*this, "SkillTime", id).Float();
}
float PropConfigData::GetVertigoTime(int id) const {
  return cell::Reader(*this, "VertigoTime", id).Float();
}
std::string PropConfigData::GetIconName(int id) const {
  return GetProperty("IconName", id);
}
float PropConfigData::GetPropRate(int id) const {
  return cell::Reader(*this, "PropRate", id).Float();
}
float PropConfigData::GetNPCPropRate(int id) const {
  return cell::Reader(*this, "NPCPropRate", id).Float();
}

}  // namespace game
