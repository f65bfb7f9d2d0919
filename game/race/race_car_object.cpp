#include "game/race/race_car_object.h"

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/props/magnet_check.h"
#include "game/props/prop_control.h"
#include "game/race/car_particle_control.h"
#include "game/race/opponenet_car_control.h"
#include "game/race/player_car_control.h"
#include "game/race/race_layers.h"

namespace game {

namespace {

// The contact volume of a car, a little smaller than the models.
constexpr engine::Vector3 kCarBoxSize{2.0f, 1.5f, 4.0f};
// A car's origin lies on the road surface, so its box sits just above it: a
// box centred on the origin would sink half into the road, touching the
// road's triangles in every physics step for nothing, and the opponents'
// forward probe (0.8 above the origin) would pass over it.
constexpr float kCarBoxClearance = 0.05f;
constexpr engine::Vector3 kCarBoxCentre{0.0f, kCarBoxSize.y * 0.5f + kCarBoxClearance, 0.0f};
constexpr char kCarTag[] = "ItemCar";

}  // namespace

void SetUpRaceCarObject(engine::GameObject& object, CarMove::CarType carType, float startPosLen) {
  // The opponents' forward probe finds cars by the layer's name.
  DefineRaceLayers();
  object.SetTag(kCarTag);
  object.SetLayer(kItemCarLayer);
  object.AddComponent<engine::BoxCollider>(kCarBoxCentre, kCarBoxSize);
  object.AddComponent<engine::Rigidbody>();
  object.AddComponent<PropControl>()->isPlayer = carType == CarMove::CarType::PlayerCar;
  object.AddComponent<CarParticleControl>();
  auto* car = object.AddComponent<CarMove>();
  car->carType = carType;
  car->startPosLen = startPosLen;
  if (carType == CarMove::CarType::PlayerCar) {
    object.AddComponent<PlayerCarControl>();
    AddMagnetCheck(object);
  }
  if (carType == CarMove::CarType::OpponentCar) object.AddComponent<OpponenetCarControl>();
}

engine::GameObject* CreateRaceCarObject(const std::string& name, CarMove::CarType carType,
                                        float startPosLen) {
  engine::GameObject* object = engine::GameObject::Create(name);
  SetUpRaceCarObject(*object, carType, startPosLen);
  return object;
}

}  // namespace game
