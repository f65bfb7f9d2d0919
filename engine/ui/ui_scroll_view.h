// UIScrollView: a scroll area that moves its content along one axis. The content
// (an object under the scroll view, its first child unless set) is placed by the
// scroll offset: 0 shows its start, MaxOffset() = content length - view length
// its end. Horizontal content moves left as the offset grows; vertical content
// moves up (rows are laid out downwards). The offset is read back from the
// content's position, so moving the content directly is fine too.
//
// CenterOn(item) scrolls so that the item sits at the view's anchor (the scroll
// view's own position), as far as the ends allow. A finger dragging over items
// inside the area scrolls it (see UISystem).
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

class GameObject;
class Transform;

class UIScrollView : public Component {
 public:
  enum class Axis { Horizontal, Vertical };

  Axis GetAxis() const { return axis_; }
  void SetAxis(Axis axis) { axis_ = axis; }
  // The scrolled object; nullptr until set and without children.
  GameObject* Content() const;
  void SetContent(GameObject* content) { content_ = content; }

  float ViewLength() const { return viewLength_; }
  void SetViewLength(float length);
  float ContentLength() const { return contentLength_; }
  // A content shorter than the view does not scroll.
  void SetContentLength(float length);
  float MaxOffset() const;

  float Offset() const;
  // Clamped to 0..MaxOffset().
  void SetOffset(float offset);
  // 0..1 over 0..MaxOffset() (0 when nothing scrolls).
  float ScrollValue() const;
  void SetScrollValue(float value);
  // Follows a finger that moved by `canvasDelta`.
  void DragBy(float canvasDeltaX, float canvasDeltaY);
  // False (and nothing moves) when the item is not under the content.
  bool CenterOn(const GameObject& item);

 private:
  Axis axis_ = Axis::Horizontal;
  Ref<GameObject> content_;
  float viewLength_ = 0.0f;
  float contentLength_ = 0.0f;
};

}  // namespace engine
