// RidingPropBehaviour: a prop that rides along on its user's car for a while
// (the fire ball ring, the gloves). Show makes it appear for a number of
// seconds and raises the user's flag of that prop; the time counts down only
// while the race runs, and showing it again while it counts down only sets
// the time anew. At the end, or on Hide, it disappears and the flag drops.
#pragma once

#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "game/props/behaviour_base.h"

namespace game {

class NormalCarControl;

class RidingPropBehaviour : public BehaviourBase {
 public:
  // Seconds left.
  float waitTime = 0.0f;
  // Traffic car last knocked away.
  engine::Ref<NormalCarControl> normalCar;

  void Show(float skillTime);
  void Hide();

 protected:
  // The user's flag of this prop (isFireBall, isGlove).
  virtual bool* UserFlag(PropControl& user) const = 0;
  virtual void OnShown() {}
  virtual void OnHidden() {}

 private:
  engine::Sequence CountDown();
  void Finish();
};

}  // namespace game
