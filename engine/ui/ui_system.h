// The UI's frame work and its press routing, as an engine system on the World.
//
// Each frame, after Update: the frame's touches are routed as presses and the
// text typed goes to the selected input field. After LateUpdate: dirty grids are
// laid out and the draw list is rebuilt. Both visit only the active panels (kept
// in a registry as panels are enabled and disabled) and the canvas root.
//
// Routing a press at a screen point: the UI cameras are tried from the highest
// depth down; for each, among the enabled colliders of active objects whose layer
// is in the camera's event mask and whose rect holds the point, the topmost one
// wins (highest panel depth, then widget depth, then latest in hierarchy order).
// The first camera with a hit takes the press. A press, its drag and its release
// go to that collider's object; a release over the same object is a click.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/rect2d.h"
#include "engine/ui/ui_panel_contents.h"

namespace engine {

class GameObject;
class UIBoxCollider;
class UICamera;
class UIInput;
class UIPanel;
class UIScrollView;
class UIWidget;

struct UIHit {
  UIBoxCollider* collider = nullptr;
  UICamera* camera = nullptr;
  Vector2 canvasPoint;
};

// One widget to draw, in draw order.
struct UIDrawItem {
  UIWidget* widget = nullptr;
  int panelDepth = 0;
  int depth = 0;
  Rect2D rect;  // canvas units
  Color color;  // alpha includes the panels'
};

class UISystem : public EngineSystem {
 public:
  // Movement in screen pixels after which a press inside a scroll area turns into a drag.
  static constexpr float kDragThreshold = 8.0f;

  static UISystem& Instance();

  // ---- screen: pixels, origin at the bottom-left; the canvas origin is its centre
  Vector2 ScreenSize() const { return screenSize_; }
  void SetScreenSize(Vector2 size);

  // ---- routing
  std::optional<UIHit> Raycast(Vector2 screenPoint) const;
  // A finger (or a headless press) going down, moving and lifting. Down returns
  // whether the object hit took the press; Up returns whether it was clicked.
  bool PressDown(int fingerId, Vector2 screenPoint);
  void PressMove(int fingerId, Vector2 screenPoint);
  bool PressUp(int fingerId, Vector2 screenPoint);
  // Lifts without a click (a cancelled touch).
  void PressCancel(int fingerId);
  // The object a finger holds down, or nullptr.
  GameObject* PressedObject(int fingerId) const;

  // ---- text entry: the selected field receives the typed text
  UIInput* SelectedInput() const;
  void Select(UIInput* input);

  // ---- the frame (the World calls these; a benchmark or a tool may too)
  void OnFrame(float deltaTime) override;
  void OnLateFrame() override;
  void OnWorldReset() override;
  // The widgets to draw, in draw order, as they stand when asked, with the
  // grids as the last late frame laid them out. A renderer asks once a frame,
  // after the late frame; a headless run never asks and never pays for it.
  const std::vector<UIDrawItem>& DrawList() const;
  const std::vector<UIPanel*>& ActivePanels() const { return panels_; }
  const std::vector<UICamera*>& Cameras() const { return cameras_; }

  // ---- registries, kept by the components themselves
  void AddPanel(UIPanel& panel);
  void RemovePanel(UIPanel& panel);
  void AddCamera(UICamera& camera);
  void RemoveCamera(UICamera& camera);
  UIPanelContents& RootContents() { return root_; }

  UISystem(const UISystem&) = delete;
  UISystem& operator=(const UISystem&) = delete;

 private:
  struct Press {
    Ref<GameObject> object;
    Ref<UIScrollView> scrollView;
    Vector2 startScreen;
    Vector2 lastCanvas;
    Ref<UICamera> camera;
    bool dragging = false;
  };

  UISystem();
  ~UISystem() override;

  void RouteTouches();
  void FeedSelectedInput();
  void ReconcileMembers(UIPanelContents& contents, UIPanel* panel);
  void LayOutGrids(const UIPanelContents& contents);
  void CollectWidgets(const UIPanelContents& contents, int panelDepth, float alpha) const;
  Vector2 ToCanvas(const Press& press, Vector2 screenPoint) const;

  Vector2 screenSize_{1280.0f, 720.0f};
  std::vector<UIPanel*> panels_;
  std::vector<UICamera*> cameras_;
  UIPanelContents root_;
  std::map<int, Press> presses_;
  Ref<UIInput> selectedInput_;
  mutable std::vector<UIDrawItem> drawList_;
  mutable bool drawListStale_ = false;
  std::vector<UIPanelMember*> moved_;
  // Members can only have come under another panel when a parent chain, a
  // member list or the panels changed: while neither clock has moved since
  // the last reconciling, it would find nothing.
  bool reconciled_ = false;
  uint64_t reconciledHierarchy_ = 0;
  uint64_t reconciledMembers_ = 0;
};

}  // namespace engine
