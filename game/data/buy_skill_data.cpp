/*
 * Hands out the price kind and the cost as text, without parsing either.
 */
#include "game/data/buy_skill_data.h"

namespace game {

std::string BuySkillData::GetBuyType(int id) const {
  return GetProperty("BuyType", id);
}
std::string BuySkillData::GetCost(int id) const {
  return GetProperty("Cost", id);
}

}  // namespace game
