// The thrown and homing props of the slot: missile, shells, fly bombs, fire
// ball and gloves.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/pool.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "game/audio/audio_manger.h"
#include "game/props/create_prop_manager.h"
#include "game/props/fire_ball_behaviour.h"
#include "game/props/fly_bmob_behaviour.h"
#include "game/props/gloves_behaviour.h"
#include "game/props/missile_behaviour.h"
#include "game/props/prop_control.h"
#include "game/props/turtle_shell_behaviour.h"
#include "game/race/car_manager.h"
#include "game/race/car_move.h"
#include "game/raceflow/game_data.h"
#include "game/track/road_path_manager.h"

namespace game {

namespace {

constexpr char kMissile[] = "MissileBehaviour";
constexpr char kGreenShell[] = "GreenTurtleShellBehaviour";
constexpr char kRedShell[] = "RedTurtleShellBehaviour";
constexpr char kFlyBomb[] = "FlyBombBehaviour";
constexpr char kFireBall[] = "FireBallBehaviour";
constexpr char kGloves[] = "GlovesBehaviour";

// Thrown props start this far ahead of their user.
constexpr float kLaunchLead = 5.0f;
constexpr float kMissileInterval = 0.5f;
// A shell's speed cap, times its user's top speed.
constexpr float kShellSpeedFactor = 2.6f;
// The red shells lie 6 apart; a user nearer an edge than this fires them all
// towards the middle of the road.
constexpr float kRedShellSpacing = 6.0f;
constexpr float kRedShellEdge = 12.0f;

constexpr int kFlyBombWaves = 10;
constexpr float kFlyBombWaveInterval = 0.5f;
constexpr float kFlyBombBack = 6.0f;
constexpr float kFlyBombRise = 6.0f;
constexpr float kFlyBombAhead = 100.0f;
constexpr float kFlyBombSpacing = 30.0f;
constexpr float kFlyBombSpread = 10.0f;

constexpr engine::Vector3 kDefaultBackOffset{0.0f, 0.0f, -1.8f};

bool IsPause() {
  const GameData* gameData = GameData::Instance;
  return gameData && gameData->IsPause();
}

void PlaySound(SoundName sound) {
  AudioManger::Instance()->PlaySound(sound);
}

// The offset of the first of the three red shells; the others follow 6 and 12
// to the left, so the three straddle the user's lane and stay on the road.
float RedShellBaseOffset(float userOffset) {
  if (userOffset < -kRedShellEdge) return userOffset;
  if (userOffset > kRedShellEdge) return userOffset - 2.0f * kRedShellSpacing;
  return userOffset - kRedShellSpacing;
}

void LaunchShell(PropControl& user, const CarMove& userCar, const char* templateName, float offset) {
  auto* shell = engine::PoolManager::Pools(PropControl::kItemPoolName)
                    .Spawn(templateName)
                    ->GetComponent<TurtleShellBehaviour>();
  shell->Init(&user);
  shell->Launch(userCar.moveLen + kLaunchLead, offset, userCar.maxSpeed * kShellSpeedFactor);
}

// The waves of a fly-bomb attack, run by the user's prop slot.
engine::Sequence FlyBombWaves(PropControl& user, int bombCount) {
  engine::SpawnPool& pool = engine::PoolManager::Pools(PropControl::kItemPoolName);
  for (int wave = 0; wave < kFlyBombWaves; ++wave) {
    const CarMove* userCar = user.GetComponent<CarMove>();
    const RoadPathManager* road = RoadPathManager::Instance;
    if (!userCar || !road) co_return;
    const engine::Transform& self = user.GetTransform();
    for (int j = 1; j < bombCount; ++j) {
      auto* bomb = pool.Spawn(kFlyBomb)->GetComponent<FlyBmobBehaviour>();
      bomb->Init(&user);
      const engine::Vector3 start =
          self.Position() - self.Forward() * kFlyBombBack + self.Up() * kFlyBombRise;
      const float len = userCar->moveLen + kFlyBombAhead + kFlyBombSpacing * static_cast<float>(j);
      const engine::Vector3 end =
          road->GetPointByLen(len, engine::Random::Range(-kFlyBombSpread, kFlyBombSpread));
      bomb->Launch(start, end);
      PlaySound(SoundName::Shooting);
    }
    if (IsPause()) co_await engine::WaitWhile(IsPause);
    co_await engine::WaitForSeconds(kFlyBombWaveInterval);
  }
}

// Shows the user's fire ball or gloves for lastTime seconds: the one already
// riding on the car while shown is set, else a new one from the pool, placed
// at the car's back.
template <typename Behaviour>
void ShowRidingProp(PropControl& user, const char* name, bool shown, float lastTime) {
  engine::Transform& car = user.GetTransform();
  Behaviour* prop = nullptr;
  if (shown) {
    if (engine::Transform* child = car.Find(name)) prop = child->GetGameObject().GetComponent<Behaviour>();
  }
  if (!prop) {
    engine::GameObject* object = engine::PoolManager::Pools(PropControl::kItemPoolName).Spawn(name, &car);
    object->SetName(name);
    engine::Transform& placed = object->GetTransform();
    const CarManager* manager = CarManager::Instance;
    placed.SetLocalPosition(manager ? manager->carBackOffset : kDefaultBackOffset);
    placed.SetLocalRotation(engine::Quaternion::Identity());
    placed.SetLocalScale(engine::Vector3::One());
    prop = object->GetComponent<Behaviour>();
    prop->Init(&user);
  }
  prop->Show(lastTime);
}

}  // namespace

engine::Sequence PropControl::IEStartMissile(int count) {
  const CarMove* user = GetComponent<CarMove>();
  if (!user) co_return;
  std::vector<engine::Ref<CarMove>> targets;
  if (CarManager* manager = CarManager::Instance) targets = manager->GetPreCarList(*user, count);
  engine::SpawnPool& pool = engine::PoolManager::Pools(kItemPoolName);
  for (int i = 0; i < count; ++i) {
    auto* missile = pool.Spawn(kMissile)->GetComponent<MissileBehaviour>();
    missile->Init(this);
    CarMove* target = i < static_cast<int>(targets.size()) ? targets[i].Get() : nullptr;
    missile->Launch(user->moveLen + kLaunchLead, user->xOffset, target, user->xOffset);
    if (isPlayer) PlaySound(SoundName::Shooting);
    if (i + 1 == count) break;
    if (IsPause()) co_await engine::WaitWhile(IsPause);
    co_await engine::WaitForSeconds(kMissileInterval);
  }
}

void PropControl::StartGreenTurtleShell() {
  const CarMove* user = GetComponent<CarMove>();
  if (!user) return;
  LaunchShell(*this, *user, kGreenShell, user->xOffset);
  if (isPlayer) PlaySound(SoundName::ShellShoot);
}

void PropControl::StartRedTurtleShell() {
  const CarMove* user = GetComponent<CarMove>();
  if (!user) return;
  const float base = RedShellBaseOffset(user->xOffset);
  for (int i = 0; i < 3; ++i)
    LaunchShell(*this, *user, kRedShell, base + kRedShellSpacing * static_cast<float>(i));
  if (isPlayer) PlaySound(SoundName::ShellShoot);
}

void PropControl::StartFlyBomb(int bombCount) {
  StartSequence("IEStartFlyBomb", FlyBombWaves(*this, bombCount));
  if (CreatePropManager* spawner = CreatePropManager::Instance) spawner->InsertGruop();
}

void PropControl::StartFireBall(float lastTime) {
  ShowRidingProp<FireBallBehaviour>(*this, kFireBall, isFireBall, lastTime);
  if (isPlayer) PlaySound(SoundName::FireBall);
}

void PropControl::StartGloves() {
  const GameData* gameData = GameData::Instance;
  ShowRidingProp<GlovesBehaviour>(*this, kGloves, isGlove, gameData ? gameData->GloveTime : 0.0f);
}

}  // namespace game
