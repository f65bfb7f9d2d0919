/*
 * Routes presses to receivers, feeds typed text to the selected field, keeps panel memberships
 * current and builds the sorted draw list. PressDown finds an object by Raycast and stores the
 * press by finger id; PressMove follows it until PressUp or PressCancel removes it. OnFrame
 * handles input, then OnLateFrame corrects memberships, lays out dirty grids and marks the draw
 * list stale for DrawList to rebuild. Raycasts, layout and drawing visit the member lists of the
 * root and the registered panels.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/ui_box_collider.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_event_receiver.h"
#include "engine/ui/ui_grid.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_widget.h"

namespace engine {
namespace {

// Sibling indices from the root down: comparing two of these orders objects
// as a depth-first walk of the tree meets them (a parent before its children).
std::vector<int> HierarchyPath(const Transform& transform) {
  std::vector<int> path;
  for (const Transform* at = &transform; at != nullptr; at = at->Parent()) {
    // A root has no sibling index here, so its object id index takes that place. Vectors compare
    // element by element once the root is first: {3, 0} comes before {3, 0, 2}, and that before
    // {3, 1}.
    path.push_back(at->Parent() != nullptr ? at->SiblingIndex()
                                           : static_cast<int>(at->GetGameObject().Id().index));
  }
  std::reverse(path.begin(), path.end());
  return path;
}

std::vector<UIEventReceiver*> ReceiversOf(const GameObject& object) {
  return object.GetComponents<UIEventReceiver>();
}

// A collider that may take presses: the lists hold only active and enabled
// members, but a callback earlier in the same press may have changed that.
bool CanBeHit(const UIBoxCollider& collider) {
  return collider.IsActiveAndEnabled() && !collider.IsDestroying();
}

}  // namespace

UISystem& UISystem::Instance() {
  static UISystem system;
  return system;
}

UISystem::UISystem() {
  World::Instance().AddSystem(this);
}

UISystem::~UISystem() {
  World::Instance().RemoveSystem(this);
}

void UISystem::SetScreenSize(Vector2 size) {
  screenSize_ = {std::max(size.x, 1.0f), std::max(size.y, 1.0f)};
}

std::optional<UIHit> UISystem::Raycast(Vector2 screenPoint) const {
  // Sorts a copy, which leaves the registration order alone; cameras of equal depth are tried in
  // that order.
  std::vector<UICamera*> cameras = cameras_;
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const UICamera* a, const UICamera* b) { return a->Depth() > b->Depth(); });
  for (UICamera* camera : cameras) {
    const int mask = camera->EventMask();
    if (mask == 0) continue;
    const Vector2 point = camera->ScreenToCanvas(screenPoint);
    UIBoxCollider* best = nullptr;
    int bestPanelDepth = 0;
    int bestDepth = 0;
    // Ranks by panel depth first and widget depth second: a collider at depth 1 in a panel at 5
    // beats one at depth 99 in a panel at 2.
    auto consider = [&](const UIPanelContents& contents, int panelDepth) {
      for (UIPanelMember* member : contents.Of(UIMemberKind::Collider)) {
        // The cast is unchecked and Add files members by Kind() alone, so a class that gives
        // Collider as its kind must be a UIBoxCollider.
        auto* collider = static_cast<UIBoxCollider*>(member);
        if (!CanBeHit(*collider)) continue;
        if (!LayerMask::Contains(mask, collider->GetGameObject()->Layer())) continue;
        if (!collider->WorldRect().Contains(point)) continue;
        const int depth = collider->WidgetDepth();
        bool better = best == nullptr || panelDepth > bestPanelDepth ||
                      (panelDepth == bestPanelDepth && depth > bestDepth);
        // On a full tie the object later in the tree wins. Paths are built only here because each
        // one walks up to the root and allocates.
        if (!better && panelDepth == bestPanelDepth && depth == bestDepth) {
          better = HierarchyPath(collider->GetTransform()) > HierarchyPath(best->GetTransform());
        }
        if (better) {
          best = collider;
          bestPanelDepth = panelDepth;
          bestDepth = depth;
        }
      }
    };
    // The root counts as panel depth 0, so panels with a negative depth lie below it.
    consider(root_, 0);
    for (const UIPanel* panel : panels_) consider(panel->Contents(), panel->Depth());
    // The first camera with a hit ends the search, so no depth seen through a later camera can
    // outrank it.
    if (best != nullptr) return UIHit{best, camera, point};
  }
  return std::nullopt;
}

bool UISystem::PressDown(int fingerId, Vector2 screenPoint) {
  // Ends an earlier press of this finger first, so its receivers get their release before the
  // entry is replaced.
  if (presses_.count(fingerId) != 0) PressCancel(fingerId);
  std::optional<UIHit> hit = Raycast(screenPoint);
  if (!hit) {
    Select(nullptr);
    return false;
  }
  GameObject& object = *hit->collider->GetGameObject();
  const std::vector<UIEventReceiver*> receivers = ReceiversOf(object);
  bool reacted = false;
  bool wantsDrag = false;
  // Asked before any press callback runs, so the answers describe the receivers as the finger
  // found them.
  for (UIEventReceiver* receiver : receivers) {
    reacted = receiver->ReactsToPress() || reacted;
    wantsDrag = receiver->WantsDrag() || wantsDrag;
  }
  // Pressing a different object deselects the field, while pressing the field itself keeps it
  // selected.
  if (UIInput* selected = SelectedInput(); selected != nullptr && selected->GetGameObject() != &object) {
    Select(nullptr);
  }
  Press press;
  press.object = &object;
  press.camera = hit->camera;
  // The start stays in screen units for the drag threshold; lastCanvas is in canvas units for
  // scroll steps.
  press.startScreen = screenPoint;
  press.lastCanvas = hit->canvasPoint;
  // When a receiver wants drags, as a slider does, no scroll view is stored, and the press cannot
  // turn into scrolling.
  if (!wantsDrag) press.scrollView = object.GetComponentInParent<UIScrollView>();
  // Stored before the callbacks, so PressedObject already answers for this finger inside them.
  presses_[fingerId] = press;
  for (UIEventReceiver* receiver : receivers) receiver->HandlePress(true, hit->canvasPoint);
  return reacted;
}

void UISystem::PressMove(int fingerId, Vector2 screenPoint) {
  auto found = presses_.find(fingerId);
  if (found == presses_.end()) return;
  Press& press = found->second;
  GameObject* object = press.object.Get();
  const Vector2 canvas = ToCanvas(press, screenPoint);
  const Vector2 delta = canvas - press.lastCanvas;
  // Updated below the threshold too, so scrolling starts with the latest step and does not jump by
  // the distance already covered.
  press.lastCanvas = canvas;
  UIScrollView* scrollView = press.scrollView.Get();
  if (!press.dragging && scrollView != nullptr &&
      Vector2::Distance(screenPoint, press.startScreen) > kDragThreshold) {
    // The finger is scrolling the list, not pressing the item under it.
    press.dragging = true;
    if (object != nullptr) {
      for (UIEventReceiver* receiver : ReceiversOf(*object)) receiver->HandlePress(false, canvas);
    }
  }
  // Once scrolling, the press stays a scroll until it ends, even if the finger comes back to its
  // start or the scroll view goes away.
  if (press.dragging) {
    if (scrollView != nullptr) scrollView->DragBy(delta.x, delta.y);
    return;
  }
  if (object != nullptr) {
    for (UIEventReceiver* receiver : ReceiversOf(*object)) receiver->HandleDrag(canvas);
  }
}

bool UISystem::PressUp(int fingerId, Vector2 screenPoint) {
  auto found = presses_.find(fingerId);
  if (found == presses_.end()) return false;
  // Copied and erased before the callbacks, so a handler that taps with the same finger id starts
  // a new press instead of cancelling this one.
  const Press press = found->second;
  presses_.erase(found);
  GameObject* object = press.object.Get();
  if (object == nullptr) return false;
  const Vector2 canvas = ToCanvas(press, screenPoint);
  // The release comes before the click and is sent even when the finger has slid off the object.
  for (UIEventReceiver* receiver : ReceiversOf(*object)) receiver->HandlePress(false, canvas);
  if (press.dragging) return false;
  // A click needs the finger to end on the object it pressed: down on one button and up on another
  // clicks neither. The raycast follows the release callbacks, so it sees what they hid or moved.
  std::optional<UIHit> hit = Raycast(screenPoint);
  if (!hit || hit->collider->GetGameObject() != object) return false;
  bool clicked = false;
  // Fetched again because the release callbacks may have changed the object's receivers.
  for (UIEventReceiver* receiver : ReceiversOf(*object)) {
    if (!receiver->ReactsToPress()) continue;
    clicked = true;
    receiver->HandleClick();
  }
  return clicked;
}

void UISystem::PressCancel(int fingerId) {
  auto found = presses_.find(fingerId);
  if (found == presses_.end()) return;
  const Press press = found->second;
  presses_.erase(found);
  // A cancel brings no point of its own, so the release carries the last known one, and no click
  // follows.
  if (GameObject* object = press.object.Get()) {
    for (UIEventReceiver* receiver : ReceiversOf(*object)) receiver->HandlePress(false, press.lastCanvas);
  }
}

GameObject* UISystem::PressedObject(int fingerId) const {
  auto found = presses_.find(fingerId);
  return found != presses_.end() ? found->second.object.Get() : nullptr;
}

UIInput* UISystem::SelectedInput() const {
  return selectedInput_.Get();
}

void UISystem::Select(UIInput* input) {
  selectedInput_ = input;
}

void UISystem::OnFrame(float /*deltaTime*/) {
  // Touches go first, so a field deselected by a press this frame does not take this frame's text.
  RouteTouches();
  FeedSelectedInput();
}

void UISystem::OnLateFrame() {
  // Memberships are checked again only when the tree or some member list has changed since the
  // last pass; otherwise the frame skips the parent walks.
  const bool unchanged = reconciled_ && reconciledHierarchy_ == Transform::HierarchyClock() &&
                         reconciledMembers_ == UIPanelContents::Changes();
  if (!unchanged) {
    moved_.clear();
    ReconcileMembers(root_, nullptr);
    for (UIPanel* panel : panels_) ReconcileMembers(panel->contents_, panel);
    // Runs after the collecting loops because RefreshPanel edits the very lists they iterate.
    for (UIPanelMember* member : moved_) member->RefreshPanel();
    reconciled_ = true;
    reconciledHierarchy_ = Transform::HierarchyClock();
    // Read after the refreshes, whose own leaving and joining raises the counter; an earlier
    // reading would cause another pass next frame.
    reconciledMembers_ = UIPanelContents::Changes();
  }

  LayOutGrids(root_);
  for (const UIPanel* panel : panels_) LayOutGrids(panel->Contents());
  // The list holds copies of rects and colours, so the first request after each late frame
  // rebuilds it and later ones reuse it.
  drawListStale_ = true;
}

const std::vector<UIDrawItem>& UISystem::DrawList() const {
  if (!drawListStale_) return drawList_;
  drawListStale_ = false;
  drawList_.clear();
  CollectWidgets(root_, 0, 1.0f);
  for (const UIPanel* panel : panels_) {
    CollectWidgets(panel->Contents(), panel->Depth(), panel->FinalAlpha());
  }
  // Lower depths come first, so higher ones are drawn over them. The sort is stable: equal depths
  // keep the root's widgets first, then the panels in registration order, with members in the
  // order they joined.
  std::stable_sort(drawList_.begin(), drawList_.end(), [](const UIDrawItem& a, const UIDrawItem& b) {
    return a.panelDepth != b.panelDepth ? a.panelDepth < b.panelDepth : a.depth < b.depth;
  });
  return drawList_;
}

void UISystem::OnWorldReset() {
  panels_.clear();
  cameras_.clear();
  root_.Clear();
  presses_.clear();
  selectedInput_.Reset();
  drawList_.clear();
  // The emptied list is already right for an empty world; the next late frame marks it stale
  // again.
  drawListStale_ = false;
  moved_.clear();
  // Forces a full check at the next late frame, whatever the two counters say.
  reconciled_ = false;
}

void UISystem::AddPanel(UIPanel& panel) {
  // A new panel may stand above members that joined the root, so the counter is raised to have
  // them checked.
  UIPanelContents::NoteChange();
  if (std::find(panels_.begin(), panels_.end(), &panel) == panels_.end()) panels_.push_back(&panel);
}

void UISystem::RemovePanel(UIPanel& panel) {
  UIPanelContents::NoteChange();
  std::erase(panels_, &panel);
}

void UISystem::AddCamera(UICamera& camera) {
  if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}

void UISystem::RemoveCamera(UICamera& camera) {
  std::erase(cameras_, &camera);
}

void UISystem::RouteTouches() {
  for (const Touch& touch : Input::Touches()) {
    switch (touch.phase) {
      case TouchPhase::Began:
        PressDown(touch.fingerId, touch.position);
        break;
      case TouchPhase::Moved:
        PressMove(touch.fingerId, touch.position);
        break;
      case TouchPhase::Ended:
        PressUp(touch.fingerId, touch.position);
        break;
      case TouchPhase::Canceled:
        PressCancel(touch.fingerId);
        break;
      case TouchPhase::Stationary:
        break;
    }
  }
}

void UISystem::FeedSelectedInput() {
  UIInput* input = SelectedInput();
  if (input == nullptr) return;
  // A field disabled while selected loses its selection, so it does not resume taking text when it
  // is enabled again.
  if (!input->IsActiveAndEnabled()) {
    Select(nullptr);
    return;
  }
  const std::string& typed = Input::InputString();
  if (!typed.empty()) input->Type(typed);
}

void UISystem::ReconcileMembers(UIPanelContents& contents, UIPanel* panel) {
  for (const auto& list : contents.members) {
    for (UIPanelMember* member : list) {
      // Inside a panel, being anywhere below it is enough, so a nearer nested panel goes
      // unnoticed. At the root, finding any panel above means the member must move.
      const bool misplaced = panel != nullptr ? !member->GetTransform().IsChildOf(panel->GetTransform())
                                              : member->GetComponentInParent<UIPanel>() != nullptr;
      if (misplaced) moved_.push_back(member);
    }
  }
}

void UISystem::LayOutGrids(const UIPanelContents& contents) {
  for (UIPanelMember* member : contents.Of(UIMemberKind::Grid)) {
    auto* grid = static_cast<UIGrid*>(member);
    if (grid->IsDirty()) grid->Reposition();
  }
}

void UISystem::CollectWidgets(const UIPanelContents& contents, int panelDepth, float alpha) const {
  for (UIPanelMember* member : contents.Of(UIMemberKind::Widget)) {
    auto* widget = static_cast<UIWidget*>(member);
    Color color = widget->GetColor();
    // Changes the local copy only: a widget alpha of 0.8 under a final panel alpha of 0.5 is drawn
    // at 0.4, and the widget keeps 0.8.
    color.a *= alpha;
    drawList_.push_back({widget, panelDepth, widget->Depth(), widget->WorldRect(), color});
  }
}

Vector2 UISystem::ToCanvas(const Press& press, Vector2 screenPoint) const {
  if (const UICamera* camera = press.camera.Get()) return camera->ScreenToCanvas(screenPoint);
  // Without the press's camera, one pixel counts as one unit from the screen's centre: (500, 300)
  // on an 800 by 400 screen becomes (100, 100).
  return screenPoint - screenSize_ * 0.5f;
}

}  // namespace engine
