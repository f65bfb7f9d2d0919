// The buffs of the slot (speed-up, speed-add, magnet, shield, mushroom, robot
// form) and the hazards it leaves or strikes with.
#include "game/props/prop_control.h"

namespace game {

void PropControl::StartSpeedUp(float lastTime) {
  speedUpTime = lastTime;
  isSpeedUp = true;
}
void PropControl::StartSpeedAdd(float lastTime) {
  speedAddTime = lastTime;
}
void PropControl::StartMagnet(float lastTime) {
  magnetTime = lastTime;
}
void PropControl::StartShield(float lastTime) {
  shieldTime = lastTime;
}
void PropControl::StopShield() {
  isShield = false;
}
void PropControl::StartMushroom(float lastTime) {
  mushroomTime = lastTime;
}
void PropControl::StartShapeShift(float lastTime) {
  shapeShftTime = lastTime;
}
void PropControl::ChangeToCar() {}
void PropControl::StartBananaPeel() {}
void PropControl::StartMine() {}
void PropControl::StartLighting() {}
void PropControl::StartCuttleFish() {}

}  // namespace game
