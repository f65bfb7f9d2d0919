// The kinds of props; each value is also the prop's row id in PropConfigData.
#pragma once

#include <optional>
#include <string_view>

#include "game/data/enum_names.h"

namespace game {

// Only SpeedUp has an explicit value; the rest count up from it to 25, so a member inserted in the
// middle would shift the later ones onto other rows of the table.
enum class PropType : int {
  SpeedUp = 11,
  FlyBmob,
  Shield,
  ShapeShift,
  Missile,
  BananaPeel,
  Mushroom,
  FireBall,
  Mine,
  Gloves,
  CuttleFish,
  GreenTurtleShell,
  RedTurtleShell,
  Lighting,
  SpeedAdd,
};

// The names stand in member order starting at 11: Missile, 15, is the fifth.
inline constexpr EnumNames<PropType, 15> kPropTypeNames{
    11,
    {"SpeedUp", "FlyBmob", "Shield", "ShapeShift", "Missile", "BananaPeel", "Mushroom", "FireBall", "Mine",
     "Gloves", "CuttleFish", "GreenTurtleShell", "RedTurtleShell", "Lighting", "SpeedAdd"}};

constexpr std::string_view PropTypeName(PropType type) {
  return kPropTypeNames.NameOf(type);
}

constexpr std::optional<PropType> ParsePropType(std::string_view name) {
  return kPropTypeNames.Parse(name);
}

}  // namespace game
