// The speed pad: every car that drives over it gets a one-second speed-add,
// refreshed on each pad. The pad stays on the road.
#pragma once

#include "game/props/props_base.h"

namespace game {

class SpeedUpProp : public PropsBase {
 public:
  static constexpr float kSpeedAddTime = 1.0f;

  SpeedUpProp() { isCanBeAbsorb = false; }

  void GetItem(PropControl& propCon) override;
};

}  // namespace game
