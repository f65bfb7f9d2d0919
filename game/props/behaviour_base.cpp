#include "game/props/behaviour_base.h"

#include "engine/core/game_object.h"
#include "engine/core/pool.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "game/audio/audio_manger.h"
#include "game/props/normal_car_item.h"
#include "game/props/prop_control.h"
#include "game/props/scene_particle_controller.h"
#include "game/race/car_move.h"
#include "game/race/normal_car_control.h"
#include "game/raceflow/game_data.h"
#include "game/raceflow/prop_tips.h"
#include "game/track/road_path_manager.h"

namespace game {

namespace {

constexpr char kItemPoolName[] = "ItemPool";
constexpr char kCarTag[] = "ItemCar";
// How far ahead on the road a prop looks to face down the road.
constexpr float kLookAhead = 1.0f;
constexpr float kTurnRate = 10.0f;

}  // namespace

void BehaviourBase::Init(PropControl* user) {
  itemPool = &engine::PoolManager::Pools(kItemPoolName);
  selfPropControl = user;
}

void BehaviourBase::Recycle() {
  engine::SpawnPool& pool = itemPool ? *itemPool : engine::PoolManager::Pools(kItemPoolName);
  engine::GameObject* object = GetGameObject();
  if (pool.IsSpawned(object)) {
    pool.Despawn(object);
  } else {
    object->SetActive(false);
  }
}

PropControl* BehaviourBase::StruckRaceCar(engine::Collider& other) const {
  engine::GameObject* object = other.GetGameObject();
  // A traffic car is never a race car, whatever else it carries.
  if (!object->CompareTag(kCarTag) || object->GetComponent<NormalCarControl>()) return nullptr;
  PropControl* car = object->GetComponent<PropControl>();
  if (!car || car == selfPropControl.Get()) return nullptr;
  return car;
}

CarMove* BehaviourBase::StruckTrafficCar(engine::Collider& other) {
  engine::GameObject* object = other.GetGameObject();
  if (!object->CompareTag(kCarTag) || !object->GetComponent<NormalCarControl>()) return nullptr;
  CarMove* car = object->GetComponent<CarMove>();
  if (!car || !car->isRunning) return nullptr;
  return car;
}

void BehaviourBase::KnockAway(CarMove& trafficCar, bool payCoins) const {
  trafficCar.ExplodeCar();
  if (!payCoins || !UserIsPlayer()) return;
  if (auto* coins = trafficCar.GetComponent<NormalCarItem>()) coins->AddCoinByID();
}

bool BehaviourBase::UserIsPlayer() const {
  const PropControl* user = selfPropControl.Get();
  return user && user->isPlayer;
}

CarMove* BehaviourBase::UserCar() const {
  const PropControl* user = selfPropControl.Get();
  return user ? user->GetComponent<CarMove>() : nullptr;
}

bool BehaviourBase::IsPause() {
  const GameData* gameData = GameData::Instance;
  return gameData && gameData->IsPause();
}

void BehaviourBase::PlaceOnRoad(engine::Transform& node, float len, float offset) {
  const RoadPathManager* road = RoadPathManager::Instance;
  if (!road) return;
  const engine::Vector3 at = road->GetPointByLen(len, offset);
  node.SetPosition(at);
  node.SetRotation(engine::Quaternion::LookRotation(road->GetPointByLen(len + kLookAhead, offset) - at));
}

void BehaviourBase::MoveOnRoad(engine::Transform& node, float len, float offset, float dt) {
  const RoadPathManager* road = RoadPathManager::Instance;
  if (!road) return;
  const engine::Vector3 at = road->GetPointByLen(len, offset);
  node.SetPosition(at);
  const engine::Quaternion ahead =
      engine::Quaternion::LookRotation(road->GetPointByLen(len + kLookAhead, offset) - at);
  node.SetRotation(engine::Quaternion::Slerp(node.Rotation(), ahead, dt * kTurnRate));
}

void BehaviourBase::PlayEffect(std::string_view name, engine::Vector3 position, engine::Transform* parent) {
  if (SceneParticleController* effects = SceneParticleController::Instance) {
    effects->PlayParticle(name, position, parent, 0.0f);
  }
}

void BehaviourBase::PlaySound(SoundName sound) {
  AudioManger::Instance()->PlaySound(sound);
}

void BehaviourBase::ShowHitTip(PropType kind) {
  PropTips::ShowHit(kind);
}

}  // namespace game
