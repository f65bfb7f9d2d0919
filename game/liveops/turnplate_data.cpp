/*
 * Reads the wheel's table and pays a drawn sector into the player profile; sectors count from 0
 * and rows from 1, so sector 2 reads row 3.
 */
#include "game/liveops/turnplate_data.h"

#include "game/data/cell.h"
#include "game/platform/collect_info_event.h"
#include "game/profile/player_data.h"

namespace game {

std::string TurnplateData::GetAwardName(int s) const {
  return GetProperty("AwardName", s + 1);
}
std::string TurnplateData::GetItemType(int s) const {
  return GetProperty("ItemType", s + 1);
}
int TurnplateData::GetAwardCount(int s) const {
  return cell::Reader(*this, "AwardCount", s + 1).Int();
}
std::string TurnplateData::GetSpriteName(int s) const {
  return GetProperty("SpriteName", s + 1);
}
int TurnplateData::GetProbability(int s) const {
  return cell::Reader(*this, "Probability", s + 1).Int();
}

void TurnplateData::AddAward(int s) const {
  PlayerData& profile = PlayerData::Instance();
  const std::string type = GetItemType(s);
  const int amount = GetAwardCount(s);
  // The table's text must match kHuaFei exactly; anything else is passed on as the name of an item
  // type.
  if (type == kHuaFei) {
    profile.SetHuaFeiAmount(profile.GetHuaFeiAmount() + static_cast<float>(amount));
  } else {
    profile.AddItemNum(type, amount);
  }
  // Sent for both kinds of prize, with the amount won and not the new balance.
  CollectInfoEvent::SendEvent(CollectInfoEvent::EventType::Turnplate,
                              {type, std::to_string(amount), std::to_string(profile.GetSelectedLevel())});
}

}  // namespace game
