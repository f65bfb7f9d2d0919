// UIEventReceiver: the base of the components that react to presses routed to
// their object (buttons, sliders, input fields). The router tells every receiver
// on the object hit: press down, drag, press up, and click when the finger lifts
// over the same object. onPress listeners hear every down and up, which is what
// held buttons (steering, volume bars) bind to.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class UIEventReceiver : public Component {
 public:
  // Called with true on press and false on release (also a release that is no click).
  std::vector<std::function<void(bool down)>> onPress;

  // Whether it takes presses now; the router reports a press as taken only then.
  virtual bool ReactsToPress() const { return IsActiveAndEnabled(); }
  // Receivers that follow the finger (sliders) keep a drag inside a scroll area.
  virtual bool WantsDrag() const { return false; }
  bool IsPressed() const { return pressed_; }

  // The router's entry points (also for key navigation and tools).
  void HandlePress(bool down, Vector2 canvasPoint);
  void HandleDrag(Vector2 canvasPoint);
  void HandleClick();

 protected:
  virtual void OnUIPress(bool /*down*/, Vector2 /*canvasPoint*/) {}
  virtual void OnUIDrag(Vector2 /*canvasPoint*/) {}
  virtual void OnUIClick() {}

 private:
  bool pressed_ = false;
};

}  // namespace engine
