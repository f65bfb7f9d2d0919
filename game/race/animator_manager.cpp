/*
 * Turns calls from the game into animator triggers and parameter changes. Init must run first,
 * because it finds the animator; until then the calls have no effect. Moves with a return trigger
 * clear that return before they start, and the delayed parameter changes run as sequences that
 * count down frame by frame.
 */
#include "game/race/animator_manager.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/race/animator_state_call_back.h"
#include "game/race/animator_triggers.h"

namespace game {

void AnimatorManager::Init() {
  anim = animator_triggers::Bind(*this, &AnimatorStateCallBack::animatorController);
}

void AnimatorManager::Fire(std::string_view trigger) {
  animator_triggers::Fire(anim, trigger);
}

void AnimatorManager::Setting() {
  Fire("SittingTrigger");
}

void AnimatorManager::Show() {
  Fire(showCount == 1 ? "ShowTrigger1" : "ShowTrigger2");
  // The bitwise complement flips between two values: ~1 is -2 and ~-2 is 1, so the test for 1
  // succeeds on every other call.
  showCount = ~showCount;
}

void AnimatorManager::Show1() {
  Fire("ShowTrigger1");
}

void AnimatorManager::Show2() {
  Fire("ShowTrigger2");
}

void AnimatorManager::LeftMove() {
  animator_triggers::FireAfresh(anim, "LeftMoveBackTrigger", "LeftMoveTrigger");
}

void AnimatorManager::LeftMoveBack() {
  Fire("LeftMoveBackTrigger");
}

void AnimatorManager::RightMove() {
  animator_triggers::FireAfresh(anim, "RightMoveBackTrigger", "RightMoveTrigger");
}

void AnimatorManager::RightMoveBack() {
  Fire("RightMoveBackTrigger");
}

void AnimatorManager::SpeedUp() {
  animator_triggers::FireAfresh(anim, "SpeedUpBackTrigger", "SpeedUpTrigger");
}

void AnimatorManager::SpeedUpBack() {
  Fire("SpeedUpBackTrigger");
}

void AnimatorManager::PettyAction() {
  Fire("PettyActionTrigger");
}

void AnimatorManager::Crash() {
  Fire("CrashTrigger");
}

void AnimatorManager::Win() {
  Fire("WinTrigger");
}

void AnimatorManager::Fail() {
  Fire("FailTrigger");
}

void AnimatorManager::Attack() {
  // A reset still waiting from the previous attack would drop the chain back to its start in the
  // middle of this one. At Attack3 the chain is over and no trigger fires.
  CancelInvoke("ResetAttackState");
  switch (attackState) {
    case AttackState::NoneAttack:
      Fire("Attack1Trigger");
      break;
    case AttackState::Attack1:
      Fire("Attack2Trigger");
      break;
    case AttackState::Attack2:
      Fire("Attack3Trigger");
      break;
    case AttackState::Attack3:
      break;
  }
}

void AnimatorManager::ResetAttackState() {
  attackState = AttackState::NoneAttack;
}

void AnimatorManager::SetSpeed(float speed) {
  if (engine::Animator* animator = anim.Get()) animator->SetSpeed(speed);
}

engine::Sequence AnimatorManager::CountDownThen(float time, std::function<void()> apply) {
  // Whole frames are counted, so the change lands on the first frame at or past the time: 0.05 s
  // at 0.02 s a frame takes three. A time of zero or less applies without waiting.
  while (time > 0.0f) {
    time -= engine::World::Instance().DeltaTime();
    co_await engine::WaitForNextFrame();
  }
  apply();
}

void AnimatorManager::ResetFloatValue(std::string key, float value, float time) {
  StartSequence(CountDownThen(time, [this, key = std::move(key), value] {
    // The animator is looked up when the countdown ends, since it may have gone in the meantime.
    if (engine::Animator* animator = anim.Get()) animator->SetFloat(key, value);
  }));
}

void AnimatorManager::ResetBoolValue(std::string key, bool value, float time) {
  StartSequence(CountDownThen(time, [this, key = std::move(key), value] {
    if (engine::Animator* animator = anim.Get()) animator->SetBool(key, value);
  }));
}

void AnimatorManager::MotionEnterHandler(int /*shortNameHash*/) {}

void AnimatorManager::MotionExitHandler(int /*shortNameHash*/) {}

}  // namespace game
