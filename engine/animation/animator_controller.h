// AnimatorController: the shared description of an animation state machine:
// its parameters (float, int, bool, trigger) with their defaults, its named
// states, and the transitions between them. Built once in code and shared by
// every Animator that plays it.
//
// Contract: the first state added is the default state. A transition starts
// at a state (or at any state, with an empty `from`), needs at least one
// condition or an exit time, and may only name states and parameters that
// exist; anything else is an EngineError naming the culprit.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
};

struct AnimatorCondition {
  enum class Kind { Trigger, True, False, Greater, Less, Equals, NotEqual };

  Kind kind = Kind::Trigger;
  std::string parameter;
  float threshold = 0.0f;  // Greater, Less (floats and ints), Equals, NotEqual (ints)

  static AnimatorCondition Trigger(std::string name) { return {Kind::Trigger, std::move(name), 0.0f}; }
  static AnimatorCondition IsTrue(std::string name) { return {Kind::True, std::move(name), 0.0f}; }
  static AnimatorCondition IsFalse(std::string name) { return {Kind::False, std::move(name), 0.0f}; }
  static AnimatorCondition Greater(std::string name, float value) {
    return {Kind::Greater, std::move(name), value};
  }
  static AnimatorCondition Less(std::string name, float value) {
    return {Kind::Less, std::move(name), value};
  }
  static AnimatorCondition Equals(std::string name, int value) {
    return {Kind::Equals, std::move(name), static_cast<float>(value)};
  }
  static AnimatorCondition NotEqual(std::string name, int value) {
    return {Kind::NotEqual, std::move(name), static_cast<float>(value)};
  }
};

struct AnimatorStateDef {
  std::string name;
  float length = 1.0f;  // seconds at speed 1; 0 for a state without a clip
  bool loop = true;
};

struct AnimatorTransition {
  std::string from;  // empty: from any state
  std::string to;
  std::vector<AnimatorCondition> conditions;
  // When set, the transition waits until the state has played this fraction
  // of its length (1 = once through).
  std::optional<float> exitTime;
};

class AnimatorController {
 public:
  explicit AnimatorController(std::string name = "Controller") : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }

  AnimatorController& AddFloat(std::string name, float defaultValue = 0.0f);
  AnimatorController& AddInt(std::string name, int defaultValue = 0);
  AnimatorController& AddBool(std::string name, bool defaultValue = false);
  AnimatorController& AddTrigger(std::string name);
  AnimatorController& AddState(std::string name, float length = 1.0f, bool loop = true);
  AnimatorController& AddTransition(AnimatorTransition transition);
  // Shorthand: from `from` (empty: any state) to `to` when `trigger` fires.
  AnimatorController& AddTransition(std::string from, std::string to, std::string trigger);

  const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
  const std::vector<AnimatorStateDef>& States() const { return states_; }
  const std::vector<AnimatorTransition>& Transitions() const { return transitions_; }
  const AnimatorParameter* FindParameter(std::string_view name) const;
  // The parameter's place in Parameters(), or -1.
  int ParameterIndex(std::string_view name) const;
  const AnimatorStateDef* FindState(std::string_view name) const;
  // Empty when there are no states.
  const std::string& DefaultState() const;

 private:
  AnimatorController& AddParameter(AnimatorParameter parameter);

  std::string name_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorStateDef> states_;
  std::vector<AnimatorTransition> transitions_;
};

}  // namespace engine
