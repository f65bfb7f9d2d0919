// What makes the player's car the player's: it starts the car once the hero
// model is in place, announces each new lap, and gives the in-race display the
// player's progress along the race.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/data/prop_type.h"

namespace game {

class CarMove;
class CarParticleControl;
class PropControl;

class PlayerCarControl : public engine::Component {
 public:
  // The player's car control while it exists.
  static PlayerCarControl* Instance;

  engine::Ref<CarMove> carMove;
  engine::Ref<PropControl> propCon;
  engine::Ref<CarParticleControl> carParticleCon;
  // A value the scene may set for trying props out; the control ignores it.
  PropType testProp = static_cast<PropType>(0);
  engine::Vector3 prePos;
  engine::Vector3 curPos;
  // The last lap number announced.
  int preCircleCount = 1;

  void Awake() override;
  void OnDestroy() override;
  // Lap announcements run every physics step, paused or not.
  void FixedUpdate() override;

  // Readies the car's props and effects and sets the car running; race set-up
  // calls it once the hero model is on the car.
  void Init();
  // The progress bar's fill: -1 in an elimination race (it has no distance),
  // the share of the current loop in the endless mode, else the share of the
  // whole race.
  float GetPathPercent() const;
};

}  // namespace game
