#include "engine/ui/ui_event_receiver.h"

namespace engine {

void UIEventReceiver::HandlePress(bool down, Vector2 canvasPoint) {
  // A release always gets through, so a button disabled while held is let go.
  if (down && !ReactsToPress()) return;
  if (down == pressed_) return;
  pressed_ = down;
  // Listeners may add listeners; call the ones there were at the press.
  const auto listeners = onPress;
  for (const auto& listener : listeners) {
    if (listener) listener(down);
  }
  OnUIPress(down, canvasPoint);
}

void UIEventReceiver::HandleDrag(Vector2 canvasPoint) {
  if (pressed_ && ReactsToPress()) OnUIDrag(canvasPoint);
}

void UIEventReceiver::HandleClick() {
  if (ReactsToPress()) OnUIClick();
}

}  // namespace engine
