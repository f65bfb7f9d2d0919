// UIProgressBar: a value 0..1 shown by a foreground sprite whose fill amount
// follows it. onChange hears every change of the value.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/ui_event_receiver.h"

namespace engine {

class UISprite;

class UIProgressBar : public UIEventReceiver {
 public:
  std::vector<std::function<void(float value)>> onChange;

  float Value() const { return value_; }
  // Clamped to 0..1 (a NaN reads as 0); onChange runs when the value changes.
  void SetValue(float value);
  UISprite* Foreground() const;
  void SetForeground(UISprite* sprite);

  // A bar only shows a value; sliders take presses.
  bool ReactsToPress() const override { return false; }

 private:
  void ShowValue();

  float value_ = 1.0f;
  Ref<UISprite> foreground_;
};

}  // namespace engine
