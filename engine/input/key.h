// The keys the game reads: the back key (Escape on a desktop keyboard), Return,
// the four arrows and the first gamepad button.
#pragma once

#include <string_view>

namespace engine {

enum class Key {
  Escape,  // also the Android back key
  Return,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  JoystickButton0,
};

inline constexpr int kKeyCount = 7;

// "Escape", "Return", ...: for logs and tool output.
std::string_view KeyName(Key key);

}  // namespace engine
