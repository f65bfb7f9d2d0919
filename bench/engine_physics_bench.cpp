// Physics costs of one race step: five kinematic cars driving through a field
// of 60 trigger pickups, the cars' forward probe ray and a blast overlap.
// Targets on the development machine: a step within 20 us, a ray within 1 us,
// an overlap within 2 us. Each runs on a flat field (/0: every collider on a
// root object) and on a nested one (/1: the pickups under a placed track root,
// each car's collider on a child of the car), as scenes are really built.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace {

using namespace engine;

constexpr int kCars = 5;
constexpr int kPickups = 60;
constexpr float kTrackLength = 200.0f;
constexpr int kCarLayer = 8;

struct RaceField {
  std::vector<GameObject*> cars;

  explicit RaceField(bool nested) {
    World::Instance().Reset();
    Layers::RestoreDefaults();
    Layers::Define(kCarLayer, "ItemCar");
    GameObject* track = nullptr;
    if (nested) {
      track = GameObject::Create("Track");
      track->GetTransform().SetPositionAndRotation({0, 0, 0}, Quaternion::Euler({0, 0.5f, 0}));
    }
    for (int i = 0; i < kPickups; ++i) {
      GameObject* pickup = GameObject::Create("Pickup", track);
      pickup->SetTag("Item");
      pickup->GetTransform().SetPosition({static_cast<float>(i % 3 - 1) * 9.0f, 0.5f, (i / 3) * 10.0f});
      pickup->AddComponent<BoxCollider>(Vector3::Zero(), Vector3{1.5f, 1.5f, 1.5f})->SetTrigger(true);
    }
    for (int i = 0; i < kCars; ++i) {
      GameObject* car = GameObject::Create("Car");
      car->SetTag("ItemCar");
      car->SetLayer(kCarLayer);
      car->GetTransform().SetPosition({static_cast<float>(i - 2) * 4.5f, 0.5f, i * 7.0f});
      GameObject* shell = nested ? GameObject::Create("Body", car) : car;
      shell->SetLayer(kCarLayer);
      shell->AddComponent<BoxCollider>(Vector3{0, 0.5f, 0}, Vector3{2, 1, 4})->SetTrigger(true);
      auto* body = car->AddComponent<Rigidbody>();
      body->SetKinematic(true);
      body->SetUseGravity(false);
      cars.push_back(car);
    }
    PhysicsWorld::Instance().Step(0.02f);
  }
  ~RaceField() { World::Instance().Reset(); }

  // Every car advances one step at 50 units/s, round the track.
  void Drive() {
    for (GameObject* car : cars) {
      Transform& t = car->GetTransform();
      Vector3 p = t.Position();
      p.z += 1.0f;
      if (p.z > kTrackLength) p.z -= kTrackLength;
      t.SetPosition(p);
    }
  }
};

void BM_StepWithCarsAndPickups(benchmark::State& state) {
  RaceField field(state.range(0) != 0);
  for (auto _ : state) {
    field.Drive();
    PhysicsWorld::Instance().Step(0.02f);
  }
  state.counters["touching"] = PhysicsWorld::Instance().TouchingPairCount();
}
BENCHMARK(BM_StepWithCarsAndPickups)->Arg(0)->Arg(1);

void BM_ForwardProbeRay(benchmark::State& state) {
  RaceField field(state.range(0) != 0);
  const int carMask = LayerMask::GetMask({"ItemCar"});
  const Vector3 from = field.cars[2]->GetTransform().Position() + Vector3{0.7f, 0.8f, 0};
  RaycastHit hit;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Physics::Raycast(from, Vector3::Forward(), 10.0f, carMask, &hit));
  }
}
BENCHMARK(BM_ForwardProbeRay)->Arg(0)->Arg(1);

void BM_BlastOverlap(benchmark::State& state) {
  RaceField field(state.range(0) != 0);
  const Vector3 centre = field.cars[2]->GetTransform().Position();
  for (auto _ : state) {
    benchmark::DoNotOptimize(Physics::OverlapSphere(centre, 5.0f));
  }
}
BENCHMARK(BM_BlastOverlap)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
