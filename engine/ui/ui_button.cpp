#include "engine/ui/ui_button.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_message_receiver.h"

namespace engine {

bool UIButton::Click() {
  if (!ReactsToPress()) return false;
  // Callbacks may change the lists or hide the button; run what was there at the click.
  const auto plain = onClick;
  const auto withItem = onClickWithItem;
  const Ref<GameObject> target = messageTarget;
  const std::string message = messageName;
  GameObject* item = GetGameObject();
  for (const auto& callback : plain) {
    if (callback) callback();
  }
  for (const auto& callback : withItem) {
    if (callback) callback(item);
  }
  if (GameObject* receiver = target.Get(); receiver != nullptr && !message.empty()) {
    SendUIMessage(*receiver, message, item);
  }
  return true;
}

}  // namespace engine
