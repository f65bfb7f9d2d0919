// UIMessageReceiver: named handlers on an object that buttons (and other UI
// code) can send a message to: the "message target" of a button. A message only
// ever runs a handler registered under its exact name.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace engine {

class GameObject;

class UIMessageReceiver : public Component {
 public:
  using Handler = std::function<void(GameObject* item)>;

  // Replaces an earlier handler of that name.
  void On(std::string message, Handler handler);
  void Remove(std::string_view message);
  // Runs the handler; false when it has none of that name or is not active and enabled.
  bool Receive(std::string_view message, GameObject* item);

 private:
  std::map<std::string, Handler, std::less<>> handlers_;
};

// Sends to every UIMessageReceiver on `target`; false (and a log line) when none
// of them handles it.
bool SendUIMessage(GameObject& target, std::string_view message, GameObject* item);

}  // namespace engine
