// The fixed-prop pickup: gives the car that drives through it the prop of its
// own id.
#pragma once

#include "game/props/props_base.h"

namespace game {

class CommonProp : public PropsBase {
 public:
  void GetItem(PropControl& propCon) override;
};

}  // namespace game
