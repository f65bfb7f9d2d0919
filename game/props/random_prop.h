// The prop box: gives the car that drives through it a prop (its fixed propId,
// or a random draw), then stands empty for 3 s of race time for every car.
#pragma once

#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "game/props/props_base.h"

namespace game {

class CarParticleControl;

class RandomProp : public PropsBase {
 public:
  // Seconds of unpaused race time a taken box stays empty.
  static constexpr float kReShowTime = 3.0f;
  // Seconds the car's pick-up effect plays.
  static constexpr float kPickEffectTime = 2.0f;

  engine::Ref<CarParticleControl> carParticleCon;
  // The prop the box gives; 0 draws one at random.
  int propId = 0;

  void Init() override;
  void GetItem(PropControl& propCon) override;

  // The box's models are shown: a car may take it.
  bool IsFull() const;

 private:
  void ShowModels(bool show);
  engine::Sequence IEReShow();
};

}  // namespace game
