/*
 * Turns a key into fixed text through one switch, with a fallback for stray values.
 */
#include "engine/input/key.h"

namespace engine {

std::string_view KeyName(Key key) {
  switch (key) {
    case Key::Escape:
      return "Escape";
    case Key::Return:
      return "Return";
    case Key::UpArrow:
      return "UpArrow";
    case Key::DownArrow:
      return "DownArrow";
    case Key::LeftArrow:
      return "LeftArrow";
    case Key::RightArrow:
      return "RightArrow";
    case Key::JoystickButton0:
      return "JoystickButton0";
  }
  // A number cast to Key outside the enumerators lands here.
  return "?";
}

}  // namespace engine
