/*
 * Limits the fill amount; a NaN fails the comparison and becomes 0.
 */
#include "engine/ui/ui_sprite.h"

namespace engine {

void UISprite::SetFillAmount(float amount) {
  fillAmount_ = amount > 0.0f ? Clamp01(amount) : 0.0f;
}

}  // namespace engine
