// The pose of a hero's robot on the menu's stages, following the showcase
// animator on the same object: the entrance ("chuchang") rises and spins it
// into place, "Show1" turns it once around, "Show2" hops with the arms up,
// and any other state breathes gently. The pose is the child "Pose" (the
// robot's parts) and its arms "Pose/ArmL", "Pose/ArmR" (pivots at the
// shoulders).
#pragma once

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class HeroShowMotion : public engine::Component {
 public:
  // The yaw of the pose at rest: the robot's face towards the viewer.
  static constexpr float kRestYaw = 180.0f;

  void Awake() override;
  void LateUpdate() override;

 private:
  engine::Ref<engine::Animator> anim_;
  engine::Ref<engine::GameObject> pose_;
  engine::Ref<engine::GameObject> armL_;
  engine::Ref<engine::GameObject> armR_;
};

}  // namespace game
