// UIPanel: a group of UI items drawn and hit together, with a depth (higher
// panels draw over lower ones and take presses first) and an alpha that fades
// everything under it. Only panels that are active and enabled take part in the
// UI frame; a hidden panel and all it holds cost nothing.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/ui_panel_contents.h"

namespace engine {

class UIPanel : public Component {
 public:
  int Depth() const { return depth_; }
  void SetDepth(int depth) { depth_ = depth; }
  float Alpha() const { return alpha_; }
  // Clamped to 0..1.
  void SetAlpha(float alpha);
  // Its alpha times that of every panel above it.
  float FinalAlpha() const;

  // The items that belong to it now (active ones only).
  const UIPanelContents& Contents() const { return contents_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class UIPanelMember;
  friend class UISystem;

  int depth_ = 0;
  float alpha_ = 1.0f;
  UIPanelContents contents_;
};

}  // namespace engine
