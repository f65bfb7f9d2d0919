// Animator: plays an AnimatorController on its object, headless and
// deterministic. Game code drives it by named triggers, float/int/bool
// parameters and a playback speed; listeners hear state enters and exits.
// It keeps a history of fired triggers and state changes so tests and tools
// can read what was asked of it without a renderer.
//
// Contract:
// - Every Update advances the current state by the frame time × Speed(), then
//   takes at most one transition: from any state first, then from the current
//   state, each in the order added. Taking it consumes its triggers.
// - A trigger stays set until a transition consumes it or ResetTrigger.
// - Without a controller, parameters come into being on first use (the kind
//   of the first call); with one, an unknown name or a call of the wrong kind
//   logs a line naming both and changes nothing.
// - Disabling returns every parameter to its default and leaves the state
//   machine before its first state, as a fresh animator; the history stays.
// - The history keeps the latest kMaxHistory entries.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/core/component.h"

namespace engine {

struct AnimatorStateInfo {
  std::string name;
  int shortNameHash = 0;  // Animator::StringToHash(name)
  float normalizedTime = 0.0f;
};

struct AnimatorEvent {
  enum class Kind { TriggerSet, TriggerReset, StateEntered, StateExited };
  Kind kind = Kind::TriggerSet;
  std::string name;   // the trigger or the state
  float time = 0.0f;  // game time when it happened
};

class Animator : public Component {
 public:
  static constexpr size_t kMaxHistory = 4096;
  using StateCallback = std::function<void(const AnimatorStateInfo&)>;

  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller);

  // A stable 32-bit hash of a state or parameter name (FNV-1a).
  static int StringToHash(std::string_view name);

  // ---- controller
  // Parameters return to the controller's defaults; the first Update enters
  // its default state.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* Controller() const { return controller_.get(); }

  // ---- parameters
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;

  // Playback speed; a non-finite speed is an EngineError.
  float Speed() const { return speed_; }
  void SetSpeed(float speed);

  // ---- states
  // Leaves the current state and enters `state` at once. EngineError for a
  // state the controller does not have.
  void Play(std::string_view state, float normalizedTime = 0.0f);
  // Empty before the first state is entered.
  const std::string& CurrentState() const { return current_; }
  bool IsInState(std::string_view state) const { return current_ == state; }
  AnimatorStateInfo CurrentStateInfo() const;
  // Either callback may be empty. Returns an id for RemoveStateListener.
  int AddStateListener(StateCallback onEnter, StateCallback onExit);
  void RemoveStateListener(int id);

  // ---- stepping
  void Update() override;
  // Advances by `seconds` of animation time (before Speed()); Update calls it
  // with the frame time. Negative or non-finite seconds are an EngineError.
  void Advance(float seconds);

  // ---- history
  const std::deque<AnimatorEvent>& History() const { return history_; }
  // The names passed to SetTrigger, oldest first.
  std::vector<std::string> FiredTriggers() const;
  void ClearHistory() { history_.clear(); }

  void OnDisable() override;

 private:
  struct Value {
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };
  struct Listener {
    int id = 0;
    StateCallback onEnter;
    StateCallback onExit;
  };

  // The parameter to write, or nullptr (logged) when there is none of that kind.
  Value* Writable(std::string_view name, AnimatorParameterType type, const char* call);
  const Value* Readable(std::string_view name, AnimatorParameterType type, const char* call) const;
  // The parameter's value, or nullptr when there is none of that name.
  const Value* Find(std::string_view name) const;
  Value* Find(std::string_view name) { return const_cast<Value*>(std::as_const(*this).Find(name)); }
  void ResetParameters();
  void Record(AnimatorEvent::Kind kind, std::string_view name);
  void Enter(std::string_view state, float normalizedTime);
  // The current state's definition; nullptr before the first state.
  const AnimatorStateDef* CurrentDef() const;
  void Exit();
  void Notify(bool enter);
  bool Holds(const AnimatorCondition& condition) const;
  bool TryTransition(const AnimatorTransition& transition);
  float NormalizedTime() const;

  std::shared_ptr<const AnimatorController> controller_;
  // With a controller, one value per parameter of it, in its order; without,
  // one per name in names_ (in the order of first use).
  std::vector<Value> values_;
  std::vector<std::string> names_;
  float speed_ = 1.0f;
  std::string current_;
  int currentIndex_ = -1;   // of current_ among the controller's states
  float stateTime_ = 0.0f;  // seconds into the current state
  // Whether the transitions must be looked at again: a parameter or the state
  // changed since the last look, or one leaving this state waits on its time.
  bool needsEvaluation_ = true;
  bool timedTransitions_ = false;
  std::vector<Listener> listeners_;
  int nextListenerId_ = 1;
  std::deque<AnimatorEvent> history_;
};

}  // namespace engine
