/*
 * Provides what the props share: a registry of enabled props, sorting of struck colliders,
 * knocking away traffic cars, placement on the road, and effects and tips. Init supplies the pool
 * and the user that the other helpers rely on, and Recycle ends a prop's use. Enabling and
 * disabling update the registry together with its change counter, from which Active knows when its
 * cached lists are stale. The user may disappear while a prop is out, so helpers fetch it anew and
 * test it.
 */
#include "game/props/behaviour_base.h"

#include <vector>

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

// A function-local static is built on first use, so the order in which other statics are
// initialised does not matter.
std::vector<BehaviourBase*>& BehaviourBase::ActiveList() {
  static std::vector<BehaviourBase*> active;
  return active;
}

void BehaviourBase::OnEnable() {
  ActiveList().push_back(this);
  ++activeChanges_;
}

void BehaviourBase::OnDisable() {
  std::erase(ActiveList(), this);
  // Without this step Active would keep handing out its old list, with a pointer to this prop
  // still in it.
  ++activeChanges_;
}

namespace {

constexpr char kCarTag[] = "ItemCar";
// How far ahead on the road a prop looks to face down the road.
constexpr float kLookAhead = 1.0f;
constexpr float kTurnRate = 10.0f;

engine::GameObject* CarObjectOf(const engine::Collider& other) {
  engine::GameObject* object = other.GetGameObject();
  return object && object->CompareTag(kCarTag) ? object : nullptr;
}

}  // namespace

void BehaviourBase::Init(PropControl* user) {
  itemPool = &engine::PoolManager::Pools(PropControl::kItemPoolName);
  selfPropControl = user;
}

void BehaviourBase::Recycle() {
  engine::GameObject* object = GetGameObject();
  if (itemPool && itemPool->IsSpawned(object)) {
    itemPool->Despawn(object);
  } else {
    // Reached when Init has not set a pool or the pool did not spawn this object; hiding it takes
    // the place of despawning.
    object->SetActive(false);
  }
}

PropControl* BehaviourBase::RaceCarOf(const engine::Collider& other) {
  engine::GameObject* object = CarObjectOf(other);
  return object ? object->GetComponent<PropControl>() : nullptr;
}

// The NormalCarControl is what marks a traffic car. A CarMove alone proves nothing, since race
// cars carry one too (see UserCar).
CarMove* BehaviourBase::TrafficCarOf(const engine::Collider& other) {
  engine::GameObject* object = CarObjectOf(other);
  if (!object || !object->GetComponent<NormalCarControl>()) return nullptr;
  return object->GetComponent<CarMove>();
}

void BehaviourBase::KnockAwayTrafficCar(CarMove& trafficCar) {
  if (IsPlayerUser()) PlaySound(SoundName::CarCrashFly);
  KnockAway(trafficCar, true);
}

bool BehaviourBase::IsPlayerUser() const {
  const PropControl* user = selfPropControl.Get();
  return user && user->isPlayer;
}

// A prop that may hit its own user, like the banana peel, has to call RaceCarOf instead. Once the
// user is gone, no race car is left out.
PropControl* BehaviourBase::StruckRaceCar(const engine::Collider& other) const {
  // A traffic car is never a race car, whatever else it carries.
  if (TrafficCarOf(other)) return nullptr;
  PropControl* car = RaceCarOf(other);
  return car == selfPropControl.Get() ? nullptr : car;
}

CarMove* BehaviourBase::StruckTrafficCar(const engine::Collider& other) {
  CarMove* car = TrafficCarOf(other);
  return car && car->isRunning ? car : nullptr;
}

void BehaviourBase::KnockAway(CarMove& trafficCar, bool payCoins) const {
  PropControl* user = selfPropControl.Get();
  // Counted for every user, not just the player, and before ExplodeCar, while isRunning still
  // tells whether the car was on the road.
  if (user && trafficCar.isRunning) ++user->stats.trafficKnockedAway;
  if (payCoins && IsPlayerUser()) {
    if (auto* coins = trafficCar.GetComponent<NormalCarItem>()) coins->AddCoinByID();
  }
  trafficCar.ExplodeCar();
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
  // Both points have the same offset, so the prop faces along the road and not towards its middle.
  node.SetRotation(engine::Quaternion::LookRotation(road->GetPointByLen(len + kLookAhead, offset) - at));
}

// The position is set at once, but the rotation only closes part of the remaining angle: with dt
// 0.02 the factor is 0.02 x 10 = 0.2, a fifth per step. Each of the two points has its own hint,
// as they lie 1 unit apart; pass the same pair for the same prop on each step.
void BehaviourBase::MoveOnRoad(engine::Transform& node, float len, float offset, float dt, PathHint& hereHint,
                               PathHint& aheadHint) {
  const RoadPathManager* road = RoadPathManager::Instance;
  if (!road) return;
  const engine::Vector3 at = road->GetPointsByLen(len, offset, hereHint).shifted;
  node.SetPosition(at);
  const engine::Quaternion ahead = engine::Quaternion::LookRotation(
      road->GetPointsByLen(len + kLookAhead, offset, aheadHint).shifted - at);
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
  if (PropTips* tips = PropTips::Instance) tips->ShowHit(kind);
}

void BehaviourBase::ShowBeHitTip(PropType kind) {
  if (PropTips* tips = PropTips::Instance) tips->ShowBeHit(kind);
}

}  // namespace game
