// The thrown and homing props of the slot: missile, shells, fly bombs, fire
// ball and gloves.
#include "game/props/prop_control.h"

namespace game {

void PropControl::StartFlyBomb(int /*bombCount*/) {}

engine::Sequence PropControl::IEStartMissile(int /*count*/) {
  co_return;
}

void PropControl::StartFireBall(float /*lastTime*/) {}

void PropControl::StartGloves() {}

void PropControl::StartGreenTurtleShell() {}

void PropControl::StartRedTurtleShell() {}

}  // namespace game
