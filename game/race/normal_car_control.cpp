/*
 * Looks up the car's CarMove again whenever the component is enabled.
 */
#include "game/race/normal_car_control.h"

#include "engine/core/game_object.h"
#include "game/race/car_move.h"

namespace game {

void NormalCarControl::OnEnable() {
  carMove = GetComponent<CarMove>();
}

}  // namespace game
