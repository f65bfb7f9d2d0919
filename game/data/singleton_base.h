// A lazily built plain singleton: the first call of Instance makes the one T
// (default constructed); it lives until the process ends.
#pragma once

#include <memory>

namespace game {

template <typename T>
class SingletonBase {
 public:
  static T& Instance() {
    if (!instance) instance.reset(new T());
    return *instance;
  }
  // Whether Instance has made the one T yet.
  static bool HasInstance() { return instance != nullptr; }

 protected:
  SingletonBase() = default;
  ~SingletonBase() = default;
  SingletonBase(const SingletonBase&) = delete;
  SingletonBase& operator=(const SingletonBase&) = delete;

  static inline std::unique_ptr<T> instance;
};

}  // namespace game
