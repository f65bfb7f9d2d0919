/*
 * Multiplies the widget's own alpha by its panel's, if it has one.
 */
#include "engine/ui/ui_widget.h"

#include "engine/ui/ui_panel.h"

namespace engine {

Color UIWidget::FinalColor() const {
  Color color = color_;
  if (const UIPanel* panel = Panel()) color.a *= panel->FinalAlpha();
  return color;
}

}  // namespace engine
