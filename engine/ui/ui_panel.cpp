/*
 * Registers the panel with UISystem while it is enabled, multiplies alpha up through the enclosing
 * panels, and makes its members look for a new home when it is destroyed.
 */
#include "engine/ui/ui_panel.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_system.h"

namespace engine {

void UIPanel::SetAlpha(float alpha) {
  alpha_ = Clamp01(alpha);
}

float UIPanel::FinalAlpha() const {
  float alpha = alpha_;
  for (Transform* at = GetTransform().Parent(); at != nullptr; at = at->Parent()) {
    if (auto* outer = at->GetGameObject().GetComponent<UIPanel>()) {
      // The nearest outer panel accounts for those above it, so the walk ends here: 0.5 inside 0.5
      // inside 1 gives 0.25.
      return alpha * outer->FinalAlpha();
    }
  }
  return alpha;
}

void UIPanel::OnEnable() {
  UISystem::Instance().AddPanel(*this);
}

void UIPanel::OnDisable() {
  UISystem::Instance().RemovePanel(*this);
}

void UIPanel::OnDestroy() {
  // Members outlive their panel when only the panel component goes: hand them on.
  std::array<std::vector<UIPanelMember*>, UIPanelContents::kKinds> members = contents_.members;
  // Loops over the copy because RefreshPanel takes each member out of contents_.
  for (auto& list : members) {
    for (UIPanelMember* member : list) member->RefreshPanel();
  }
  contents_.Clear();
}

}  // namespace engine
