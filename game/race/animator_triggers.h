// The trigger calls that the car and robot animation controllers share. The
// animator may be absent (before Init, or on a model without one); the calls
// then do nothing.
#pragma once

#include <string_view>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game::animator_triggers {

inline void Fire(const engine::Ref<engine::Animator>& animator, std::string_view trigger) {
  if (engine::Animator* live = animator.Get()) live->SetTrigger(trigger);
}

// Forgets a pending `pending` first, so a quick press after a release starts
// the move again rather than its return.
inline void FireAfresh(const engine::Ref<engine::Animator>& animator, std::string_view pending,
                       std::string_view trigger) {
  if (engine::Animator* live = animator.Get()) {
    live->ResetTrigger(pending);
    live->SetTrigger(trigger);
  }
}

// The model's animator (on the controller's object or below it), with every
// state listener of type CallBack on it told that `manager` owns it.
template <typename CallBack, typename Manager>
engine::Animator* Bind(Manager& manager, engine::Ref<Manager> CallBack::*owner) {
  engine::Animator* animator = manager.template GetComponent<engine::Animator>();
  if (!animator) animator = manager.template GetComponentInChildren<engine::Animator>(true);
  if (!animator) return nullptr;
  for (CallBack* callBack : animator->GetGameObject()->template GetComponents<CallBack>()) {
    callBack->*owner = &manager;
  }
  return animator;
}

}  // namespace game::animator_triggers
