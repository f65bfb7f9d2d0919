// UISprite: an image from the sprite atlas, chosen by name, in one of four
// draw types. A Filled sprite shows only fillAmount (0..1) of itself, swept in
// its fill direction: the cooldown sweeps and progress bars. The clip rect (in
// 0..1 units of the sprite, (0, 0, 1, 1) = all of it) cuts a part out of it.
#pragma once

#include <string>

#include "engine/ui/ui_widget.h"

namespace engine {

class UISprite : public UIWidget {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillDirection { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  const std::string& SpriteName() const { return spriteName_; }
  void SetSpriteName(std::string name) { spriteName_ = std::move(name); }
  Type GetType() const { return type_; }
  void SetType(Type type) { type_ = type; }
  FillDirection GetFillDirection() const { return fillDirection_; }
  void SetFillDirection(FillDirection direction) { fillDirection_ = direction; }
  float FillAmount() const { return fillAmount_; }
  // Clamped to 0..1 (a NaN reads as 0).
  void SetFillAmount(float amount);
  bool InvertFill() const { return invertFill_; }
  void SetInvertFill(bool invert) { invertFill_ = invert; }
  const Rect2D& ClipRect() const { return clipRect_; }
  void SetClipRect(Rect2D clip) { clipRect_ = clip; }

 private:
  std::string spriteName_;
  Type type_ = Type::Simple;
  FillDirection fillDirection_ = FillDirection::Horizontal;
  float fillAmount_ = 1.0f;
  bool invertFill_ = false;
  Rect2D clipRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
