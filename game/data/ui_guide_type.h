// The steps of the guided tutorial. The profile keeps one "still due" flag per
// step under the member's name.
#pragma once

#include <string_view>

#include "game/data/enum_names.h"

namespace game {

enum class UIGuideType : int {
  LevelInfoGuide = 1,
  MainInterfaceUpgradeGuide,
  MainInterfaceStartGameGuide,
  CharaterDetailGuide,
  GameRebornGuide,
  GameEndingScoreNextGuide,
  GameEndingScoreCloseGuide,
  GamePlayerUILeftGuide,
  GamePlayerUIRightGuide,
  GamePlayerUIUseCurPropGuide,
  GamePlayerUIUseFlyBmobGuide,
  GamePlayerUIUseSpeedupGuide,
  GamePlayerUIShowTextGuide,
  LeftRoleGuide,
};

inline constexpr EnumNames<UIGuideType, 14> kUIGuideTypeNames{
    1,
    {"LevelInfoGuide", "MainInterfaceUpgradeGuide", "MainInterfaceStartGameGuide", "CharaterDetailGuide",
     "GameRebornGuide", "GameEndingScoreNextGuide", "GameEndingScoreCloseGuide", "GamePlayerUILeftGuide",
     "GamePlayerUIRightGuide", "GamePlayerUIUseCurPropGuide", "GamePlayerUIUseFlyBmobGuide",
     "GamePlayerUIUseSpeedupGuide", "GamePlayerUIShowTextGuide", "LeftRoleGuide"}};

// The member name as declared; "" for a value that is not a member.
constexpr std::string_view UIGuideTypeName(UIGuideType type) {
  return kUIGuideTypeNames.NameOf(type);
}

}  // namespace game
