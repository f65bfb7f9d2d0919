// SdlInput: turns the window's SDL events into the engine's input: keys and
// controller buttons through the KeyBindings, the mouse as finger 0 and each
// touch as a finger of its own (fed to Input, which the UISystem routes
// through the UI cameras), typed text to the selected text field. Positions
// go from window pixels (y down) to the UI's screen (y up, `toScreen` screen
// units per window pixel).
#pragma once

#include <SDL2/SDL.h>

#include <map>

#include "engine/core/math.h"
#include "engine/window/key_bindings.h"

namespace engine {

class SdlInput {
 public:
  // Finger ids of the mouse and of touches (touch n is kFirstTouchFinger + n).
  static constexpr int kMouseFinger = 0;
  static constexpr int kFirstTouchFinger = 1;
  // How far a stick leans before it counts as a pad direction.
  static constexpr int kStickThreshold = 12000;

  explicit SdlInput(KeyBindings& bindings) : bindings_(bindings) {}
  ~SdlInput();

  // Handles one event; returns false for events it does not take.
  bool Handle(const SDL_Event& event, int windowWidth, int windowHeight, float toScreen);

 private:
  void Stick(int value, const char* negative, const char* positive);

  KeyBindings& bindings_;
  bool mouseDown_ = false;
  std::map<SDL_JoystickID, SDL_GameController*> controllers_;
};

}  // namespace engine
