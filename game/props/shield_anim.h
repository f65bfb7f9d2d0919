// ShieldAnim: the turning of the shield around a car, about the shield's own
// right axis.
#pragma once

#include "engine/core/component.h"

namespace game {

class ShieldAnim : public engine::Component {
 public:
  static constexpr float kDegreesPerSecond = 150.0f;

  void Update() override;
};

}  // namespace game
