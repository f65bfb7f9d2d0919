#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "physics_test_support.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Moves its object every fixed step, as game code moves the race cars.
class Mover : public Component {
 public:
  explicit Mover(Vector3 velocity) : velocity_(velocity) {}
  void FixedUpdate() override {
    Transform& t = GetTransform();
    t.SetPosition(t.Position() + velocity_ * World::Instance().FixedDeltaTime());
  }

 private:
  Vector3 velocity_;
};

class Thrower : public Component {
 public:
  void OnTriggerEnter(Collider&) override { throw std::runtime_error("boom"); }
};

using Triggers = PhysicsTest;

// Two kinematic trigger cars closing at 10 units/s: they touch for several
// steps but each side hears about it once, then once more when they part.
TEST_F(Triggers, MovingKinematicBoxesEnterOncePerSideAndExitOnce) {
  GameObject* a = Box("A", {-3, 0, 0}, Vector3::One(), true);
  GameObject* b = Box("B", {3, 0, 0}, Vector3::One(), true);
  for (GameObject* car : {a, b}) {
    MakeKinematic(car);
    car->AddComponent<TriggerLog>(journal);
  }
  a->AddComponent<Mover>(Vector3{5, 0, 0});
  b->AddComponent<Mover>(Vector3{-5, 0, 0});

  world.StepFrames(30);  // 0.6 s: 5 units closed, boxes overlap from step 26
  EXPECT_THAT(journal, ElementsAre("A enter B", "B enter A"));
  EXPECT_EQ(PhysicsWorld::Instance().TouchingPairCount(), 1);

  journal.clear();
  world.StepFrames(40);  // they pass through each other and apart
  EXPECT_THAT(journal, ElementsAre("A exit B", "B exit A"));
  EXPECT_EQ(PhysicsWorld::Instance().TouchingPairCount(), 0);
}

// Bodies that enter after steps have run, and a static collider that gets a
// body later, are boxed as they move like the ones there from the start.
TEST_F(Triggers, CollidersThatEnterOrGetABodyLaterAreBoxedAsTheyMove) {
  Box("Gate", {0, 0, 0}, Vector3::One(), true)->AddComponent<TriggerLog>(journal);
  world.StepFrames(3);
  GameObject* late = Box("Late", {-3, 0, 0});
  MakeKinematic(late);
  late->AddComponent<Mover>(Vector3{10, 0, 0});
  GameObject* parked = Box("Parked", {0, 0, 3});
  world.StepFrames(3);
  MakeKinematic(parked);
  parked->AddComponent<Mover>(Vector3{0, 0, -10});

  world.StepFrames(30);  // both pass through the gate
  EXPECT_THAT(journal,
              ElementsAre("Gate enter Late", "Gate enter Parked", "Gate exit Late", "Gate exit Parked"));
}

// Which pairs report: a trigger touching anything except when neither side
// moves with a body, and never two colliders of one body.
TEST_F(Triggers, OnlyPairsWithABodyAndATriggerReport) {
  GameObject* car = Box("Car", {0, 0, 0}, {2, 1, 4}, true);
  MakeKinematic(car);
  car->AddComponent<TriggerLog>(journal);
  GameObject* magnet = Box("Magnet", {0, 0, 0}, {20, 5, 20}, true);
  magnet->GetTransform().SetParent(&car->GetTransform());
  magnet->AddComponent<TriggerLog>(journal);
  GameObject* coin = Box("Coin", {0, 0, 8}, Vector3::One(), true);  // static pickups
  GameObject* box = Box("Box", {0, 0, 9}, Vector3::One(), true);
  coin->AddComponent<TriggerLog>(journal);
  box->AddComponent<TriggerLog>(journal);
  Box("Wall", {0, 0, 1}, Vector3::One(), false);  // solid, static, inside the car

  world.StepFrame();
  // Car meets the wall (car is a trigger); the magnet rides on the car's body
  // and meets both pickups, not the car; coin and box never meet.
  EXPECT_THAT(journal,
              ::testing::UnorderedElementsAre("Car enter Wall", "Magnet enter Coin", "Coin enter Magnet",
                                              "Magnet enter Box", "Box enter Magnet", "Magnet enter Wall"));
}

// Bullet keeps points a little apart as contacts too; only real touching counts.
TEST_F(Triggers, ShapesAHairApartDoNotTouch) {
  GameObject* car = Box("Car", {0, 0, 0}, Vector3::One(), true);
  MakeKinematic(car);
  car->AddComponent<TriggerLog>(journal);
  GameObject* ball = Ball("Ball", {1.51f, 0, 0}, 1);
  world.StepFrames(2);
  EXPECT_THAT(journal, IsEmpty());
  ball->GetTransform().SetPosition({1.49f, 0, 0});
  world.StepFrame();
  EXPECT_THAT(journal, ElementsAre("Car enter Ball"));
}

TEST_F(Triggers, AThrowingCallbackIsLoggedAndTheOtherSideStillHears) {
  GameObject* a = Box("A", {0, 0, 0}, Vector3::One(), true);
  MakeKinematic(a);
  a->AddComponent<Thrower>();
  a->AddComponent<TriggerLog>(journal);
  GameObject* b = Box("B", {0.5f, 0, 0}, Vector3::One(), false);
  b->AddComponent<TriggerLog>(journal);

  LogCapture log;
  world.StepFrame();
  EXPECT_THAT(journal, ElementsAre("A enter B", "B enter A"));
  EXPECT_TRUE(log.Contains("boom"));
}

// Pooled objects are switched off and on while touching: they leave without
// an exit and come back with a fresh enter.
TEST_F(Triggers, ReEnabledColliderEntersAgainWithoutAnExitInBetween) {
  GameObject* car = Box("Car", {0, 0, 0}, Vector3::One(), true);
  MakeKinematic(car);
  car->AddComponent<TriggerLog>(journal);
  GameObject* coin = Box("Coin", {0, 0, 0.5f}, Vector3::One(), true);

  world.StepFrame();
  coin->SetActive(false);
  world.StepFrame();
  coin->SetActive(true);
  world.StepFrame();
  EXPECT_THAT(journal, ElementsAre("Car enter Coin", "Car enter Coin"));
}

TEST_F(Triggers, DestroyedObjectsStopReportingAtOnce) {
  GameObject* car = Box("Car", {0, 0, 0}, Vector3::One(), true);
  MakeKinematic(car);
  car->AddComponent<TriggerLog>(journal);
  GameObject* coin = Box("Coin", {0, 0, 5}, Vector3::One(), true);
  world.StepFrame();
  GameObject::Destroy(coin);  // gone at the end of the frame
  coin->GetTransform().SetPosition({0, 0, 0.5f});
  world.StepFrame();
  EXPECT_THAT(journal, IsEmpty());
}

// A flat square of two triangles, as a road piece is built.
GameObject* Slab(const std::string& name, float half) {
  GameObject* slab = GameObject::Create(name);
  slab->AddComponent<MeshCollider>(std::vector<Vector3>{{-half, 0, -half},
                                                        {-half, 0, half},
                                                        {half, 0, half},
                                                        {-half, 0, -half},
                                                        {half, 0, half},
                                                        {half, 0, -half}});
  return slab;
}

// A kinematic trigger car dipping into a road mesh, with layers and cut pairs.
struct LayerPairCase {
  const char* name;
  int carLayer;
  int roadLayer;
  int cutA;  // the pair of layers that does not collide; -1 for none
  int cutB;
  bool touch;
};

class LayerPairs : public PhysicsTest, public ::testing::WithParamInterface<LayerPairCase> {};

TEST_P(LayerPairs, ReportOnlyBetweenLayersThatCollide) {
  const LayerPairCase& c = GetParam();
  if (c.cutA >= 0) Layers::SetCollides(c.cutA, c.cutB, false);
  GameObject* road = Slab("Road", 10);
  road->SetLayer(c.roadLayer);
  road->AddComponent<TriggerLog>(journal);
  GameObject* car = Box("Car", {0, 0.2f, 0}, {2, 1.5f, 4}, true);
  car->SetLayer(c.carLayer);
  MakeKinematic(car);
  car->AddComponent<TriggerLog>(journal);

  world.StepFrame();
  if (c.touch) {
    EXPECT_THAT(journal, ElementsAre("Road enter Car", "Car enter Road"));
  } else {
    EXPECT_THAT(journal, IsEmpty());
  }
  EXPECT_EQ(PhysicsWorld::Instance().TouchingPairCount(), c.touch ? 1 : 0);
  // Rays go by their own mask, whatever the matrix says (this one passes
  // beside the car).
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({5, 5, 0}, {0, -1, 0}, 10, LayerMask::Of(c.roadLayer), &hit));
  EXPECT_EQ(hit.collider->GetGameObject(), road);
}

INSTANTIATE_TEST_SUITE_P(Matrix, LayerPairs,
                         ::testing::Values(LayerPairCase{"SameLayer", 8, 8, -1, -1, true},
                                           LayerPairCase{"OtherLayer", 8, 9, -1, -1, true},
                                           LayerPairCase{"CutPair", 8, 9, 8, 9, false},
                                           LayerPairCase{"CutPairNamedTheOtherWay", 8, 9, 9, 8, false},
                                           LayerPairCase{"CutElsewhere", 8, 9, 8, 10, true},
                                           LayerPairCase{"CutLayerWithItself", 8, 8, 8, 8, false},
                                           LayerPairCase{"CutOnlyWithItself", 8, 9, 8, 8, true}),
                         [](const ::testing::TestParamInfo<LayerPairCase>& info) {
                           return std::string(info.param.name);
                         });

// Pairs already in the world follow a change of the matrix or of a layer at
// the next step: an exit when they stop colliding, an enter when they start.
TEST_F(Triggers, MatrixAndLayerChangesReachPairsAlreadyTouching) {
  GameObject* road = Slab("Road", 10);
  road->SetLayer(9);
  road->AddComponent<TriggerLog>(journal);
  GameObject* car = Box("Car", {0, 0.2f, 0}, {2, 1.5f, 4}, true);
  car->SetLayer(8);
  MakeKinematic(car);
  car->AddComponent<TriggerLog>(journal);

  // The road entered the world first, so it hears first.
  const std::vector<std::string> enter{"Road enter Car", "Car enter Road"};
  const std::vector<std::string> exit{"Road exit Car", "Car exit Road"};
  struct Change {
    const char* what;
    std::function<void()> apply;
    std::vector<std::string> heard;
  };
  const std::vector<Change> changes = {
      {"first step", [] {}, enter},
      {"pair cut", [] { Layers::SetCollides(8, 9, false); }, exit},
      {"pair back", [] { Layers::SetCollides(8, 9, true); }, enter},
      {"another pair cut", [] { Layers::SetCollides(8, 10, false); }, {}},
      {"road onto the cut layer", [&] { road->SetLayer(10); }, exit},
      {"road back", [&] { road->SetLayer(9); }, enter},
      {"car onto a layer that meets everything", [&] { car->SetLayer(11); }, {}},
      {"matrix restored", [] { Layers::RestoreDefaults(); }, {}},
  };
  for (const Change& change : changes) {
    journal.clear();
    change.apply();
    world.StepFrame();
    EXPECT_EQ(journal, change.heard) << change.what;
  }
}

}  // namespace
}  // namespace engine::test
