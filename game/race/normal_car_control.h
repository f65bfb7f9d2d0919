// Marks a traffic car. It has no behaviour of its own: the traffic layout
// spawns and starts traffic cars, which keep the NormalCar car type.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class CarMove;

class NormalCarControl : public engine::Component {
 public:
  engine::Ref<CarMove> carMove;

  // A pooled traffic car is enabled again for every use.
  void OnEnable() override;
};

}  // namespace game
