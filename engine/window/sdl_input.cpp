/*
 * Translates SDL events one at a time into named key presses, finger touches and typed text.
 * Handle picks the case; pad buttons go through PadButtonName and the left stick through Stick,
 * and both end as key names in the bindings, just like keyboard keys. The state kept between
 * events is whether the mouse button is held and which controllers are open.
 */
#include "engine/window/sdl_input.h"
#include "engine/window/sdl_library.h"

#include <string>

#include "engine/core/log.h"
#include "engine/input/input.h"

namespace engine {
namespace {

const char* PadButtonName(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return "Pad A";
    case SDL_CONTROLLER_BUTTON_B:
      return "Pad B";
    case SDL_CONTROLLER_BUTTON_X:
      return "Pad X";
    case SDL_CONTROLLER_BUTTON_Y:
      return "Pad Y";
    case SDL_CONTROLLER_BUTTON_BACK:
      return "Pad Back";
    case SDL_CONTROLLER_BUTTON_START:
      return "Pad Start";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return "Pad L";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return "Pad R";
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return "Pad Up";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return "Pad Down";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return "Pad Left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return "Pad Right";
    default:
      return nullptr;
  }
}

}  // namespace

SdlInput::~SdlInput() {
  for (auto& [id, controller] : controllers_) sdl::SDL_GameControllerClose(controller);
}

// Each motion event sets both directions afresh, so swinging from one side to the other releases
// the first. With the threshold of 12000, -20000 presses `negative` and releases `positive`, while
// 5000 releases both. The names passed in are those of the D-pad, so one binding serves stick and
// pad.
void SdlInput::Stick(int value, const char* negative, const char* positive) {
  if (value < -kStickThreshold) {
    bindings_.KeyDown(negative);
  } else {
    bindings_.KeyUp(negative);
  }
  if (value > kStickThreshold) {
    bindings_.KeyDown(positive);
  } else {
    bindings_.KeyUp(positive);
  }
}

bool SdlInput::Handle(const SDL_Event& event, int windowWidth, int windowHeight, float toScreen) {
  const auto screen = [&](float x, float y) {
    // In a window 720 pixels high with toScreen 0.5, a click at y = 100 lands at (720 - 100) * 0.5
    // = 310.
    return Vector2{x * toScreen, (static_cast<float>(windowHeight) - y) * toScreen};
  };
  switch (event.type) {
    case SDL_KEYDOWN:
      // Held keys repeat in SDL; dropping the repeats here makes one press one KeyDown, and one
      // erased character for backspace.
      if (event.key.repeat) return true;
      // SDL's text events carry no backspace, so it is fed to the text input by hand.
      if (event.key.keysym.sym == SDLK_BACKSPACE) Input::SimulateText("\b");
      bindings_.KeyDown(sdl::SDL_GetKeyName(event.key.keysym.sym));
      return true;
    case SDL_KEYUP:
      bindings_.KeyUp(sdl::SDL_GetKeyName(event.key.keysym.sym));
      return true;
    case SDL_TEXTINPUT:
      Input::SimulateText(event.text.text);
      return true;
    case SDL_MOUSEBUTTONDOWN:
      // SDL also reports touches as mouse events under this id; the finger cases below handle
      // them, and taking both would count a touch twice.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return true;
      mouseDown_ = true;
      Input::SimulateTouchDown(
          kMouseFinger, screen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      return true;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return true;
      Input::SimulateTouchMove(
          kMouseFinger, screen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      return true;
    case SDL_MOUSEBUTTONUP:
      // A release counts only if its press was seen, so touch down and touch up stay paired.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown_)
        return true;
      mouseDown_ = false;
      Input::SimulateTouchUp(kMouseFinger,
                             screen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // The low 16 bits of the id keep the number small, and the offset of 1 keeps touches off the
      // mouse's finger 0: id 3 becomes finger 4.
      const int finger = kFirstTouchFinger + static_cast<int>(event.tfinger.fingerId & 0xffff);
      // SDL gives touch positions as fractions of the window, so they are turned into pixels
      // first.
      const Vector2 at = screen(event.tfinger.x * static_cast<float>(windowWidth),
                                event.tfinger.y * static_cast<float>(windowHeight));
      if (event.type == SDL_FINGERDOWN) Input::SimulateTouchDown(finger, at);
      if (event.type == SDL_FINGERMOTION) Input::SimulateTouchMove(finger, at);
      if (event.type == SDL_FINGERUP) Input::SimulateTouchUp(finger, at);
      return true;
    }
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* controller = sdl::SDL_GameControllerOpen(event.cdevice.which)) {
        // The added event carries a device index but the removed event an instance id, so
        // controllers are stored under the instance id to be found again.
        controllers_[sdl::SDL_JoystickInstanceID(sdl::SDL_GameControllerGetJoystick(controller))] =
            controller;
        Log("window: game controller \"{}\" connected", sdl::SDL_GameControllerName(controller));
      }
      return true;
    case SDL_CONTROLLERDEVICEREMOVED: {
      const auto found = controllers_.find(event.cdevice.which);
      if (found != controllers_.end()) {
        sdl::SDL_GameControllerClose(found->second);
        controllers_.erase(found);
      }
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const char* name = PadButtonName(event.cbutton.button)) {
        if (event.type == SDL_CONTROLLERBUTTONDOWN) {
          bindings_.KeyDown(name);
        } else {
          bindings_.KeyUp(name);
        }
      }
      return true;
    case SDL_CONTROLLERAXISMOTION:
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) Stick(event.caxis.value, "Pad Left", "Pad Right");
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) Stick(event.caxis.value, "Pad Up", "Pad Down");
      return true;
    default:
      return false;
  }
}

}  // namespace engine
