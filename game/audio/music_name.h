// The game's music tracks; each member names the audio item of the same name.
#pragma once

#include <string_view>

namespace game {

enum class MusicName : int {
  UIBackground = 0,
  GameBackground = 1,
};

constexpr std::string_view MusicNameName(MusicName name) {
  return name == MusicName::GameBackground ? "GameBackground" : "UIBackground";
}

}  // namespace game
