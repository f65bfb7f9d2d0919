// FireBallBehaviour: a ring of flames circling its user's car. Every car that
// touches it is struck, as often as it touches it: a race car is slowed by
// FireBallHit, a traffic car is knocked away.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "game/props/riding_prop_behaviour.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class FireBallBehaviour : public RidingPropBehaviour {
 public:
  // Degrees per frame about the ring's centre.
  float rotateSpeed = 6.0f;
  // The flame nodes.
  std::vector<engine::Ref<engine::GameObject>> fireTransList;
  engine::Transform* selfTrans = nullptr;

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  bool* UserFlag(PropControl& user) const override;
};

}  // namespace game
