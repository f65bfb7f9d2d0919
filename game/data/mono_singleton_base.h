// A singleton for components that live on scene objects: Instance uses the
// component already in the loaded scenes, or makes a new object named
// "(Singleton)<TypeName>" carrying one. The handle is weak, so once that
// object is destroyed the next call finds or makes another.
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

template <typename T>
class MonoSingletonBase : public engine::Component {
 public:
  static T* Instance() {
    if (T* live = instance.Get()) return live;
    T* found = engine::GameObject::FindObjectOfType<T>();
    if (!found) found = engine::GameObject::Create(ObjectName())->template AddComponent<T>();
    instance = found;
    return found;
  }

  // "(Singleton)" and the class name without its namespace.
  static std::string ObjectName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : typeid(T).name();
    if (const size_t colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return "(Singleton)" + name;
  }

 protected:
  static inline engine::Ref<T> instance;
};

}  // namespace game
