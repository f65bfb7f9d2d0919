// A race car's prop slot and the buffs its props hold on it. This is the
// minimal form the car's motion and the race set-up use (the buff flags, the
// player flag, the car and robot models, Init and prop use, which it only
// records); the props work completes it with the slot, the prop effects and
// the hit handlers.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/data/prop_type.h"

namespace game {

class PropControl : public engine::Component {
 public:
  bool isPlayer = false;
  bool isSpeedUp = false;
  bool isSpeedAdd = false;
  bool isShield = false;
  bool isMushroom = false;
  bool isShapeShift = false;
  // The car-form model under the car object (what spins on a banana peel).
  engine::Ref<engine::GameObject> carTrans;
  // The robot-form model, hidden while the car drives as a car.
  engine::Ref<engine::GameObject> shapeShiftTrans;

  // Readies the slot before the car starts.
  void Init() { ++initCount; }
  // Fires a prop on this car, as if taken from the slot.
  void UsePropByType(PropType propType) { usedProps.push_back(propType); }

  int initCount = 0;
  // Every prop fired, oldest first.
  std::vector<PropType> usedProps;
};

}  // namespace game
