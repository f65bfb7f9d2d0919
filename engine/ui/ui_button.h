// UIButton: a clickable UI item. A click (press and release over it, or Click()
// from key navigation) runs, in this order, the plain callbacks, the callbacks
// that take the item, and the message to the message target. onPress (from
// UIEventReceiver) serves held buttons. A button that is not enabled still covers
// what lies below it but does not react.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/ui_event_receiver.h"

namespace engine {

class GameObject;

class UIButton : public UIEventReceiver {
 public:
  std::vector<std::function<void()>> onClick;
  std::vector<std::function<void(GameObject* item)>> onClickWithItem;
  // Sent as SendUIMessage(messageTarget, messageName, this button's object) when
  // both are set.
  Ref<GameObject> messageTarget;
  std::string messageName;

  bool IsEnabled() const { return isEnabled_; }
  void SetIsEnabled(bool enabled) { isEnabled_ = enabled; }
  bool ReactsToPress() const override { return isEnabled_ && IsActiveAndEnabled(); }

  // Runs the click callbacks; false (and nothing runs) when it does not react now.
  bool Click();

 protected:
  void OnUIClick() override { Click(); }

 private:
  bool isEnabled_ = true;
};

}  // namespace engine
