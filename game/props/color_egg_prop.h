// The colour egg of the exchange activity: it lies on the road only while the
// activity runs, by the activity's chance, and counts towards the race's eggs.
#pragma once

#include "game/props/props_base.h"

namespace game {

class ColorEggProp : public PropsBase {
 public:
  void Init() override;
  void GetItem(PropControl& propCon) override;
};

}  // namespace game
