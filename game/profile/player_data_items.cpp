// Item counts under "Item" and the change events they raise.
#include <fmt/format.h>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "game/profile/player_data.h"
#include "game/profile/saturating.h"

namespace game {
namespace {

constexpr std::string_view kItemKey = "Item";

// The overloads that take a string fail loudly on an unknown name, whereas those that take the
// enum log a bad value and carry on.
PlayerData::ItemType ParseItemTypeOrThrow(std::string_view itemTypeStr) {
  if (auto type = ParseItemType(itemTypeStr)) return *type;
  throw engine::ParseError(fmt::format("PlayerData: \"{}\" is not an ItemType member", itemTypeStr));
}

// The item's name, or "" after logging when the value is no ItemType member.
std::string_view CheckedItemName(PlayerData::ItemType itemType) {
  const std::string_view name = ItemTypeName(itemType);
  if (name.empty()) engine::Log("Error Type : {}", static_cast<int>(itemType));
  return name;
}

}  // namespace

int PlayerData::GetItemNum(ItemType itemType) {
  const std::string_view name = CheckedItemName(itemType);
  // A value outside the enum reads as 0, the same result as an item the player has none of; the
  // log line is what tells them apart.
  return name.empty() ? 0 : ReadInt(kItemKey, name);
}

int PlayerData::GetItemNum(std::string_view itemTypeStr) {
  return GetItemNum(ParseItemTypeOrThrow(itemTypeStr));
}

void PlayerData::SetItemNum(ItemType itemType, int num) {
  const std::string_view name = CheckedItemName(itemType);
  if (name.empty()) return;
  // Stored before the event is raised, so a handler that calls GetItemNum already sees the new
  // count. The handlers run inside this call.
  SetProperty(kItemKey, name, ProfileValue(num));
  RaiseItemEvent(itemType, num);
}

void PlayerData::SetItemNum(std::string_view itemTypeStr, int num) {
  SetItemNum(ParseItemTypeOrThrow(itemTypeStr), num);
}

// The change event carries the new total, the achievement report the amount added. With 100 coins
// and num 50, handlers receive 150 and the checker receives 50. For a value outside the enum the
// count reads as 0 and the write is skipped, each with its own log line.
void PlayerData::AddItemNum(ItemType itemType, int num) {
  SetItemNum(itemType, SaturatingAdd(GetItemNum(itemType), num));
  if (itemType == ItemType::Coin) ReportAchievement(AchievementType::CollectCoin_Total, num);
  if (itemType == ItemType::Jewel) ReportAchievement(AchievementType::CollectJewel_Total, num);
}

void PlayerData::AddItemNum(std::string_view itemTypeStr, int num) {
  AddItemNum(ParseItemTypeOrThrow(itemTypeStr), num);
}

// Makes no achievement report, so spending coins or jewels does not reach the collect totals that
// AddItemNum feeds.
void PlayerData::ReduceItemNum(ItemType itemType, int num) {
  SetItemNum(itemType, SaturatingSubtract(GetItemNum(itemType), num));
}

void PlayerData::ReduceItemNum(std::string_view itemTypeStr, int num) {
  ReduceItemNum(ParseItemTypeOrThrow(itemTypeStr), num);
}

// Called by SetItemNum, so setting, adding and reducing all notify through here. A new item with
// an event of its own needs a case here and a decision in ClearPlayerDataChangeEvent.
void PlayerData::RaiseItemEvent(ItemType itemType, int num) {
  switch (itemType) {
    case ItemType::Coin:
      CoinChangeEvent.Invoke(num);
      break;
    case ItemType::Jewel:
      JewelChangeEvent.Invoke(num);
      break;
    case ItemType::Strength:
      StrengthChangeEvent.Invoke(num);
      break;
    case ItemType::FlyBomb:
      FlyBombChangeEvent.Invoke(num);
      break;
    case ItemType::ProtectShield:
      ShieldChangeEvent.Invoke(num);
      break;
    case ItemType::SpeedUp:
      SpeedUpChangeEvent.Invoke(num);
      break;
    case ItemType::Magnet:
      MagnetChangeEvent.Invoke(num);
      break;
    case ItemType::ColorEgg:
      EggChangeEvent.Invoke(num);
      break;
    // Other items are stored without any notification.
    default:
      break;
  }
}

// A screen may still call Remove with its old id afterwards: ids are not reused, so the call finds
// nothing and cannot drop a newer handler.
void PlayerData::ClearPlayerDataChangeEvent() {
  // Called before every scene change, so the screens of the next scene subscribe
  // afresh; the magnet, egg and daily-mission handlers are left in place.
  CoinChangeEvent.Clear();
  JewelChangeEvent.Clear();
  SpeedUpChangeEvent.Clear();
  StrengthChangeEvent.Clear();
  UpdateModelChangeEvent.Clear();
  ShieldChangeEvent.Clear();
  FlyBombChangeEvent.Clear();
}

}  // namespace game
