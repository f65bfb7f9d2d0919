/*
 * Turns calls such as Open or Attack into named triggers on the robot's animator. Init has to run
 * first, because it binds mechaAnim, which each trigger goes through. The names must match
 * kMechaAnimatorTriggers, which MechaController registers.
 */
#include "game/race/mecha_animator_manager.h"

#include "engine/core/game_object.h"
#include "game/race/animator_triggers.h"
#include "game/race/mecha_anim_state_call_back.h"

namespace game {

void MechaAnimatorManager::Init() {
  // The member pointer tells Bind which field of the listeners is to receive this manager.
  mechaAnim = animator_triggers::Bind(*this, &MechaAnimStateCallBack::animControllor);
}

void MechaAnimatorManager::Fire(std::string_view trigger) {
  animator_triggers::Fire(mechaAnim, trigger);
}

void MechaAnimatorManager::Idle() {
  Fire("IdleTrigger");
}

void MechaAnimatorManager::Show() {
  Fire("ShowTrigger");
}

void MechaAnimatorManager::Open() {
  Fire("OpenTrigger");
}

void MechaAnimatorManager::LeftMove() {
  // The lane moves also pass their own back trigger, the one that takes LeftMove back to Run in
  // MechaController.
  animator_triggers::FireAfresh(mechaAnim, "LeftMoveBackTrigger", "LeftMoveTrigger");
}

void MechaAnimatorManager::LeftMoveBack() {
  Fire("LeftMoveBackTrigger");
}

void MechaAnimatorManager::RightMove() {
  animator_triggers::FireAfresh(mechaAnim, "RightMoveBackTrigger", "RightMoveTrigger");
}

void MechaAnimatorManager::RightMoveBack() {
  Fire("RightMoveBackTrigger");
}

void MechaAnimatorManager::Attack() {
  Fire("AttackTrigger");
}

void MechaAnimatorManager::BeAttack() {
  Fire("BeAttackTrigger");
}

void MechaAnimatorManager::Fail() {
  Fire("FailTrigger");
}

void MechaAnimatorManager::MotionEnterHandler(int /*shortNameHash*/) {}

void MechaAnimatorManager::MotionExitHandler(int /*shortNameHash*/) {}

}  // namespace game
