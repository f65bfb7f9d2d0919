/*
 * Builds the definition that animators play: parameters, states and the transitions between them.
 * Each Add call checks its input, throws an EngineError before storing anything bad, and returns
 * the controller so that calls can be chained. A transition is checked against what is already
 * there, so its parameters and states must be added first. Look-ups go through the lists by name,
 * and the pointers they return hold only until the next addition to that list.
 */
#include "engine/animation/animator_controller.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/errors.h"

namespace engine {

// Names are unique across all parameter types, since look-ups go by name alone: a float and a
// trigger can't share one.
AnimatorController& AnimatorController::AddParameter(AnimatorParameter parameter) {
  if (parameter.name.empty())
    throw EngineError(fmt::format("controller \"{}\": a parameter needs a name", name_));
  if (FindParameter(parameter.name)) {
    throw EngineError(fmt::format("controller \"{}\" already has a parameter \"{}\"", name_, parameter.name));
  }
  parameters_.push_back(std::move(parameter));
  return *this;
}

AnimatorController& AnimatorController::AddFloat(std::string name, float defaultValue) {
  AnimatorParameter parameter{std::move(name), AnimatorParameterType::Float};
  parameter.defaultFloat = defaultValue;
  return AddParameter(std::move(parameter));
}

AnimatorController& AnimatorController::AddInt(std::string name, int defaultValue) {
  AnimatorParameter parameter{std::move(name), AnimatorParameterType::Int};
  parameter.defaultInt = defaultValue;
  return AddParameter(std::move(parameter));
}

AnimatorController& AnimatorController::AddBool(std::string name, bool defaultValue) {
  AnimatorParameter parameter{std::move(name), AnimatorParameterType::Bool};
  parameter.defaultBool = defaultValue;
  return AddParameter(std::move(parameter));
}

AnimatorController& AnimatorController::AddTrigger(std::string name) {
  return AddParameter({std::move(name), AnimatorParameterType::Trigger});
}

// The first state added becomes the default one. A length of 0 is allowed, and an animator treats
// such a state as already played through, so an exit time of 1 or less is met at once.
AnimatorController& AnimatorController::AddState(std::string name, float length, bool loop) {
  if (name.empty()) throw EngineError(fmt::format("controller \"{}\": a state needs a name", name_));
  if (FindState(name))
    throw EngineError(fmt::format("controller \"{}\" already has a state \"{}\"", name_, name));
  // NaN would pass the `< 0` test, so isfinite has to catch it.
  if (!std::isfinite(length) || length < 0) {
    throw EngineError(fmt::format("controller \"{}\": state \"{}\" needs a length >= 0", name_, name));
  }
  states_.push_back({std::move(name), length, loop});
  return *this;
}

// The transition is stored only after every check has passed, so a throw leaves the controller as
// it was.
AnimatorController& AnimatorController::AddTransition(AnimatorTransition transition) {
  // Called only when a check fails, so the text isn't built for a valid transition.
  const auto describe = [&] {
    return fmt::format("controller \"{}\": transition {} -> {}", name_,
                       transition.from.empty() ? "(any state)" : transition.from, transition.to);
  };
  if (!transition.from.empty() && !FindState(transition.from)) {
    throw EngineError(fmt::format("{}: no state \"{}\"", describe(), transition.from));
  }
  if (!FindState(transition.to))
    throw EngineError(fmt::format("{}: no state \"{}\"", describe(), transition.to));
  // With neither, nothing would hold the transition back: the animator would take it at its first
  // look, without any input.
  if (transition.conditions.empty() && !transition.exitTime) {
    throw EngineError(fmt::format("{} needs a condition or an exit time", describe()));
  }
  if (transition.exitTime && (!std::isfinite(*transition.exitTime) || *transition.exitTime < 0)) {
    throw EngineError(fmt::format("{}: exit time must be >= 0", describe()));
  }
  for (const AnimatorCondition& condition : transition.conditions) {
    const AnimatorParameter* parameter = FindParameter(condition.parameter);
    if (!parameter)
      throw EngineError(fmt::format("{}: no parameter \"{}\"", describe(), condition.parameter));
    using Kind = AnimatorCondition::Kind;
    // Stays false unless a case below accepts the kind, so a parameter type without a case would
    // be refused.
    bool fits = false;
    switch (parameter->type) {
      case AnimatorParameterType::Trigger:
        fits = condition.kind == Kind::Trigger;
        break;
      case AnimatorParameterType::Bool:
        fits = condition.kind == Kind::True || condition.kind == Kind::False;
        break;
      case AnimatorParameterType::Float:
        // No equality for floats: the animator tests Equals and NotEqual on a value's int field,
        // which SetFloat doesn't write.
        fits = condition.kind == Kind::Greater || condition.kind == Kind::Less;
        break;
      case AnimatorParameterType::Int:
        fits = condition.kind == Kind::Greater || condition.kind == Kind::Less ||
               condition.kind == Kind::Equals || condition.kind == Kind::NotEqual;
        break;
    }
    if (!fits) {
      throw EngineError(
          fmt::format("{}: the condition does not suit parameter \"{}\"", describe(), parameter->name));
    }
  }
  transitions_.push_back(std::move(transition));
  return *this;
}

// Shorthand for a transition on a single trigger. It goes through the full checks, so the trigger
// must already be a parameter of that type; an empty `from` means any state.
AnimatorController& AnimatorController::AddTransition(std::string from, std::string to, std::string trigger) {
  AnimatorTransition transition;
  transition.from = std::move(from);
  transition.to = std::move(to);
  transition.conditions.push_back(AnimatorCondition::Trigger(std::move(trigger)));
  return AddTransition(std::move(transition));
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const {
  for (const AnimatorParameter& parameter : parameters_) {
    if (parameter.name == name) return &parameter;
  }
  return nullptr;
}

// Works by pointer distance from the start of the list, so the third parameter added gives 2.
// Animators use this index for their own values, which relies on the order of parameters staying
// fixed.
int AnimatorController::ParameterIndex(std::string_view name) const {
  const AnimatorParameter* parameter = FindParameter(name);
  return parameter ? static_cast<int>(parameter - parameters_.data()) : -1;
}

const AnimatorStateDef* AnimatorController::FindState(std::string_view name) const {
  for (const AnimatorStateDef& state : states_) {
    if (state.name == name) return &state;
  }
  return nullptr;
}

// The static empty string gives the reference something lasting to point to when there are no
// states. Callers get an empty name then, not an error.
const std::string& AnimatorController::DefaultState() const {
  static const std::string none;
  return states_.empty() ? none : states_.front().name;
}

}  // namespace engine
