/*
 * Files each member by kind in the lists of its nearest panel, or of the canvas root when there is
 * none. Enabling joins before OnJoin and disabling calls OnLeave before leaving, so both hooks run
 * while the member is listed. Each list edit raises the counter by which UISystem decides whether
 * to check memberships again.
 */
#include "engine/ui/ui_panel_member.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_system.h"

namespace engine {

void UIPanelContents::Add(UIPanelMember& member) {
  ++changes_;
  members[static_cast<std::size_t>(member.Kind())].push_back(&member);
}

void UIPanelContents::Remove(UIPanelMember& member) {
  ++changes_;
  auto& list = members[static_cast<std::size_t>(member.Kind())];
  // Keep the order: it is the draw order among equal depths.
  auto found = std::find(list.begin(), list.end(), &member);
  if (found != list.end()) list.erase(found);
}

void UIPanelContents::Clear() {
  ++changes_;
  for (auto& list : members) list.clear();
}

UIPanel* UIPanelMember::Panel() const {
  return panel_.Get();
}

void UIPanelMember::OnEnable() {
  Join();
  OnJoin();
}

void UIPanelMember::OnDisable() {
  OnLeave();
  Leave();
}

void UIPanelMember::RefreshPanel() {
  if (!joined_) return;
  Leave();
  Join();
}

void UIPanelMember::Join() {
  UIPanel* panel = GetComponentInParent<UIPanel>();
  panel_ = panel;
  // Leave edits the lists remembered here instead of searching again, so it finds the right ones
  // even after the object has moved in the tree.
  contents_ = panel != nullptr ? &panel->contents_ : &UISystem::Instance().RootContents();
  contents_->Add(*this);
  joined_ = true;
}

void UIPanelMember::Leave() {
  if (!joined_) return;
  if (contents_ != nullptr) contents_->Remove(*this);
  contents_ = nullptr;
  panel_.Reset();
  joined_ = false;
}

}  // namespace engine
