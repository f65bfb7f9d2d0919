// The animation controller of a robot-form model: named triggers on the
// robot's state machine. The trigger names are the contract with the
// animation assets.
#pragma once

#include <string_view>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class MechaAnimatorManager : public engine::Component {
 public:
  // The robot's animator, fetched by Init.
  engine::Ref<engine::Animator> mechaAnim;
  engine::AnimatorStateInfo animState;

  // Fetches the animator and gives its state listeners this controller.
  void Init();
  void Idle();
  void Show();
  // The robot unfolds from the car.
  void Open();
  void LeftMove();
  void LeftMoveBack();
  void RightMove();
  void RightMoveBack();
  void Attack();
  void BeAttack();
  void Fail();
  // State enters and exits of the robot animator; nothing reacts to them.
  void MotionEnterHandler(int shortNameHash);
  void MotionExitHandler(int shortNameHash);

 private:
  void Fire(std::string_view trigger);
};

}  // namespace game
