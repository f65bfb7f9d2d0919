/*
 * Registers an enter and an exit listener on the animator of its own object and forwards the
 * state's name hash. The controller is looked up at each event, so listening can begin before it
 * is set; events until then are dropped. OnDestroy removes the listeners by the kept id.
 */
#include "game/race/animator_state_call_back.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "game/race/animator_manager.h"

namespace game {

void AnimatorStateCallBack::Awake() {
  engine::Animator* animator = GetComponent<engine::Animator>();
  if (!animator) return;
  animator_ = animator;
  listenerId_ = animator->AddStateListener(
      [this](const engine::AnimatorStateInfo& state) {
        if (AnimatorManager* controller = animatorController.Get())
          controller->MotionEnterHandler(state.shortNameHash);
      },
      [this](const engine::AnimatorStateInfo& state) {
        if (AnimatorManager* controller = animatorController.Get())
          controller->MotionExitHandler(state.shortNameHash);
      });
}

void AnimatorStateCallBack::OnDestroy() {
  if (engine::Animator* animator = animator_.Get()) animator->RemoveStateListener(listenerId_);
}

}  // namespace game
