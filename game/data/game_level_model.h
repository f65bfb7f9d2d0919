// The race rule sets a level can be raced under; tables name them by member.
#pragma once

#include <optional>
#include <string_view>

#include "game/data/enum_names.h"

namespace game {

enum class GameLevelModel : int {
  Rank = 0,
  DualMeet,
  Weedout,
  LimitTime,
  WuJing,  // the endless mode
};

inline constexpr EnumNames<GameLevelModel, 5> kGameLevelModelNames{
    0, {"Rank", "DualMeet", "Weedout", "LimitTime", "WuJing"}};

constexpr std::string_view GameLevelModelName(GameLevelModel model) {
  return kGameLevelModelNames.NameOf(model);
}

constexpr std::optional<GameLevelModel> ParseGameLevelModel(std::string_view name) {
  return kGameLevelModelNames.Parse(name);
}

}  // namespace game
