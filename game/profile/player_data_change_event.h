// A change notification of the profile: screens subscribe a handler, the
// profile raises it synchronously after the new value is stored.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace game {

template <typename T>
using PlayerDataChangeHandler = std::function<void(T value)>;

template <typename T>
class PlayerDataChangeEvent {
 public:
  using Handler = PlayerDataChangeHandler<T>;

  // Returns an id for Remove; ids are never reused.
  int Add(Handler handler) {
    const int id = nextId_++;
    handlers_.emplace_back(id, std::move(handler));
    return id;
  }
  void Remove(int id) {
    std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
  }
  void Clear() { handlers_.clear(); }
  bool Empty() const { return handlers_.empty(); }
  size_t Count() const { return handlers_.size(); }

  // Runs a copy of the handler list: a handler may subscribe or unsubscribe
  // (itself included) without disturbing this round.
  void Invoke(T value) const {
    const auto handlers = handlers_;
    for (const auto& [id, handler] : handlers) {
      if (handler) handler(value);
    }
  }

 private:
  std::vector<std::pair<int, Handler>> handlers_;
  int nextId_ = 1;
};

}  // namespace game
