/*
 * Reads one calendar day's rewards. RewardId stays a list of strings because an element may hold
 * two numbers, which ParseRewardElement splits.
 */
#include "game/data/sign_in_data.h"

#include "game/data/cell.h"

namespace game {

std::vector<std::string> SignInData::GetRewardIdArr(int id) const {
  return cell::Reader(*this, "RewardId", id).StringList();
}
std::vector<int> SignInData::GetRewardCountArr(int id) const {
  return cell::Reader(*this, "RewardCount", id).IntList();
}
std::string SignInData::GetTitle(int id) const {
  return GetProperty("Title", id);
}

std::optional<SignInData::RewardElement> SignInData::ParseRewardElement(std::string_view element) {
  const auto values = cell::ParseIntList(element, '^');
  if (!values || values->empty() || values->size() > 2) return std::nullopt;
  // "5" gives model 0 and reward 5; "101^5" gives model 101 and reward 5.
  if (values->size() == 1) return RewardElement{0, (*values)[0]};
  return RewardElement{(*values)[0], (*values)[1]};
}

}  // namespace game
