/*
 * Keeps a component's state flags in step with the callbacks it receives, and hands its timed work
 * to the world's shared state. SetEnabled, NotifyEnabled and NotifyDisabled handle the switches
 * between active and inactive, while Destroy only marks and queues. Sequences and invokes go to
 * one runner, which tells them apart by a flag.
 */
#include "engine/core/component.h"

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/core/world_state.h"

namespace engine {
namespace {
WorldState& State() {
  return World::Instance().State();
}
}  // namespace

// Runs after the derived class's destructor, so virtual calls made from here reach only
// Component's own versions.
Component::~Component() {
  State().ForgetComponent(this);
}

// Reaching one of these means the class does not override it (or overrides
// it out of sight of AddComponent): stop calling it.
void Component::FixedUpdate() {
  // The number picks the per-frame list: 0 for FixedUpdate, 1 for Update, 2 for LateUpdate, as in
  // dispatchSlot_.
  State().Unlist(this, 0);
}
void Component::Update() {
  State().Unlist(this, 1);
}
void Component::LateUpdate() {
  State().Unlist(this, 2);
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Stored even when the tests below hold back the callback, so the setting is kept while the
  // object is inactive.
  enabled_ = enabled;
  if (!gameObject_ || destroying_ || !gameObject_->ActiveInHierarchy() || !awoken_) return;
  if (enabled) {
    NotifyEnabled();
  } else if (enabledNotified_) {
    // OnDisable is sent only if OnEnable was, which keeps the two in pairs.
    NotifyDisabled();
  }
}

void Component::NotifyEnabled() {
  // The flags change before the callback, so OnEnable already sees IsActiveAndEnabled as true, and
  // a SetEnabled(false) inside it leads to OnDisable.
  enabledNotified_ = true;
  // Before Start has run, the component gets no per-frame calls; it is queued for Start instead.
  ticking_ = started_;
  if (!started_) State().QueueStart(this);
  Guarded("OnEnable", this, [this] { OnEnable(); });
}

void Component::NotifyDisabled() {
  enabledNotified_ = false;
  ticking_ = false;
  Guarded("OnDisable", this, [this] { OnDisable(); });
}

void Component::Destroy(Component* component) {
  // A second call returns here, so this function queues a component only once.
  if (!component || component->destroying_) return;
  component->destroying_ = true;
  // Per-frame calls end now, but enabledNotified_ stays set because OnDisable is still owed.
  component->ticking_ = false;
  State().destroyComponents.push_back(component);
}

// ---- sequences and invokes

void Component::StartSequence(std::string name, Sequence sequence) {
  if (destroying_) {
    Log("StartSequence \"{}\" ignored: the component is being destroyed", name);
    return;
  }
  if (gameObject_ && !gameObject_->ActiveInHierarchy()) {
    Log("StartSequence \"{}\" ignored: the object \"{}\" is inactive", name, gameObject_->Name());
    return;
  }
  State().sequences.Start(*this, std::move(name), std::move(sequence));
}

void Component::StartSequence(Sequence sequence) {
  StartSequence(std::string(), std::move(sequence));
}

void Component::StopSequence(std::string_view name) {
  // The last argument chooses between sequences (false) and invokes (true), which keeps equal
  // names apart.
  State().sequences.Stop(*this, name, false);
}

void Component::StopAllSequences() {
  // The fourth argument asks for all of them, whatever the name.
  State().sequences.Stop(*this, {}, false, true);
}

bool Component::IsSequenceRunning(std::string_view name) const {
  return State().sequences.IsRunning(*this, name, false);
}

void Component::Invoke(std::string name, float delaySeconds, std::function<void()> fn) {
  ScheduleInvoke(std::move(name), delaySeconds, -1.0, std::move(fn));
}

void Component::ScheduleInvoke(std::string name, float delaySeconds, double interval,
                               std::function<void()> fn) {
  if (destroying_ || !fn) return;
  WorldState& state = State();
  // The due time is absolute game time, and a negative delay counts as zero: at time 12, delays of
  // 0.5 and -1 give 12.5 and 12.
  state.sequences.StartInvoke(*this, std::move(name), state.time + std::max(0.0f, delaySeconds), interval,
                              std::move(fn));
}

void Component::InvokeRepeating(std::string name, float delaySeconds, float intervalSeconds,
                                std::function<void()> fn) {
  // Written as a negation so that NaN is refused too.
  if (!(intervalSeconds > 0.0f)) {
    throw EngineError(
        fmt::format("InvokeRepeating \"{}\": the interval must be positive, not {}", name, intervalSeconds));
  }
  ScheduleInvoke(std::move(name), delaySeconds, intervalSeconds, std::move(fn));
}

void Component::CancelInvoke(std::string_view name) {
  State().sequences.Stop(*this, name, true);
}

void Component::CancelInvoke() {
  State().sequences.Stop(*this, {}, true, true);
}

bool Component::IsInvoking(std::string_view name) const {
  return State().sequences.IsRunning(*this, name, true);
}

bool Component::IsInvoking() const {
  return State().sequences.IsRunning(*this, {}, true, true);
}

}  // namespace engine
