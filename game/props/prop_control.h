// A race car's props: the buff flags that the car's motion reads, the player
// flag, the car and robot models, and a record of the slot's set-up and of
// every prop fired.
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

  // The slot's set-up before the car starts, counted in initCount.
  void Init() { ++initCount; }
  // A prop fired on this car, as if taken from the slot; kept in usedProps.
  void UsePropByType(PropType propType) { usedProps.push_back(propType); }

  int initCount = 0;
  // Every prop fired, oldest first.
  std::vector<PropType> usedProps;
};

}  // namespace game
