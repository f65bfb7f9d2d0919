// The animation controller of a car model: the game drives the model's state
// machine only by firing the named triggers below and by its playback speed.
// The trigger names are the contract with the animation assets.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace game {

class AnimatorManager : public engine::Component {
 public:
  enum class AttackState { NoneAttack = 0, Attack1 = 1, Attack2 = 2, Attack3 = 3 };

  // The model's animator, fetched by Init.
  engine::Ref<engine::Animator> anim;
  engine::AnimatorStateInfo animState;
  engine::Vector3 moveDelta;
  // Alternates the two showcase animations.
  int showCount = 1;
  AttackState attackState = AttackState::NoneAttack;

  // Fetches the animator and gives its state listeners this controller.
  void Init();
  // The hero sits in the car, ready to drive.
  void Setting();
  // The two showcase animations in turn: 1, 2, 1, ...
  void Show();
  void Show1();
  void Show2();
  // A move starts afresh even when its return was just asked for.
  void LeftMove();
  void LeftMoveBack();
  void RightMove();
  void RightMoveBack();
  void SpeedUp();
  void SpeedUpBack();
  void PettyAction();
  void Crash();
  void Win();
  void Fail();
  // The attack of the attack state; it cancels a pending ResetAttackState.
  void Attack();
  void ResetAttackState();
  void SetSpeed(float speed);
  // Sets the parameter key to value once time seconds of frames have passed.
  void ResetFloatValue(std::string key, float value, float time);
  void ResetBoolValue(std::string key, bool value, float time);
  // State enters and exits of the car animator; the car takes no action on them.
  void MotionEnterHandler(int shortNameHash);
  void MotionExitHandler(int shortNameHash);

 private:
  void Fire(std::string_view trigger);
  engine::Sequence CountDownThen(float time, std::function<void()> apply);
};

}  // namespace game
