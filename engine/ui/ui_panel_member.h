// The base of every UI component that belongs to a panel: widgets, colliders and
// grids join the nearest UIPanel above them when they become active and leave it
// when they stop being active. That membership is what keeps the UI frame free of
// tree walks: the frame visits the members of active panels only, so a hidden
// panel and everything under it cost nothing.
//
// A member outside any panel belongs to the canvas root (always visited while it
// is active). A member taken out from under its panel while active (re-parented
// to another screen, say) joins its new panel at the next UI frame; a move into a
// panel nested inside its own needs RefreshPanel().
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

class UIPanel;
struct UIPanelContents;

enum class UIMemberKind { Widget, Collider, Grid };

class UIPanelMember : public Component {
 public:
  UIMemberKind Kind() const { return kind_; }
  // The panel it belongs to now; nullptr at the canvas root or while inactive.
  UIPanel* Panel() const;

  void OnEnable() final;
  void OnDisable() final;

  // Joins the nearest panel again (after a move while active); the UI frame
  // does this by itself, so only code that needs it at once calls it.
  void RefreshPanel();

 protected:
  explicit UIPanelMember(UIMemberKind kind) : kind_(kind) {}

  // For subclasses that need their own enable / disable work.
  virtual void OnJoin() {}
  virtual void OnLeave() {}

 private:
  void Join();
  void Leave();

  UIMemberKind kind_;
  bool joined_ = false;
  Ref<UIPanel> panel_;
  UIPanelContents* contents_ = nullptr;  // the panel's (or the root's) member lists
};

}  // namespace engine
