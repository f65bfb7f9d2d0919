/*
 * Runs two kinds of effect on one car from a shared pool. The wheel traces and sparks are spawned
 * hidden shortly after start, and showing or hiding them afterwards only toggles the objects. Buff
 * and hit effects are spawned on each play, attached to the car and sent back to the pool on stop.
 * An entry in particleTable, even one with no object, is what marks a kind as playing, and a timed
 * stop ends in the same StopParticle as a direct call.
 */
#include "game/race/car_particle_control.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/pool.h"
#include "engine/core/templates.h"
#include "engine/render/particle_system.h"
#include "game/data/id_tool.h"
#include "game/race/car_manager.h"
#include "game/race/car_move.h"
#include "game/race/player_wheels_rotation.h"

namespace game {

namespace {

constexpr char kPoolName[] = "CarParticlePool";
// The hero model is put on the car in the same frame the car starts; the
// wheel effects wait for it.
constexpr float kWheelEffectDelay = 0.1f;
constexpr size_t kWheelCount = 4;

// Guards the use of the value as an index into kEffectNames, since an enum can hold a number cast
// from elsewhere.
bool IsKnown(CarParticleType type) {
  const int index = static_cast<int>(type);
  return index >= 0 && index < kCarParticleTypeCount;
}

// One name per kind lets a stop cancel the timer of its own kind alone: Shield, value 1, gives
// "StopParticle1".
std::string StopSequenceName(CarParticleType type) {
  return fmt::format("StopParticle{}", static_cast<int>(type));
}

// A template counts whether it is registered under the pool's name, as in
// "CarParticlePool/FX_huohua02", or under the bare effect name.
bool HasEffectTemplate(std::string_view name) {
  return engine::Templates::Has(fmt::format("{}/{}", kPoolName, name)) || engine::Templates::Has(name);
}

void SetAllActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
  for (const auto& object : objects) {
    if (engine::GameObject* live = object.Get()) live->SetActive(active);
  }
}

}  // namespace

// Fetched on first use, so a call that comes before Start or Init still has a pool.
engine::SpawnPool& CarParticleControl::Pool() {
  if (!carParticlePool) carParticlePool = &engine::PoolManager::Pools(kPoolName);
  return *carParticlePool;
}

void CarParticleControl::Start() {
  Pool();
  carMove = GetComponent<CarMove>();
  effectOfsetVec = {engine::Vector3{0.0f, -0.56f, -0.28f}, engine::Vector3{0.0f, -0.45f, -0.2f},
                    engine::Vector3{0.0f, -0.8f, -0.4f}, engine::Vector3{0.0f, -0.7f, -0.35f},
                    engine::Vector3{0.0f, 0.0f, 0.0f}};
  StartSequence("LoadWheelEffects", LoadWheelEffects());
}

engine::Sequence CarParticleControl::LoadWheelEffects() {
  co_await engine::WaitForSeconds(kWheelEffectDelay);
  PlaceWheelEffects();
}

void CarParticleControl::PlaceWheelEffects() {
  // A call may arrive before Start has filled carMove.
  if (!carMove) carMove = GetComponent<CarMove>();
  const CarMove* car = carMove.Get();
  if (!car) return;
  carId = car->carId;
  const std::vector<PlayerWheelsRotation*> wheels =
      GetGameObject()->GetComponentsInChildren<PlayerWheelsRotation>();
  // The checks from here on come before anything is despawned, so a failed call leaves the earlier
  // wheel effects in place.
  engine::GameObject* model = car->carTransform.Get();
  // Only a model with the usual four wheels gets wheel effects.
  if (wheels.size() != kWheelCount || !model) return;
  // Both templates are checked up front, so a car does not end up with traces but no sparks.
  if (!HasEffectTemplate(kTraceEffectName) || !HasEffectTemplate(kSparkEffectName)) {
    engine::Log("CarParticleControl: the wheel effects have no templates");
    return;
  }
  const int heroType = IDTool::GetModelType(carId);
  // Hero types count from 1: type 4 reads index 3, which Start sets to (0, -0.7, -0.35), while
  // type 0 or 6 gets no offset.
  const engine::Vector3 offset = heroType >= 1 && heroType <= static_cast<int>(effectOfsetVec.size())
                                     ? effectOfsetVec[static_cast<size_t>(heroType - 1)]
                                     : engine::Vector3::Zero();
  // Returns the old objects before spawning new ones, so placing again after a model change does
  // not pile up effects.
  const auto place = [&](std::string_view effect, std::vector<engine::Ref<engine::GameObject>>& list) {
    for (const engine::Ref<engine::GameObject>& placed : list) {
      if (engine::GameObject* object = placed.Get()) Pool().Despawn(object);
    }
    list.clear();
    for (const PlayerWheelsRotation* wheel : wheels) {
      engine::GameObject* object = Pool().Spawn(effect, &model->GetTransform());
      object->SetActive(false);
      object->GetTransform().SetPosition(wheel->GetTransform().Position() + offset);
      list.push_back(object);
    }
  };
  place(kTraceEffectName, traceList);
  place(kSparkEffectName, sparkList);
}

void CarParticleControl::Init() {
  carParticlePool = &engine::PoolManager::Pools(kPoolName);
  particleTable.clear();
}

void CarParticleControl::ShowTrace() {
  SetAllActive(traceList, true);
  // The flag follows the traces alone; showing or hiding sparks leaves it as it is.
  isShowRunEffect = true;
}

void CarParticleControl::HideTrace() {
  SetAllActive(traceList, false);
  isShowRunEffect = false;
}

void CarParticleControl::ShowSpark() {
  SetAllActive(sparkList, true);
}

void CarParticleControl::HideSpark() {
  SetAllActive(sparkList, false);
}

void CarParticleControl::PlayParticle(CarParticleType particleType, bool autoStop, float waitTime) {
  // A repeat is dropped whole, with its waitTime: a Shield started for 2 s and played again after
  // 1 s still stops at 2 s.
  if (particleTable.contains(particleType)) return;
  if (!IsKnown(particleType)) {
    engine::Log("CarParticleControl: no effect of kind {}", static_cast<int>(particleType));
    return;
  }
  const std::string_view name = kEffectNames[static_cast<size_t>(particleType)];
  engine::GameObject* effect = nullptr;
  if (HasEffectTemplate(name)) {
    effect = SpawnEffect(particleType, name);
  } else {
    // Missing art must not stop the hit or buff that plays it: the kind still
    // counts as playing and stops on time, just without anything to see.
    engine::Log("CarParticleControl: the effect \"{}\" has no template", name);
  }
  particleTable.emplace(particleType, effect);
  // Without autoStop the kind stays in the table, blocking further plays, until StopParticle or
  // Init removes it.
  if (autoStop) StartSequence(StopSequenceName(particleType), StopLater(particleType, waitTime));
}

engine::GameObject* CarParticleControl::SpawnEffect(CarParticleType particleType, std::string_view name) {
  engine::Transform& car = GetTransform();
  engine::GameObject* effect = Pool().Spawn(name, car.Parent());
  engine::Transform& placed = effect->GetTransform();
  // Sized like the car (a mushroom-sized car gets a mushroom-sized effect),
  // then carried by it.
  placed.SetLocalScale(engine::Vector3::One() * car.LocalScale().x);
  // Parented before the position and rotation are set below, because those are local to the car.
  placed.SetParent(&car, true);
  // With no CarManager the effect sits 1.8 units behind the car's origin.
  engine::Vector3 at =
      CarManager::Instance ? CarManager::Instance->carBackOffset : engine::Vector3{0.0f, 0.0f, -1.8f};
  if (particleType == CarParticleType::ShapeSpeedUp) {
    const CarMove* owner = carMove.Get();
    // The car's own id is preferred, since the copy in carId is refreshed only by
    // PlaceWheelEffects.
    const int heroType = IDTool::GetModelType(owner ? owner->carId : carId);
    if (heroType == 2 || heroType == 5) at.y += kTallRobotLift;
  }
  placed.SetLocalPosition(at);
  placed.SetLocalRotation(engine::Quaternion::Identity());
  effect->SetActive(true);
  engine::ParticleSystem* system = effect->GetComponentInChildren<engine::ParticleSystem>();
  if (system) system->Play();
  particleTran = effect;
  particlePS = system;
  return effect;
}

void CarParticleControl::StopParticle(CarParticleType particleType) {
  const auto found = particleTable.find(particleType);
  if (found == particleTable.end()) return;
  // A stop that was due for this effect must not end the next one of its kind.
  StopSequence(StopSequenceName(particleType));
  // Taken out before the erase, which invalidates the iterator.
  engine::GameObject* effect = found->second.Get();
  particleTable.erase(found);
  // Null when the kind was played without a template; its entry is already gone, so it can play
  // again.
  if (!effect) return;
  engine::ParticleSystem* system = effect->GetComponentInChildren<engine::ParticleSystem>(true);
  if (system) system->Stop();
  effect->SetActive(false);
  particleTran = effect;
  particlePS = system;
  Pool().Despawn(effect);
}

bool CarParticleControl::IsParticlePlaying(CarParticleType particleType) const {
  return particleTable.contains(particleType);
}

engine::Sequence CarParticleControl::StopLater(CarParticleType particleType, float waitTime) {
  co_await engine::WaitForSeconds(waitTime);
  // Keep this call last: StopParticle also stops the sequence of this name, which is the one
  // running here.
  StopParticle(particleType);
}

}  // namespace game
