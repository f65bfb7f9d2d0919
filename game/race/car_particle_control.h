// A car's particle effects: the wheel skid traces and drift sparks, and the
// buff and hit effects played on the car, one of each kind at a time. This is
// the minimal form the car's motion, status effects and drivers call (Init,
// showing the wheel effects, playing and stopping an effect kind with its
// timed stop); the race-field work completes it with the "CarParticlePool"
// objects and the wheel-effect set-up.
#pragma once

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/race/car_particle_type.h"

namespace game {

class CarParticleControl : public engine::Component {
 public:
  // The four skid-trace and four spark objects under the car model.
  std::vector<engine::Ref<engine::GameObject>> traceList;
  std::vector<engine::Ref<engine::GameObject>> sparkList;
  // Skid traces are showing.
  bool isShowRunEffect = false;

  // Readies the effect table before the car starts (forgets what it held).
  void Init();

  void ShowTrace();
  void HideTrace();
  void ShowSpark();
  void HideSpark();

  // Plays the effect unless one of its kind already plays; with autoStop it
  // stops by itself waitTime seconds later.
  void PlayParticle(CarParticleType particleType, bool autoStop, float waitTime);
  void StopParticle(CarParticleType particleType);
  bool IsParticlePlaying(CarParticleType particleType) const;

 private:
  engine::Sequence StopLater(CarParticleType particleType, float waitTime);

  std::array<bool, kCarParticleTypeCount> playing_{};
};

}  // namespace game
