// Ref<T>: a weak handle to a GameObject or a Component. It stores the target's
// ObjectId, never a pointer, so Get() returns nullptr once the target has been
// destroyed (at the end of the frame in which Destroy was called), and copying
// or keeping a Ref never keeps anything alive.
#pragma once

#include <concepts>
#include <cstddef>

#include "engine/core/object.h"

namespace engine {

template <typename T>
class Ref {
 public:
  constexpr Ref() = default;
  constexpr Ref(std::nullptr_t) {}
  Ref(T* target) : id_(target ? static_cast<const Object*>(target)->Id() : ObjectId{}) {}
  template <typename U>
  requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

  // The target, or nullptr when it is gone or the handle is empty.
  T* Get() const { return id_.IsNull() ? nullptr : static_cast<T*>(Object::Resolve(id_)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  ObjectId Id() const { return id_; }
  void Reset() { id_ = {}; }

  // Two handles are equal when they name the same object (a destroyed target
  // still compares equal to another handle to it).
  friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

 private:
  ObjectId id_;
};

}  // namespace engine
