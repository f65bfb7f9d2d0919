// Presses made by code: tests, tools and the headless autoplay press buttons the
// way a finger would, at the centre of the object's collider, through the same
// routing as touches (UISystem). So a button on a layer that no camera listens
// to, or one covered by a higher item, does not react; the item on top gets the
// press instead.
//
// Paths are object paths from a root ("UIRoot/MainInterface/StartButton") and
// find active objects only.
#pragma once

#include <string_view>

#include "engine/core/math.h"

namespace engine {

class GameObject;

class UIPress {
 public:
  // A tap: press and release. True when the object at `path` was clicked.
  static bool ByPath(std::string_view path);
  // Press and hold; true when the object at `path` took the press.
  static bool DownByPath(std::string_view path);
  // Lets go of a DownByPath; true when it ended in a click of that object.
  static bool UpByPath(std::string_view path);
  // A tap at a screen point; true when something was clicked.
  static bool AtScreenPoint(Vector2 screenPoint);
  // What a press at the point would reach (nullptr: nothing).
  static GameObject* HitAt(Vector2 screenPoint);
  // Where on the screen a finger would press the object, as seen through the
  // highest camera that listens to its layer (or the highest camera). False when
  // it has no collider, no camera exists, or the path names nothing.
  static bool ScreenPointOf(std::string_view path, Vector2& screenPoint);
};

}  // namespace engine
