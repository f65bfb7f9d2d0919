/*
 * Steps a state machine over a shared controller and keeps the live parameter values, the current
 * state and the time spent in it. Setters write a value and mark the transitions for another look;
 * Advance moves the time, looks through the transitions if something changed, and a taken one runs
 * Exit and then Enter. Both of these call the listeners and write to the history. The controller
 * holds only definitions, so the values here are matched to its parameters by index, and to names_
 * by index when there is no controller.
 */
#include "engine/animation/animator.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

const char* TypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float:
      return "float";
    case AnimatorParameterType::Int:
      return "int";
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Trigger:
      return "trigger";
  }
  // Reached only by a value outside the enumerators, since each case above returns.
  return "?";
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
  SetController(std::move(controller));
}

// The cast to uint8_t matters where char is signed: a byte of 0x80 or more would otherwise
// sign-extend and flip the upper 24 bits as well. The arithmetic wraps in 32 bits, and a hash
// above 2147483647 comes back as a negative int.
int Animator::StringToHash(std::string_view name) {
  uint32_t hash = 2166136261u;
  for (char c : name) {
    hash ^= static_cast<uint8_t>(c);
    hash *= 16777619u;
  }
  return static_cast<int>(hash);
}

// Values and names are cleared before the reset, so parameters made without a controller don't
// carry over. The old state is dropped without Exit: listeners hear nothing and the history gets
// no exit entry. The empty current_ is what makes the next Advance enter the default state.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  values_.clear();
  names_.clear();
  ResetParameters();
  current_.clear();
  currentIndex_ = -1;
  stateTime_ = 0.0f;
}

void Animator::ResetParameters() {
  needsEvaluation_ = true;
  if (!controller_) {
    // Without a controller there are no defaults to copy, so each value goes back to zero or false
    // but keeps its type, and its name in names_ stays valid.
    for (Value& value : values_) value = Value{value.type};
    return;
  }
  const std::vector<AnimatorParameter>& parameters = controller_->Parameters();
  values_.resize(parameters.size());
  for (size_t i = 0; i < parameters.size(); ++i) {
    const AnimatorParameter& parameter = parameters[i];
    values_[i] = {parameter.type, parameter.defaultFloat, parameter.defaultInt, parameter.defaultBool};
  }
}

const Animator::Value* Animator::Find(std::string_view name) const {
  if (controller_) {
    // Parameters the controller gained after the last reset have no value here.
    const int index = controller_->ParameterIndex(name);
    return index >= 0 && static_cast<size_t>(index) < values_.size() ? &values_[static_cast<size_t>(index)]
                                                                     : nullptr;
  }
  for (size_t i = 0; i < names_.size(); ++i) {
    if (names_[i] == name) return &values_[i];
  }
  return nullptr;
}

// Marks the transitions for another look even when the write is then refused, which costs one
// extra pass at most. The pointer goes into values_, so use it before another parameter is
// created.
Animator::Value* Animator::Writable(std::string_view name, AnimatorParameterType type, const char* call) {
  needsEvaluation_ = true;
  if (!controller_ && !Find(name)) {
    names_.emplace_back(name);
    return &values_.emplace_back(Value{type});
  }
  return const_cast<Value*>(Readable(name, type, call));
}

// Without a controller an unknown name is not logged, as it may simply not have been written yet;
// the getters then return zero or false.
const Animator::Value* Animator::Readable(std::string_view name, AnimatorParameterType type,
                                          const char* call) const {
  const Value* found = Find(name);
  if (!found) {
    if (controller_) {
      Log("Animator on \"{}\": {}(\"{}\"): controller \"{}\" has no such parameter", GetGameObject()->Name(),
          call, name, controller_->Name());
    }
    return nullptr;
  }
  if (found->type != type) {
    Log("Animator on \"{}\": {}(\"{}\"): the parameter is a {}", GetGameObject()->Name(), call, name,
        TypeName(found->type));
    return nullptr;
  }
  return found;
}

void Animator::Record(AnimatorEvent::Kind kind, std::string_view name) {
  if (history_.size() >= kMaxHistory) history_.pop_front();
  history_.push_back({kind, std::string(name), World::Instance().Time()});
}

// Setting a trigger that is already set changes no value but still adds a history entry. A refused
// call adds none.
void Animator::SetTrigger(std::string_view name) {
  if (Value* value = Writable(name, AnimatorParameterType::Trigger, "SetTrigger")) {
    value->b = true;
    Record(AnimatorEvent::Kind::TriggerSet, name);
  }
}

void Animator::ResetTrigger(std::string_view name) {
  if (Value* value = Writable(name, AnimatorParameterType::Trigger, "ResetTrigger")) {
    value->b = false;
    Record(AnimatorEvent::Kind::TriggerReset, name);
  }
}

bool Animator::IsTriggerSet(std::string_view name) const {
  const Value* value = Readable(name, AnimatorParameterType::Trigger, "IsTriggerSet");
  return value && value->b;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (Value* slot = Writable(name, AnimatorParameterType::Float, "SetFloat")) slot->f = value;
}

float Animator::GetFloat(std::string_view name) const {
  const Value* value = Readable(name, AnimatorParameterType::Float, "GetFloat");
  return value ? value->f : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
  if (Value* slot = Writable(name, AnimatorParameterType::Int, "SetInteger")) slot->i = value;
}

int Animator::GetInteger(std::string_view name) const {
  const Value* value = Readable(name, AnimatorParameterType::Int, "GetInteger");
  return value ? value->i : 0;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (Value* slot = Writable(name, AnimatorParameterType::Bool, "SetBool")) slot->b = value;
}

bool Animator::GetBool(std::string_view name) const {
  const Value* value = Readable(name, AnimatorParameterType::Bool, "GetBool");
  return value && value->b;
}

void Animator::SetSpeed(float speed) {
  if (!std::isfinite(speed))
    throw EngineError(fmt::format("animator speed must be a finite number, got {}", speed));
  speed_ = speed;
}

const AnimatorStateDef* Animator::CurrentDef() const {
  return currentIndex_ >= 0 ? &controller_->States()[static_cast<size_t>(currentIndex_)] : nullptr;
}

// The time of a looping state is not wrapped: 5 seconds into a 2-second loop gives 2.5, so an exit
// time above 1 can be reached there. Advance holds a state that doesn't loop at its length, which
// gives 1 at most.
float Animator::NormalizedTime() const {
  const AnimatorStateDef* state = CurrentDef();
  if (!state) return 0.0f;
  // A state without a clip has always played through.
  return state->length > 0 ? stateTime_ / state->length : 1.0f;
}

AnimatorStateInfo Animator::CurrentStateInfo() const {
  return {current_, StringToHash(current_), NormalizedTime()};
}

// Both checks come before Exit, so a failed call leaves the current state untouched. Playing the
// state that is already current restarts it, with exit and enter both reported.
void Animator::Play(std::string_view state, float normalizedTime) {
  const AnimatorStateDef* def = controller_ ? controller_->FindState(state) : nullptr;
  if (!def) {
    throw EngineError(
        fmt::format("Animator on \"{}\": no state \"{}\" to play", GetGameObject()->Name(), state));
  }
  if (!std::isfinite(normalizedTime)) throw EngineError("animator play time must be a finite number");
  // Copied because Exit runs listeners, and one that replaces the controller may release the
  // definition.
  const std::string name = def->name;
  Exit();
  Enter(name, normalizedTime);
}

int Animator::AddStateListener(StateCallback onEnter, StateCallback onExit) {
  const int id = nextListenerId_++;
  listeners_.push_back({id, std::move(onEnter), std::move(onExit)});
  return id;
}

void Animator::RemoveStateListener(int id) {
  std::erase_if(listeners_, [id](const Listener& listener) { return listener.id == id; });
}

// The info is taken once, so every listener gets the same state even if one of them changes it. As
// the loop runs over a copy, a listener removed during the round is still called in it. An
// exception derived from std::exception is logged and the rest still run.
void Animator::Notify(bool enter) {
  const AnimatorStateInfo info = CurrentStateInfo();
  // A listener may add or remove listeners.
  const std::vector<Listener> listeners = listeners_;
  for (const Listener& listener : listeners) {
    const StateCallback& callback = enter ? listener.onEnter : listener.onExit;
    if (!callback) continue;
    try {
      callback(info);
    } catch (const std::exception& error) {
      Log("Animator on \"{}\": state {} listener for \"{}\" failed: {}", GetGameObject()->Name(),
          enter ? "enter" : "exit", info.name, error.what());
    }
  }
}

// Starts the state at a fraction of its length: 0.5 of a 2-second state is 1 second in. A negative
// fraction starts at 0.
void Animator::Enter(std::string_view state, float normalizedTime) {
  const AnimatorStateDef* def = controller_->FindState(state);
  current_ = state;
  // An index rather than a pointer, because adding states to the controller can move them in
  // memory.
  currentIndex_ = def ? static_cast<int>(def - controller_->States().data()) : -1;
  stateTime_ = std::max(0.0f, normalizedTime * (def ? def->length : 0.0f));
  needsEvaluation_ = true;
  timedTransitions_ = false;
  // Notes whether an exit time could let this state go. If so, Advance must look at the
  // transitions on each step, as the passing of time alone can make one ready.
  if (controller_) {
    for (const AnimatorTransition& transition : controller_->Transitions()) {
      if (transition.exitTime && (transition.from.empty() || transition.from == current_)) {
        timedTransitions_ = true;
        break;
      }
    }
  }
  Record(AnimatorEvent::Kind::StateEntered, state);
  Notify(true);
}

// Listeners run while current_ still names the state being left. The history entry follows them,
// so a trigger set by an exit listener is recorded before the exit itself; Enter records first and
// notifies afterwards.
void Animator::Exit() {
  if (current_.empty()) return;
  needsEvaluation_ = true;
  Notify(false);
  Record(AnimatorEvent::Kind::StateExited, current_);
  current_.clear();
  currentIndex_ = -1;
}

bool Animator::Holds(const AnimatorCondition& condition) const {
  const Value* found = Find(condition.parameter);
  if (!found) return false;
  const Value& value = *found;
  // Greater and Less work on floats for both number types, so an int is converted; Equals and
  // NotEqual compare the int field and cut the threshold to a whole number.
  const float number = value.type == AnimatorParameterType::Int ? static_cast<float>(value.i) : value.f;
  switch (condition.kind) {
    case AnimatorCondition::Kind::Trigger:
    case AnimatorCondition::Kind::True:
      return value.b;
    case AnimatorCondition::Kind::False:
      return !value.b;
    case AnimatorCondition::Kind::Greater:
      return number > condition.threshold;
    case AnimatorCondition::Kind::Less:
      return number < condition.threshold;
    case AnimatorCondition::Kind::Equals:
      return value.i == static_cast<int>(condition.threshold);
    case AnimatorCondition::Kind::NotEqual:
      return value.i != static_cast<int>(condition.threshold);
  }
  return false;
}

// Nothing is consumed until the exit time and every condition hold, so a trigger stays set when
// another condition of the same transition fails.
bool Animator::TryTransition(const AnimatorTransition& transition) {
  if (transition.exitTime && NormalizedTime() < *transition.exitTime) return false;
  for (const AnimatorCondition& condition : transition.conditions) {
    if (!Holds(condition)) return false;
  }
  for (const AnimatorCondition& condition : transition.conditions) {
    if (condition.kind != AnimatorCondition::Kind::Trigger) continue;
    if (Value* trigger = Find(condition.parameter)) trigger->b = false;
  }
  // Copied for the same reason as in Play: the exit listeners may replace the controller that owns
  // this transition.
  const std::string target = transition.to;
  Exit();
  Enter(target, 0.0f);
  return true;
}

void Animator::Update() {
  Advance(World::Instance().DeltaTime());
}

void Animator::Advance(float seconds) {
  if (!std::isfinite(seconds) || seconds < 0) {
    throw EngineError(fmt::format("animator time step must be a finite number >= 0, got {}", seconds));
  }
  if (!controller_ || controller_->States().empty()) return;
  // The first step spends none of its time in the default state, but goes on to the transitions,
  // so a trigger set beforehand can be taken in this same call.
  if (current_.empty()) {
    Enter(controller_->DefaultState(), 0.0f);
  } else {
    // A negative speed plays backwards and stops at 0. At speed 2, a step of 0.5 takes a state
    // from 0.7 to 1.7 seconds; with a length of 1 it is then held at 1 unless it loops.
    stateTime_ = std::max(0.0f, stateTime_ + seconds * speed_);
    const AnimatorStateDef* def = CurrentDef();
    if (def && !def->loop && def->length > 0) stateTime_ = std::min(stateTime_, def->length);
  }
  // A transition's conditions read only the parameters and the state, and its
  // exit time the time in the state: while none of them has changed since the
  // last look found nothing to take, none can be taken now.
  if (!needsEvaluation_ && !timedTransitions_) return;
  // Cleared before the search, because Enter sets it again when a transition is taken and the new
  // state needs its own look on the next step.
  needsEvaluation_ = false;
  for (const bool anyState : {true, false}) {
    for (const AnimatorTransition& transition : controller_->Transitions()) {
      if (anyState != transition.from.empty() || (!anyState && transition.from != current_)) continue;
      // Returning at once keeps it to one transition per step, and also ends the loop before it
      // could touch a list that a listener has replaced.
      if (TryTransition(transition)) return;
    }
  }
}

// Triggers that were later reset or consumed are included; those pushed out of the capped history
// are not.
std::vector<std::string> Animator::FiredTriggers() const {
  std::vector<std::string> names;
  for (const AnimatorEvent& event : history_) {
    if (event.kind == AnimatorEvent::Kind::TriggerSet) names.push_back(event.name);
  }
  return names;
}

// The state is dropped without Exit, so listeners that pair enter with exit get no exit call here.
void Animator::OnDisable() {
  ResetParameters();
  current_.clear();
  currentIndex_ = -1;
  stateTime_ = 0.0f;
}

}  // namespace engine
