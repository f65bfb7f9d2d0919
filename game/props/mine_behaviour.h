// MineBehaviour: a mine thrown up from its user's car that comes down on the
// road ahead of it. It follows the car's lane while it rises, then falls onto
// the road point 50 ahead of the car and explodes there, striking every car
// within its radius.
//
// A mine that is not launched lies armed where it was put (an item group lays
// such mines on the road): the first race car that drives into it sets it
// off, with the same blast and no user.
#pragma once

#include <string_view>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/props/behaviour_base.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class MineBehaviour : public BehaviourBase {
 public:
  static constexpr std::string_view kTemplateName = "MineBehaviour";
  // The model's node under the mine, hidden high in the air.
  static constexpr std::string_view kModelName = "Model";
  static constexpr std::string_view kExplosionEffect = "FX_baozha02_hg";
  // How high the mine rises, and the band below the top where it is hidden.
  static constexpr float kRiseHeight = 50.0f;
  static constexpr float kHiddenBand = 15.0f;
  // How far ahead of the followed car it lands.
  static constexpr float kLandAhead = 50.0f;
  static constexpr float kEffectLift = 1.5f;
  // The player's camera shakes when the player is this close ahead of the user.
  static constexpr float kShakeAhead = 45.0f;
  static constexpr float kShakeReach = 50.0f;
  // The reach of a mine lying on the road.
  static constexpr float kTouchRadius = 1.5f;

  float xOffset = 0.0f;
  float moveLen = 0.0f;
  float upSpeed = 100.0f;
  // The car it follows: its user's.
  engine::Ref<CarMove> targetCarMove;
  bool isFlying = false;
  bool isFlyingUp = false;
  engine::Transform* selfTrans = nullptr;
  engine::Vector3 targetPos;
  float maxHeight = 0.0f;
  float roadHeight = 0.0f;
  float effectRadius = 20.0f;
  // The traffic car struck last.
  engine::Ref<CarMove> normalCar;
  // Lying armed on the road: not launched and not yet gone off.
  bool isLying = false;

  void Launch(float pathLen, float offset, CarMove* targetCar);
  void FixedUpdate() override;
  // A race car that drives into a lying mine sets it off.
  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  // Out of the pool the mine lies armed, with no user, until it is launched.
  void OnEnable() override;

 private:
  void StepUp(const CarMove& car, float dt);
  void StepDown(const CarMove& car, float dt);
  void Explode();
  void ShowModel(bool show);
};

}  // namespace game
