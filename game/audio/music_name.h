// The game's music: each member names the music item of the same name.
#pragma once

#include <optional>
#include <string_view>

#include "game/data/enum_names.h"

namespace game {

enum class MusicName : int { UIBackground, GameBackground };

inline constexpr int kMusicNameCount = 2;
inline constexpr EnumNames<MusicName, kMusicNameCount> kMusicNames{0, {"UIBackground", "GameBackground"}};

constexpr std::string_view MusicNameName(MusicName name) {
  return kMusicNames.NameOf(name);
}
constexpr std::optional<MusicName> ParseMusicName(std::string_view name) {
  return kMusicNames.Parse(name);
}

}  // namespace game
