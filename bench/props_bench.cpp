// The race field with props on the road: the race scene of shipped level 13,
// built by the scene builder as the loading page builds it, the player (at
// the autopilot) and four opponents racing, the pickup spawner laying its
// coins, prop boxes, pads and traffic cars, and ten thrown props in flight
// (missiles and green shells, spawned from the "ItemPool" and launched as a
// prop slot launches them). Nobody ever crosses the line, so the race runs on.
//   BM_PropsFieldStep: one 50 fps physics step of the whole scene (every
//                      component's FixedUpdate, the physics engine's step and
//                      its trigger callbacks, the frame's updates).
// Counters: the props in flight and the road items spawned, on average over
// the steps measured.
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/pool.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "game/props/behaviour_base.h"
#include "game/props/item_base.h"
#include "game/props/missile_behaviour.h"
#include "game/props/prop_control.h"
#include "game/props/turtle_shell_behaviour.h"
#include "game/race/car_manager.h"
#include "game/race/car_move.h"
#include "game/raceflow/game_data.h"
#include "game/scenes/headless_race.h"

namespace {

using namespace game;

constexpr int kLevel = 13;
constexpr int kHero = 101;
constexpr int kPropsInFlight = 10;
// Racing seconds before the measured steps: the field is under way and the
// spawner has filled the road ahead.
constexpr float kWarmUpSeconds = 12.0f;

class PropsField {
 public:
  PropsField() {
    engine::SetLogToStderr(false);
    engine::SetAssetsRoot(MECHAKART_SOURCE_ASSETS);
    HeadlessRaceOptions options;
    options.level = kLevel;
    options.hero = kHero;
    options.seed = 3;
    StartHeadlessRace(options);
    engine::World& world = engine::World::Instance();
    manager_ = CarManager::Instance;
    world.StepUntil([] { return !GameData::Instance->IsPause(); }, 1000);
    manager_->totalPathLen = 1e9f;
    world.StepFrames(static_cast<int>(kWarmUpSeconds * static_cast<float>(world.TargetFrameRate())));
  }
  ~PropsField() { engine::World::Instance().Reset(); }

  // Launches props from the opponents' slots until ten are in flight; a
  // missile without a target and a green shell fly straight down the road.
  void KeepPropsInFlight() {
    std::erase_if(inFlight_, [](const engine::Ref<BehaviourBase>& prop) {
      return !prop || !prop->GetGameObject()->ActiveInHierarchy();
    });
    engine::SpawnPool& pool = engine::PoolManager::Pools(PropControl::kItemPoolName);
    while (static_cast<int>(inFlight_.size()) < kPropsInFlight) {
      const CarMove& user = *manager_->carMoveList[1 + launches_ % (manager_->carMoveList.size() - 1)];
      auto* slot = user.GetComponent<PropControl>();
      const float offset = user.xOffset;
      if (launches_ % 2 == 0) {
        auto* missile = pool.Spawn("MissileBehaviour")->GetComponent<MissileBehaviour>();
        missile->Init(slot);
        missile->Launch(user.moveLen + 5.0f, offset, nullptr, offset);
        inFlight_.emplace_back(missile);
      } else {
        auto* shell = pool.Spawn("GreenTurtleShellBehaviour")->GetComponent<TurtleShellBehaviour>();
        shell->Init(slot);
        shell->Launch(user.moveLen + 5.0f, offset, user.maxSpeed * 2.6f);
        inFlight_.emplace_back(shell);
      }
      ++launches_;
    }
  }

  int PropsInFlight() const {
    int count = 0;
    for (const engine::Ref<BehaviourBase>& prop : inFlight_) {
      count += prop && prop->GetGameObject()->ActiveInHierarchy() ? 1 : 0;
    }
    return count;
  }

  static int RoadItems() {
    return static_cast<int>(engine::GameObject::FindObjectsOfType<ItemBase>().size());
  }

  const CarManager& Manager() const { return *manager_; }

 private:
  CarManager* manager_ = nullptr;
  std::vector<engine::Ref<BehaviourBase>> inFlight_;
  int launches_ = 0;
};

void BM_PropsFieldStep(benchmark::State& state) {
  PropsField field;
  engine::World& world = engine::World::Instance();
  double props = 0.0;
  double items = 0.0;
  int64_t samples = 0;
  int64_t step = 0;
  for (auto _ : state) {
    // Every 25 steps (half a second), outside the clock: refill the props
    // and sample what is on the road.
    if (step++ % 25 == 0) {
      state.PauseTiming();
      field.KeepPropsInFlight();
      props += field.PropsInFlight();
      items += PropsField::RoadItems();
      ++samples;
      state.ResumeTiming();
    }
    world.StepFrame(engine::World::kDefaultFixedDeltaTime);
  }
  state.counters["cars"] = static_cast<double>(field.Manager().carMoveList.size());
  state.counters["propsInFlight"] = samples ? props / static_cast<double>(samples) : 0.0;
  state.counters["roadItems"] = samples ? items / static_cast<double>(samples) : 0.0;
}
BENCHMARK(BM_PropsFieldStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
