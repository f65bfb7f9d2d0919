// The one instance of a design table: built at the first call of Get (which
// reads the table), left unset when building throws so the next call tries
// again, and kept until the process ends.
#pragma once

#include <memory>

namespace game {

namespace detail {
void RememberTableReset(void (*reset)());
}  // namespace detail

template <typename T>
class TableInstance {
 public:
  static T& Get() {
    if (!instance) {
      auto made = std::make_unique<T>();
      if (!registered) {
        detail::RememberTableReset(&Reset);
        registered = true;
      }
      instance = std::move(made);
    }
    return *instance;
  }
  static bool IsSet() { return instance != nullptr; }
  static void Reset() { instance.reset(); }

 private:
  static inline std::unique_ptr<T> instance;
  static inline bool registered = false;
};

namespace testing {
// Drops every table instance built so far, so the next access reads the files
// again (tests that switch the assets folder).
void ResetTableInstances();
}  // namespace testing

}  // namespace game
