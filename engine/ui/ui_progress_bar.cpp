/*
 * Clamps a value, shows it as the foreground's fill amount and then tells the listeners; setting
 * the value it already has does neither.
 */
#include "engine/ui/ui_progress_bar.h"

#include "engine/core/math.h"
#include "engine/ui/ui_sprite.h"

namespace engine {

void UIProgressBar::SetValue(float value) {
  const float clamped = value > 0.0f ? Clamp01(value) : 0.0f;
  if (clamped == value_) return;
  value_ = clamped;
  ShowValue();
  // Runs over a copy, so a listener may add or remove entries of onChange.
  const auto listeners = onChange;
  for (const auto& listener : listeners) {
    if (listener) listener(value_);
  }
}

UISprite* UIProgressBar::Foreground() const {
  return foreground_.Get();
}

void UIProgressBar::SetForeground(UISprite* sprite) {
  foreground_ = sprite;
  ShowValue();
}

void UIProgressBar::ShowValue() {
  if (UISprite* sprite = foreground_.Get()) sprite->SetFillAmount(value_);
}

}  // namespace engine
