// Component: a piece of behaviour attached to one GameObject, which owns it.
//
// Lifecycle, in this order for each component:
//   Awake       once, when added to an object that is active in the hierarchy,
//               or else when the object first becomes active in the hierarchy
//   OnEnable    each time it becomes active and enabled (right after Awake the
//               first time)
//   Start       once, at the beginning of the first frame in which it is
//               active and enabled, before its first FixedUpdate or Update
//   FixedUpdate once per fixed physics step (0.02 s by default)
//   Update      once per frame
//   LateUpdate  once per frame, after every Update, sequence and tween
//   OnDisable   each time it stops being active and enabled (also before
//               OnDestroy)
//   OnDestroy   once, at the end of the frame in which it or its object was
//               destroyed
// plus OnTriggerEnter/OnTriggerExit (sent by the physics system),
// OnApplicationPause and OnApplicationQuit.
// A component added during a frame gets its first Update in the next frame.
// Once Destroy is called (on it or its object) it gets no more per-frame
// calls; OnDisable and then OnDestroy (if it ever had Awake) follow at the end
// of the frame, children's components before their parents'.
// FixedUpdate, Update and LateUpdate are only called
// on components whose class overrides them; overrides must not call the
// (empty) Component versions.
//
// Components are made only through GameObject::AddComponent. Timed sequences
// and invokes are owned by the component and die with it; sequences also stop
// when its object stops being active in the hierarchy (invokes go on).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/sequence.h"

namespace engine {

class Collider;  // defined by the physics layer
class GameObject;
class Transform;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  // ---- lifecycle (see the order above)
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate();
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // ---- the object it belongs to
  GameObject* GetGameObject() const { return gameObject_; }
  Transform& GetTransform() const;
  template <typename T>
  T* GetComponent() const;
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  T* GetComponentInParent() const;

  // ---- enabled state
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and its object active in the hierarchy (and not yet destroyed).
  bool IsActiveAndEnabled() const { return enabledNotified_; }
  // True from Destroy (of it or its object) until it is gone.
  bool IsDestroying() const { return destroying_; }

  // Deferred: the component goes at the end of the frame. Null is ignored.
  static void Destroy(Component* component);

  // ---- timed sequences (see sequence.h)
  // Starts `sequence` under `name`, stopping a running one of that name first,
  // and runs it at once up to its first wait. Ignored (with a log line) when
  // the component is being destroyed or its object is inactive.
  void StartSequence(std::string name, Sequence sequence);
  // An unnamed sequence; only StopAllSequences stops it.
  void StartSequence(Sequence sequence);
  void StopSequence(std::string_view name);
  void StopAllSequences();
  bool IsSequenceRunning(std::string_view name) const;

  // Calls fn once after delaySeconds of game time. Invokes have their own
  // names, apart from sequences; several invokes may share a name.
  void Invoke(std::string name, float delaySeconds, std::function<void()> fn);
  // Calls fn after delaySeconds and then every intervalSeconds (> 0, else
  // EngineError), catching up when a frame spans several intervals.
  void InvokeRepeating(std::string name, float delaySeconds, float intervalSeconds, std::function<void()> fn);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();  // every invoke of this component
  bool IsInvoking(std::string_view name) const;
  bool IsInvoking() const;

 private:
  friend class GameObject;
  friend class World;
  friend struct WorldState;
  friend class SequenceRunner;

  // The OnEnable / OnDisable transitions with their bookkeeping.
  void NotifyEnabled();
  void NotifyDisabled();
  // interval below zero: once.
  void ScheduleInvoke(std::string name, float delaySeconds, double interval, std::function<void()> fn);

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enabledNotified_ = false;  // OnEnable sent and no OnDisable since
  bool ticking_ = false;          // active, enabled and started: gets per-frame calls
  bool destroying_ = false;
  uint8_t dispatchMask_ = 0;  // which per-frame lists it is in
  uint16_t typeNumber_ = 0;   // GameObject::TypeNumber of its class
  int32_t dispatchSlot_[3] = {-1, -1, -1};
  int32_t sequenceCount_ = 0;
};

}  // namespace engine

#include "engine/core/game_object.h"
