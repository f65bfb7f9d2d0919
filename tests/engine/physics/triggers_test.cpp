#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/log.h"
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

}  // namespace
}  // namespace engine::test
