/*
 * Looks handlers up by exact name and runs them with the item they were sent. SendUIMessage offers
 * one message to each receiver on an object and logs when none of them took it.
 */
#include "engine/ui/ui_message_receiver.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

void UIMessageReceiver::On(std::string message, Handler handler) {
  handlers_.insert_or_assign(std::move(message), std::move(handler));
}

void UIMessageReceiver::Remove(std::string_view message) {
  auto found = handlers_.find(message);
  if (found != handlers_.end()) handlers_.erase(found);
}

bool UIMessageReceiver::Receive(std::string_view message, GameObject* item) {
  if (!IsActiveAndEnabled()) return false;
  auto found = handlers_.find(message);
  if (found == handlers_.end() || !found->second) return false;
  Handler handler = found->second;  // the handler may replace itself
  handler(item);
  return true;
}

bool SendUIMessage(GameObject& target, std::string_view message, GameObject* item) {
  bool handled = false;
  for (UIMessageReceiver* receiver : target.GetComponents<UIMessageReceiver>()) {
    // Receive stands to the left of ||, so the remaining receivers still run after an earlier one
    // has handled the message.
    handled = receiver->Receive(message, item) || handled;
  }
  if (!handled) Log("UI message {}: {} has no handler for it", message, target.Name());
  return handled;
}

}  // namespace engine
