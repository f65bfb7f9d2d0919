// The kinds of level mission: which race counter a mission follows and how it
// is judged (see MissionBoard). The mission table names them by member name.
#pragma once

#include <optional>
#include <string_view>

#include "game/data/enum_names.h"

namespace game {

enum class MissionType : int {
  LimitTime = 0,
  Ranking = 1,
  Coin = 2,
  Crash = 3,
  Item = 4,
  BeHitByItem = 5,
  SpeedUp = 6,
  CrashCar = 7,
};

inline constexpr EnumNames<MissionType, 8> kMissionTypeNames{
    0, {"LimitTime", "Ranking", "Coin", "Crash", "Item", "BeHitByItem", "SpeedUp", "CrashCar"}};

constexpr std::string_view MissionTypeName(MissionType type) {
  return kMissionTypeNames.NameOf(type);
}

constexpr std::optional<MissionType> ParseMissionType(std::string_view name) {
  return kMissionTypeNames.Parse(name);
}

}  // namespace game
