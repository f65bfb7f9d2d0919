#include "game/props/behaviour_base.h"

#include "engine/core/game_object.h"
#include "engine/core/pool.h"
#include "engine/physics/collider.h"
#include "game/audio/audio_manger.h"
#include "game/props/normal_car_item.h"
#include "game/props/prop_control.h"
#include "game/race/car_move.h"
#include "game/race/normal_car_control.h"

namespace game {

void BehaviourBase::Init(PropControl* user) {
  itemPool = &engine::PoolManager::Pools(PropControl::kItemPoolName);
  selfPropControl = user;
}

void BehaviourBase::Recycle() {
  engine::GameObject* object = GetGameObject();
  if (itemPool && itemPool->IsSpawned(object)) {
    itemPool->Despawn(object);
  } else {
    object->SetActive(false);
  }
}

namespace {

constexpr char kCarTag[] = "ItemCar";

engine::GameObject* CarObjectOf(const engine::Collider& other) {
  engine::GameObject* object = other.GetGameObject();
  return object && object->CompareTag(kCarTag) ? object : nullptr;
}

}  // namespace

PropControl* BehaviourBase::RaceCarOf(const engine::Collider& other) {
  engine::GameObject* object = CarObjectOf(other);
  return object ? object->GetComponent<PropControl>() : nullptr;
}

CarMove* BehaviourBase::TrafficCarOf(const engine::Collider& other) {
  engine::GameObject* object = CarObjectOf(other);
  if (!object || !object->GetComponent<NormalCarControl>()) return nullptr;
  return object->GetComponent<CarMove>();
}

void BehaviourBase::KnockAwayTrafficCar(CarMove& trafficCar) {
  if (IsPlayerUser()) {
    AudioManger::Instance()->PlaySound(SoundName::CarCrashFly);
    if (auto* coins = trafficCar.GetComponent<NormalCarItem>()) coins->AddCoinByID();
  }
  trafficCar.ExplodeCar();
}

bool BehaviourBase::IsPlayerUser() const {
  const PropControl* user = selfPropControl.Get();
  return user && user->isPlayer;
}

}  // namespace game
