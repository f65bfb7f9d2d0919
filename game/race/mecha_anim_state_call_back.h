// Listens to the states of a robot model's animator (on the animator's object)
// for the robot's MechaAnimatorManager and keeps the hash of the last state
// entered or left.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Animator;
}  // namespace engine

namespace game {

class MechaAnimatorManager;

class MechaAnimStateCallBack : public engine::Component {
 public:
  // Set by MechaAnimatorManager::Init.
  engine::Ref<MechaAnimatorManager> animControllor;

  void Awake() override;
  void OnDestroy() override;

  // The hash of the state last entered or left.
  int lastStateHash = 0;

 private:
  engine::Ref<engine::Animator> animator_;
  int listenerId_ = 0;
};

}  // namespace game
