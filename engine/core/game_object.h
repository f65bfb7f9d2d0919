// GameObject: a named scene object with a tag, a layer, an active flag, one
// Transform and the components it owns. Objects are created and owned by the
// World; destruction is deferred to the end of the frame and takes the
// children along. An object belongs to the scene that was loaded when it was
// created, unless it (its root) is kept with DontDestroyOnLoad.
//
// Active flags: ActiveSelf is the object's own flag; ActiveInHierarchy is true
// when it and every ancestor are active. Components only get callbacks while
// the object is active in the hierarchy.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/block_heap.h"
#include "engine/core/component.h"
#include "engine/core/errors.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class SpawnPool;

class GameObject : public Object {
 public:
  // Its components in the order they were added; the list's memory comes from
  // the block heap, like the objects'.
  using ComponentList = std::vector<std::unique_ptr<Component>, BlockAllocator<std::unique_ptr<Component>>>;

  // A new active object; with a parent, under it (local values at identity).
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  // Deferred to the end of the frame; children go too. Null is ignored.
  static void Destroy(GameObject* object);
  // Keeps the object's root (and so the object) across scene loads.
  static void DontDestroyOnLoad(GameObject* object);
  // The first active object of that name (or "a/b/c" path from a root; a
  // leading '/' only matches roots) in creation order; nullptr when none.
  static GameObject* Find(std::string_view nameOrPath);
  // Every active object with that tag.
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  static GameObject* FindWithTag(std::string_view tag);
  template <typename T>
  static T* FindObjectOfType(bool includeInactive = false);
  template <typename T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

  ~GameObject() override;

  // ---- identity
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  // 0..31; anything else is an EngineError.
  void SetLayer(int layer);
  void SetLayerRecursively(int layer);
  // Grows with every change of any object's layer: while it stays the same,
  // whatever was derived from layers (physics pair filtering) still holds.
  static uint64_t LayerChanges() { return layerChanges_; }

  // ---- activity
  void SetActive(bool active);
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  // True from Destroy (of it or an ancestor) until it is gone.
  bool IsDestroying() const { return destroying_; }
  bool IsKeptAcrossLoads() const;

  // ---- hierarchy
  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }
  GameObject* Parent() const;
  // A descendant by a path of child names ("a/b"); nullptr when there is none.
  GameObject* FindChild(std::string_view path) const;

  // ---- components
  // The look-ups below skip components that are being destroyed.
  // Constructs T on this object. Awake and OnEnable run now when the object
  // is active in the hierarchy; Start at the beginning of the next frame.
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args);
  template <typename T>
  T* GetComponent() const;
  template <typename T>
  std::vector<T*> GetComponents() const;
  // Itself first, then its descendants depth first.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // Itself first, then its ancestors.
  template <typename T>
  T* GetComponentInParent() const;
  // Like GetComponent, but throws CastError naming the type and the object.
  template <typename T>
  T& RequireComponent() const;
  const ComponentList& Components() const { return components_; }

 private:
  friend class World;
  friend struct WorldState;
  friend class Component;
  friend class Transform;
  friend class Templates;
  friend class SpawnPool;

  explicit GameObject(std::string name);
  void AttachComponent(std::unique_ptr<Component> component, uint8_t dispatchMask, uint16_t typeNumber);
  void RefreshActiveInHierarchy();
  void MarkDestroying();
  // Queues an object already marked as destroying for the end of the frame.
  void QueueDestruction();
  // Template construction: inactive in the hierarchy until the tree is built,
  // then attached to parent (which runs Awake/OnEnable if it is active).
  void BeginConstruction();
  void EndConstruction(Transform* parent);
  static void ThrowMissing(const char* typeName, const GameObject& object);
  static const std::vector<GameObject*>& AllObjects();
  // The number of a component's type among the types attached so far.
  static uint16_t TypeNumber(const std::type_info& type);
  // TypeNumber(typeid(T)), looked up once per class: hashing the type's name
  // on every AddComponent cost more than the rest of attaching it.
  template <typename T>
  static uint16_t TypeNumberOf() {
    static const uint16_t number = TypeNumber(typeid(T));
    return number;
  }
  // dynamic_cast<T*>(component), worked out once per component type and then
  // remembered: the component look-ups ask the same question of the same few
  // dozen types over and over, and a dynamic_cast walks the class tree
  // comparing type names.
  template <typename T>
  static T* CastComponent(Component* component);
  // The first answer for a component's type, remembered for the others.
  template <typename T>
  [[gnu::noinline]] static T* CastFirstOfType(Component* component);
  // By type number: -1 not asked yet, 0 not a T, 1 a T (reached without a
  // virtual base, so a static_cast finds it as dynamic_cast does).
  template <typename T>
  static inline std::vector<int8_t> isType_;

  static inline uint64_t layerChanges_ = 0;

  template <typename T, typename Visit>
  void VisitDescendants(bool includeInactive, Visit&& visit) const;
  // Adds its components that are a T (and not being destroyed) to found.
  template <typename T>
  void AppendComponents(std::vector<T*>& found) const;

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  bool kept_ = false;
  bool doomed_ = false;  // collected by the destruction now running
  bool constructing_ = false;
  SpawnPool* pool_ = nullptr;  // the pool that made it, if any
  int32_t poolEntry_ = -1;
  uint32_t scene_ = 0;  // the scene load it belongs to
  int32_t worldIndex_ = -1;
  Transform transform_{*this};
  ComponentList components_;
};

// ---- which per-frame callbacks a component class overrides

namespace detail {
inline constexpr uint8_t kDispatchFixed = 1;
inline constexpr uint8_t kDispatchUpdate = 2;
inline constexpr uint8_t kDispatchLate = 4;
// Where the override is not accessible from here (a private override) the
// class is listed anyway; the empty base version unlists it on its first call.
template <typename T>
constexpr uint8_t DispatchMask() {
  uint8_t mask = 0;
  if constexpr (requires { &T::FixedUpdate; }) {
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) mask |= kDispatchFixed;
  } else {
    mask |= kDispatchFixed;
  }
  if constexpr (requires { &T::Update; }) {
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= kDispatchUpdate;
  } else {
    mask |= kDispatchUpdate;
  }
  if constexpr (requires { &T::LateUpdate; }) {
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) mask |= kDispatchLate;
  } else {
    mask |= kDispatchLate;
  }
  return mask;
}
}  // namespace detail

// ---- templates

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T* component = owned.get();
  AttachComponent(std::move(owned), detail::DispatchMask<T>(), TypeNumberOf<T>());
  return component;
}

template <typename T>
T* GameObject::CastComponent(Component* component) {
  if constexpr (requires(Component * c) { static_cast<T*>(c); }) {
    const std::vector<int8_t>& isT = isType_<T>;
    const uint16_t number = component->typeNumber_;
    if (number < isT.size() && isT[number] >= 0) return isT[number] ? static_cast<T*>(component) : nullptr;
    return CastFirstOfType<T>(component);
  } else {
    return dynamic_cast<T*>(component);
  }
}

template <typename T>
T* GameObject::CastFirstOfType(Component* component) {
  std::vector<int8_t>& isT = isType_<T>;
  const uint16_t number = component->typeNumber_;
  T* typed = dynamic_cast<T*>(component);
  if (number >= isT.size()) isT.resize(number + 1u, int8_t{-1});
  isT[number] = typed ? 1 : 0;
  return typed;
}

template <typename T>
T* GameObject::GetComponent() const {
  for (const auto& component : components_) {
    if (auto* typed = CastComponent<T>(component.get()); typed && !component->destroying_) return typed;
  }
  return nullptr;
}

template <typename T>
void GameObject::AppendComponents(std::vector<T*>& found) const {
  for (const auto& component : components_) {
    if (auto* typed = CastComponent<T>(component.get()); typed && !component->destroying_)
      found.push_back(typed);
  }
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> found;
  AppendComponents(found);
  return found;
}

template <typename T, typename Visit>
void GameObject::VisitDescendants(bool includeInactive, Visit&& visit) const {
  if (!includeInactive && !activeInHierarchy_) return;
  if (!visit(*this)) return;
  for (Transform* child : transform_.Children()) {
    child->GetGameObject().VisitDescendants<T>(includeInactive, visit);
  }
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  VisitDescendants<T>(includeInactive, [&found](const GameObject& object) {
    if (!found) found = object.GetComponent<T>();
    return found == nullptr;
  });
  return found;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  VisitDescendants<T>(includeInactive, [&found](const GameObject& object) {
    object.AppendComponents(found);
    return true;
  });
  return found;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* at = &transform_; at; at = at->Parent()) {
    if (T* found = at->GetGameObject().GetComponent<T>()) return found;
  }
  return nullptr;
}

template <typename T>
T& GameObject::RequireComponent() const {
  T* found = GetComponent<T>();
  if (!found) ThrowMissing(typeid(T).name(), *this);
  return *found;
}

template <typename T>
T* GameObject::FindObjectOfType(bool includeInactive) {
  for (GameObject* object : AllObjects()) {
    if (!object || (!includeInactive && !object->activeInHierarchy_)) continue;
    if (T* found = object->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <typename T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> found;
  for (GameObject* object : AllObjects()) {
    if (!object || (!includeInactive && !object->activeInHierarchy_)) continue;
    object->AppendComponents(found);
  }
  return found;
}

// ---- Component conveniences that need GameObject

inline Transform& Component::GetTransform() const {
  return gameObject_->GetTransform();
}

template <typename T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}

template <typename T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
