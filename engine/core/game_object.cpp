/*
 * Builds, finds, switches on and off and marks for destruction the objects of the scene tree; the
 * object list, the destruction queue and the sequences live in the World's state. Awake and enable
 * notices start from two places: AttachComponent, for a component added to an active object, and
 * RefreshActiveInHierarchy, when an object's effective activity flips. The two share the awoken_
 * and enabledNotified_ flags, so what one has done the other does not repeat. Callbacks may
 * re-enter these methods, so state is set before a callback and read again after it.
 */
#include "engine/core/game_object.h"

#include <limits>
#include <typeindex>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/core/world_state.h"

namespace engine {
namespace {

WorldState& State() {
  return World::Instance().State();
}
}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
  // Components go first, while their object is still whole.
  while (!components_.empty()) components_.pop_back();
}

// A child made under a parent that is being destroyed is marked too but not queued, since it goes
// with the parent; a later Destroy on it returns early.
GameObject* GameObject::Create(std::string name, GameObject* parent) {
  auto* object = new GameObject(std::move(name));
  WorldState& state = State();
  state.AddObject(object);
  if (parent) {
    object->transform_.SetParent(&parent->transform_, false);
    if (parent->destroying_) object->destroying_ = true;
  }
  return object;
}

// Marking covers the whole subtree, so destroying a child after its parent queues nothing more. In
// the other order both end up in the queue.
void GameObject::Destroy(GameObject* object) {
  if (!object || object->destroying_) return;
  object->MarkDestroying();
  object->QueueDestruction();
}

void GameObject::QueueDestruction() {
  State().destroyObjects.push_back(this);
}

// The flag sits on whichever object is the root now. IsKeptAcrossLoads asks the current root, so
// moving an object under another root can change its answer.
void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  object->transform_.Root().owner_->kept_ = true;
}

bool GameObject::IsKeptAcrossLoads() const {
  const Transform* root = &transform_;
  while (root->Parent()) root = root->Parent();
  return root->owner_->kept_;
}

const std::vector<GameObject*>& GameObject::AllObjects() {
  return State().objects;
}

// "/a/b/c" gives rootsOnly, first "a" and rest "b/c". Without the leading slash, "a" may match at
// any depth. A match whose child path is missing or inactive does not end the search; the next
// object named "a" is tried.
GameObject* GameObject::Find(std::string_view nameOrPath) {
  const bool rootsOnly = nameOrPath.starts_with('/');
  if (rootsOnly) nameOrPath.remove_prefix(1);
  const size_t slash = nameOrPath.find('/');
  const std::string_view first = nameOrPath.substr(0, slash);
  const std::string_view rest =
      slash == std::string_view::npos ? std::string_view() : nameOrPath.substr(slash + 1);
  for (GameObject* object : AllObjects()) {
    if (!object || !object->activeInHierarchy_ || object->name_ != first) continue;
    if (rootsOnly && object->transform_.Parent()) continue;
    if (rest.empty()) return object;
    if (GameObject* child = object->FindChild(rest); child && child->activeInHierarchy_) return child;
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (GameObject* object : AllObjects()) {
    if (object && object->activeInHierarchy_ && object->tag_ == tag) return object;
  }
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> found;
  for (GameObject* object : AllObjects()) {
    if (object && object->activeInHierarchy_ && object->tag_ == tag) found.push_back(object);
  }
  return found;
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    throw EngineError(fmt::format("SetLayer on \"{}\": layer {} is outside 0..31", name_, layer));
  }
  if (layer_ == layer) return;
  layer_ = layer;
  ++layerChanges_;
}

// An invalid layer throws at the top object, before any layer has changed.
void GameObject::SetLayerRecursively(int layer) {
  SetLayer(layer);
  for (Transform* child : transform_.Children()) child->owner_->SetLayerRecursively(layer);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy();
}

// Works out activity from the object's own flag, construction and the parent's state, and stops
// when nothing changed, which also spares the subtree below.
void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = transform_.Parent();
  const bool now = activeSelf_ && !constructing_ && (!parent || parent->owner_->activeInHierarchy_);
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  WorldState& state = State();
  // Index loops: callbacks may add components or change activity again.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* component = components_[i].get();
    if (component->destroying_) continue;
    if (now) {
      // A callback flipped the activity back; the nested call has already dealt with the
      // components, so this pass must not go on.
      if (!activeInHierarchy_) break;
      if (!component->awoken_) {
        component->awoken_ = true;
        Guarded("Awake", component, [component] { component->Awake(); });
      }
      // Awake may have deactivated the object, disabled or destroyed the component, or already led
      // to its enable notice, so everything is tested afresh.
      if (activeInHierarchy_ && component->enabled_ && !component->enabledNotified_ &&
          !component->destroying_) {
        component->NotifyEnabled();
      }
    } else {
      if (activeInHierarchy_) break;
      // Sequences stop with their object's activity; invokes keep going.
      state.sequences.Stop(*component, {}, false, true);
      if (component->enabledNotified_) component->NotifyDisabled();
    }
  }
  // Each child recomputes from the parent's present flag, so this stays right even after a nested
  // flip.
  for (size_t i = 0; i < transform_.children_.size(); ++i) {
    transform_.children_[i]->owner_->RefreshActiveInHierarchy();
  }
}

GameObject* GameObject::Parent() const {
  const Transform* parent = transform_.Parent();
  return parent ? parent->owner_ : nullptr;
}

GameObject* GameObject::FindChild(std::string_view path) const {
  Transform* found = transform_.Find(path);
  return found ? found->owner_ : nullptr;
}

uint16_t GameObject::TypeNumber(const std::type_info& type) {
  // Looked up only, never walked: its order does not matter.
  static std::unordered_map<std::type_index, uint16_t> numbers;
  // The size is read before the insertion: the first type gets 0, the second 1. Dense numbers keep
  // the isType_ tables they index short.
  const auto [at, added] = numbers.try_emplace(type, static_cast<uint16_t>(numbers.size()));
  if (added && numbers.size() > std::numeric_limits<uint16_t>::max())
    throw EngineError("more component types than the look-ups can number");
  return at->second;
}

void GameObject::AttachComponent(std::unique_ptr<Component> owned, uint8_t dispatchMask,
                                 uint16_t typeNumber) {
  Component* component = owned.get();
  component->gameObject_ = this;
  component->dispatchMask_ = dispatchMask;
  component->typeNumber_ = typeNumber;
  components_.push_back(std::move(owned));
  WorldState& state = State();
  state.Enlist(component);
  if (destroying_) {
    // It goes with its object at the end of the frame, never having run.
    component->destroying_ = true;
    return;
  }
  // awoken_ stays false here, so RefreshActiveInHierarchy runs Awake when the object first becomes
  // active.
  if (!activeInHierarchy_) return;
  component->awoken_ = true;
  Guarded("Awake", component, [component] { component->Awake(); });
  if (activeInHierarchy_ && component->enabled_ && !component->enabledNotified_ && !component->destroying_) {
    component->NotifyEnabled();
  }
}

void GameObject::ThrowMissing(const char* typeName, const GameObject& object) {
  throw CastError(fmt::format("\"{}\" has no component {}", object.Name(), ReadableTypeName(typeName)));
}

void GameObject::BeginConstruction() {
  constructing_ = true;
  RefreshActiveInHierarchy();
}

// The flag is cleared before parenting, as activity stays false while it is set. The last refresh
// activates an object without a parent and returns at once if activity is already up to date.
void GameObject::EndConstruction(Transform* parent) {
  constructing_ = false;
  if (parent) {
    transform_.SetParent(parent, false);
  }
  RefreshActiveInHierarchy();
}

// Only sets flags and runs no callbacks; from here on the component look-ups skip these
// components, though the memory lives on.
void GameObject::MarkDestroying() {
  destroying_ = true;
  for (const auto& component : components_) {
    component->destroying_ = true;
    component->ticking_ = false;
  }
  for (Transform* child : transform_.children_) child->owner_->MarkDestroying();
}

}  // namespace engine
