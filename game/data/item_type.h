// The names of currencies and stock items used everywhere in the game (the
// profile's item counts, reward tables, shop prices), with their table names.
#pragma once

#include <optional>
#include <string_view>

#include "game/data/enum_names.h"

namespace game {

enum class ItemType : int {
  Coin = 1,
  Jewel,
  Strength,
  DoubleCoin,
  FlyBomb,
  ProtectShield,
  SpeedUp,
  ChangeToRobot,
  AddTime,
  Apple,
  Pear,
  Banana,
  Grape,
  Ginseng,
  Ganoderma,
  Magnet,
  ExtraPower,
  ColorEgg,
  Score,
};

inline constexpr EnumNames<ItemType, 19> kItemTypeNames{
    1,
    {"Coin", "Jewel", "Strength", "DoubleCoin", "FlyBomb", "ProtectShield", "SpeedUp", "ChangeToRobot",
     "AddTime", "Apple", "Pear", "Banana", "Grape", "Ginseng", "Ganoderma", "Magnet", "ExtraPower",
     "ColorEgg", "Score"}};

// The member name as declared ("Coin"); "" for a value that is not a member.
constexpr std::string_view ItemTypeName(ItemType type) {
  return kItemTypeNames.NameOf(type);
}

// The member of that exact name (case-sensitive); nullopt for any other text.
constexpr std::optional<ItemType> ParseItemType(std::string_view name) {
  return kItemTypeNames.Parse(name);
}

}  // namespace game
