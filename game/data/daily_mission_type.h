// The kinds of progress the daily missions count.
#pragma once

#include "game/data/enum_names.h"

namespace game {

enum class DailyMissionType : int {
  // A prop used by the player in a race.
  UseProp = 0,
  // An endless run finished.
  ClassModel = 1,
  // A campaign race won.
  LevelModel = 2,
};

inline constexpr EnumNames<DailyMissionType, 3> kDailyMissionTypeNames{
    0, {"UseProp", "ClassModel", "LevelModel"}};

}  // namespace game
