// Listens to the states of a car model's animator (on the animator's object)
// and passes each state enter and exit to the model's AnimatorManager.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Animator;
}  // namespace engine

namespace game {

class AnimatorManager;

class AnimatorStateCallBack : public engine::Component {
 public:
  // Set by AnimatorManager::Init.
  engine::Ref<AnimatorManager> animatorController;

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::Animator> animator_;
  int listenerId_ = 0;
};

}  // namespace game
