// Messages from the host: a method name and one text argument. The host may post
// from any thread; delivery happens on the main thread at the next frame (or when
// Deliver is called), in posting order, to every receiver registered for that
// method, in registration order.
//
// A message only ever reaches a handler that the game registered under that exact
// method name: its text is handed over as data and never names a file, a command
// or a function to look up. A receiver is held weakly, so a destroyed object's
// handlers are skipped (and dropped). A handler that throws is logged and the
// other receivers and messages still get theirs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

class GameObject;

class HostMessages {
 public:
  using Handler = std::function<void(const std::string& argument)>;
  // Names one registration; 0 is never handed out.
  using RegistrationId = std::uint64_t;

  // The process-wide queue; it delivers at every frame and starts over with the world.
  static HostMessages& Instance();

  HostMessages() = default;
  HostMessages(const HostMessages&) = delete;
  HostMessages& operator=(const HostMessages&) = delete;

  // Main thread. `method` must be non-empty (EngineError otherwise).
  RegistrationId Register(GameObject& receiver, std::string method, Handler handler);
  void Unregister(RegistrationId id);
  // Every registration of this receiver.
  void UnregisterAll(const GameObject& receiver);
  bool HasReceiver(std::string_view method) const;

  // Any thread.
  void Post(std::string method, std::string argument);
  std::size_t PendingCount() const;

  // Main thread: hands every message posted so far to its receivers; messages
  // posted by a handler wait for the next delivery. Returns the number of
  // messages delivered.
  std::size_t Deliver();

  // Main thread: removes the messages posted and not yet delivered and hands
  // them back as (method, argument), oldest first, for a caller that empties
  // the world and posts them again to the receivers of the new one.
  std::vector<std::pair<std::string, std::string>> TakePending();

  // Drops every registration and every pending message.
  void Clear();

 private:
  struct Registration {
    RegistrationId id;
    Ref<GameObject> receiver;
    std::string method;
    Handler handler;
  };
  struct Message {
    std::string method;
    std::string argument;
  };

  void DropDeadReceivers();

  std::vector<Registration> registrations_;
  RegistrationId nextId_ = 1;
  mutable std::mutex queueMutex_;
  std::deque<Message> queue_;
};

}  // namespace engine
