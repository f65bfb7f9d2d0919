// UIWidget: a UIRect that is drawn: a depth inside its panel (higher draws over
// lower and takes presses first) and a colour with alpha. Sprites and labels are
// widgets.
#pragma once

#include "engine/core/math.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class UIWidget : public UIRect {
 public:
  UIWidget() : UIRect(UIMemberKind::Widget) {}

  int Depth() const { return depth_; }
  void SetDepth(int depth) { depth_ = depth; }
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  float Alpha() const { return color_.a; }
  // Clamped to 0..1.
  void SetAlpha(float alpha) { color_.a = Clamp01(alpha); }
  // The colour as drawn: alpha times that of the panels above.
  Color FinalColor() const;

 private:
  int depth_ = 0;
  Color color_ = Color::White();
};

}  // namespace engine
