// A race car object as the race scene sets it up before the race: the car tag
// and layer, the trigger box and kinematic body its contacts need, its prop and
// particle controllers, its motion and its driver (the player's control or the
// opponent driver). The hero model is put on it later by the car manager.
#pragma once

#include <string>

#include "game/race/car_move.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

// Makes object a race car object of that type. A PlayerCar gets
// PlayerCarControl, an OpponentCar OpponenetCarControl, and any other car type
// no driver.
void SetUpRaceCarObject(engine::GameObject& object, CarMove::CarType carType, float startPosLen);
// A new root object of that name, set up by SetUpRaceCarObject.
engine::GameObject* CreateRaceCarObject(const std::string& name, CarMove::CarType carType, float startPosLen);

}  // namespace game
