/*
 * Gives the car a speed-add and leaves out the base GetItem, which would hide the pad.
 */
#include "game/props/speed_up_prop.h"

#include "game/props/prop_control.h"

namespace game {

void SpeedUpProp::GetItem(PropControl& propCon) {
  propCon.StartSpeedAdd(kSpeedAddTime);
}

}  // namespace game
