// The game's view of the keys, touches and typed text of the current frame, and
// the feeder through which the front-end, tools and tests hand events in.
//
// An event fed between frames belongs to the next frame; one fed during a frame
// belongs to the frame after it. Edges (GetKeyDown, GetKeyUp, touches that began
// or ended, InputString) hold for exactly that frame; read between frames they
// show the frame that just ran. See InputState for the full contract.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/key.h"
#include "engine/input/touch.h"

namespace engine {

class Input {
 public:
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);
  static bool GetKey(Key key);
  // Whether any key went down or up in this frame: false means every
  // GetKeyDown and GetKeyUp reads false.
  static bool AnyKeyDownOrUp();
  // "Horizontal" or "Vertical", -1..1; any other name is an EngineError.
  static float GetAxis(std::string_view name);
  // Axes read 0 and this frame's edges are gone; keys held now count as released
  // until they are let go (the release itself still reports).
  static void ResetInputAxes();

  static int TouchCount();
  // 0 <= index < TouchCount(), else EngineError.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& Touches();

  // The text typed in this frame (UTF-8; '\b' is a delete, '\n' a submit).
  static const std::string& InputString();

  // ---- feeder
  static void SimulateKeyDown(Key key);
  static void SimulateKeyUp(Key key);
  // A down and an up in the same frame.
  static void SimulateKeyPress(Key key);
  static void SimulateTouchDown(int fingerId, Vector2 screenPosition);
  static void SimulateTouchMove(int fingerId, Vector2 screenPosition);
  static void SimulateTouchUp(int fingerId, Vector2 screenPosition);
  static void SimulateTouchCancel(int fingerId);
  static void SimulateText(std::string_view text);

  // Forgets every key, touch and pending event (the World's reset does this too).
  static void Clear();
};

}  // namespace engine
