/*
 * Queues messages posted from any thread and hands them to registered handlers on the main thread.
 * Post only appends under the mutex; the world system behind Instance calls Deliver in each frame,
 * which takes the whole queue and then runs the handlers with the mutex released. The
 * registrations have no lock of their own, so the methods that touch them belong to the main
 * thread.
 */
#include "engine/host/host_messages.h"

#include <algorithm>
#include <exception>

#include "engine/core/engine_system.h"
#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/text_bytes.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// A handler's error may repeat the argument it could not read: room for a
// sentence around the quoted part.
constexpr std::size_t kErrorShownLimit = 4 * kShownTextLimit;

// Delivers at every frame, after Update, so a receiver created this frame
// (Awake/OnEnable registered it) already hears messages posted before it.
class WorldHostMessages : public EngineSystem {
 public:
  WorldHostMessages() { World::Instance().AddSystem(this); }
  ~WorldHostMessages() override { World::Instance().RemoveSystem(this); }
  void OnFrame(float /*deltaTime*/) override { messages.Deliver(); }
  void OnWorldReset() override { messages.Clear(); }

  HostMessages messages;
};

}  // namespace

HostMessages& HostMessages::Instance() {
  static WorldHostMessages world;
  return world.messages;
}

HostMessages::RegistrationId HostMessages::Register(GameObject& receiver, std::string method,
                                                    Handler handler) {
  if (method.empty()) throw EngineError("a host message receiver needs a method name");
  if (!handler) throw EngineError("host message receiver for '" + method + "' has no handler");
  // Ids count up and are not reused, so an outdated id cannot remove a later registration.
  RegistrationId id = nextId_++;
  registrations_.push_back({id, Ref<GameObject>(&receiver), std::move(method), std::move(handler)});
  return id;
}

void HostMessages::Unregister(RegistrationId id) {
  // An id that is unknown or already removed matches nothing and changes nothing.
  std::erase_if(registrations_, [id](const Registration& r) { return r.id == id; });
}

void HostMessages::UnregisterAll(const GameObject& receiver) {
  const ObjectId target = receiver.Id();
  std::erase_if(registrations_, [target](const Registration& r) { return r.receiver.Id() == target; });
}

bool HostMessages::HasReceiver(std::string_view method) const {
  // A destroyed receiver can stay listed until the next delivery, so the name alone is not enough.
  return std::any_of(registrations_.begin(), registrations_.end(),
                     [method](const Registration& r) { return r.method == method && r.receiver; });
}

void HostMessages::Post(std::string method, std::string argument) {
  std::lock_guard lock(queueMutex_);
  queue_.push_back({std::move(method), std::move(argument)});
}

std::size_t HostMessages::PendingCount() const {
  std::lock_guard lock(queueMutex_);
  return queue_.size();
}

std::size_t HostMessages::Deliver() {
  // Most frames bring no message, and a deque allocates as it is made.
  if (PendingCount() == 0) return 0;
  std::deque<Message> batch;
  {
    std::lock_guard lock(queueMutex_);
    // Handlers must run outside the lock: std::mutex is not recursive, and a handler that posts
    // would otherwise block on its own thread.
    batch.swap(queue_);
  }
  if (batch.empty()) return 0;
  DropDeadReceivers();
  for (const Message& message : batch) {
    // Handlers may register or unregister; deliver to the receivers of this moment.
    std::vector<std::pair<Ref<GameObject>, Handler>> receivers;
    // The handlers are copied because a change to registrations_ during a call would invalidate
    // this loop and could free the function being run. A handler unregistered by an earlier one
    // for the same message is therefore still called this time.
    for (const Registration& r : registrations_) {
      if (r.method == message.method) receivers.emplace_back(r.receiver, r.handler);
    }
    if (receivers.empty()) {
      Log("host message {}: no receiver", EscapeForDisplay(message.method, kShownTextLimit));
      continue;
    }
    for (auto& [receiver, handler] : receivers) {
      GameObject* object = receiver.Get();
      // Tested right before each call, since an earlier handler of this batch may have destroyed
      // the object.
      if (object == nullptr || object->IsDestroying()) continue;
      try {
        handler(message.argument);
      } catch (const std::exception& error) {
        Log("host message {}({}) to {}: {}", EscapeForDisplay(message.method, kShownTextLimit),
            QuoteForDisplay(message.argument), object->Name(),
            EscapeForDisplay(error.what(), kErrorShownLimit));
      }
    }
  }
  // Messages that found no receiver are counted too; they have left the queue and are not tried
  // again.
  return batch.size();
}

std::vector<std::pair<std::string, std::string>> HostMessages::TakePending() {
  std::deque<Message> batch;
  {
    std::lock_guard lock(queueMutex_);
    batch.swap(queue_);
  }
  std::vector<std::pair<std::string, std::string>> pending;
  pending.reserve(batch.size());
  for (Message& message : batch) pending.emplace_back(std::move(message.method), std::move(message.argument));
  return pending;
}

void HostMessages::Clear() {
  registrations_.clear();
  // The mutex guards only the queue, which other threads may be filling; the registrations above
  // need no lock.
  std::lock_guard lock(queueMutex_);
  queue_.clear();
}

void HostMessages::DropDeadReceivers() {
  std::erase_if(registrations_, [](const Registration& r) { return !r.receiver; });
}

}  // namespace engine
