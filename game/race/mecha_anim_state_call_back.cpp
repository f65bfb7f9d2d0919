/*
 * Records the hash of each robot animator state as it is entered or left, through a listener held
 * from Awake to OnDestroy.
 */
#include "game/race/mecha_anim_state_call_back.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"

namespace game {

void MechaAnimStateCallBack::Awake() {
  engine::Animator* animator = GetComponent<engine::Animator>();
  if (!animator) return;
  animator_ = animator;
  const auto read = [this](const engine::AnimatorStateInfo& state) { lastStateHash = state.shortNameHash; };
  listenerId_ = animator->AddStateListener(read, read);
}

void MechaAnimStateCallBack::OnDestroy() {
  // The listener captures this, so it must not outlive the component.
  if (engine::Animator* animator = animator_.Get()) animator->RemoveStateListener(listenerId_);
}

}  // namespace game
