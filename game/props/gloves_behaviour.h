// GlovesBehaviour: boxing gloves on its user's car. Every car that touches
// them is punched: a race car is stunned by GlovesHit, a traffic car is
// knocked away (for no coins).
#pragma once

#include "engine/core/ref.h"
#include "game/props/riding_prop_behaviour.h"

namespace engine {
class Animator;
}  // namespace engine

namespace game {

class GlovesBehaviour : public RidingPropBehaviour {
 public:
  // The glove animations; the left one plays while the gloves are shown.
  engine::Ref<engine::Animator> leftGloveAnim;
  engine::Ref<engine::Animator> rightGloveAnim;

  void OnTriggerEnter(engine::Collider& other) override;

  // The punch effect beside the gloves: on their right when leftGlove, else
  // on their left.
  void PlayParticle(bool leftGlove);

 protected:
  bool* UserFlag(PropControl& user) const override;
  void OnShown() override;
  void OnHidden() override;
};

}  // namespace game
