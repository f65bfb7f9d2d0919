#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "physics_test_support.h"

namespace engine::test {
namespace {

using Bodies = PhysicsTest;

// A knocked-away traffic car: 30 units/s up from a blast under its nose, then
// gravity brings it down again.
TEST_F(Bodies, ExplosionLiftsADynamicBodyWhichThenFalls) {
  GameObject* car = Box("Traffic", {0, 0, 0}, {2, 1, 4}, true);
  Rigidbody* body = MakeKinematic(car);
  world.StepFrame();

  body->SetUseGravity(true);
  body->SetMass(100);
  body->SetKinematic(false);
  body->AddExplosionForce(30, car->GetTransform().Position() + car->GetTransform().Forward(), 2, 3,
                          ForceMode::VelocityChange);
  EXPECT_NEAR(body->Velocity().y, 30.0f, 1e-3f);
  EXPECT_NEAR(body->Velocity().x, 0.0f, 1e-3f);

  float top = 0;
  int stepsUp = 0;
  for (int step = 0; step < 400 && body->Velocity().y > 0; ++step) {
    world.StepFrame();
    top = std::max(top, car->GetTransform().Position().y);
    ++stepsUp;
  }
  EXPECT_NEAR(stepsUp * 0.02f, 30.0f / 9.81f, 0.05f);
  EXPECT_NEAR(top, 30.0f * 30.0f / (2 * 9.81f), 1.0f);
  world.StepFrames(100);
  EXPECT_LT(car->GetTransform().Position().y, top - 10);
  EXPECT_LT(body->Velocity().y, -15.0f);
}

struct BlastCase {
  float distance;  // from the blast centre to the ball's surface
  float expected;  // speed gained
};

class Blasts : public PhysicsTest, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(Blasts, FallOffLinearlyWithDistanceToTheShape) {
  const BlastCase& c = GetParam();
  GameObject* ball = Ball("Ball", {c.distance + 0.5f, 0, 0}, 0.5f);
  Rigidbody* body = ball->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->AddExplosionForce(10, {0, 0, 0}, 4, 0, ForceMode::VelocityChange);
  EXPECT_NEAR(body->Velocity().x, c.expected, 1e-3f);
  EXPECT_NEAR(body->Velocity().y, 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Radius4, Blasts,
                         ::testing::Values(BlastCase{0, 10}, BlastCase{1, 7.5f}, BlastCase{3, 2.5f},
                                           BlastCase{4.5f, 0}));

TEST_F(Bodies, DynamicBodyFallsOntoAFloorAndRests) {
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* crate = Box("Crate", {0, 3, 0});
  auto* body = crate->AddComponent<Rigidbody>();
  world.StepFrames(150);
  EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.05f);
  EXPECT_NEAR(body->Velocity().y, 0.0f, 0.05f);
}

// The floor is a triangle mesh, as a road piece is: a body falling on it is
// the first thing that looks inside it.
TEST_F(Bodies, DynamicBodyFallsOntoAMeshFloorAndRests) {
  GameObject* floor = GameObject::Create("Floor");
  floor->AddComponent<MeshCollider>(std::vector<Vector3>{
      {-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {-10, 0, -10}, {10, 0, 10}, {10, 0, -10}});
  GameObject* crate = Box("Crate", {0, 3, 0});
  auto* body = crate->AddComponent<Rigidbody>();
  world.StepFrames(150);
  EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.05f);
  EXPECT_NEAR(body->Velocity().y, 0.0f, 0.05f);
}

// A body pushes only against layers it collides with: through the first
// floor, onto the second.
TEST_F(Bodies, DynamicBodyFallsThroughAFloorOnALayerItDoesNotCollideWith) {
  Layers::SetCollides(8, 9, false);
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20})->SetLayer(9);
  Box("Basement", {0, -5.5f, 0}, {20, 1, 20});
  GameObject* crate = Box("Crate", {0, 3, 0});
  crate->SetLayer(8);
  crate->AddComponent<Rigidbody>();
  world.StepFrames(200);
  EXPECT_NEAR(crate->GetTransform().Position().y, -4.5f, 0.05f);
}

// A step without dynamic bodies is shorter, but a kinematic body's velocity
// still comes from how far it was moved, whether or not anything is dynamic.
TEST_F(Bodies, KinematicVelocityIsHowFastItWasMovedWithOrWithoutDynamicBodies) {
  for (bool dynamicElsewhere : {false, true}) {
    SCOPED_TRACE(dynamicElsewhere ? "a dynamic body elsewhere" : "nothing dynamic");
    sandbox.Restart();
    SetUp();
    GameObject* car = Box("Car", {0, 0, 0});
    Rigidbody* body = MakeKinematic(car);
    if (dynamicElsewhere) Ball("Ball", {0, 50, 0}, 0.5f)->AddComponent<Rigidbody>();
    for (int step = 1; step <= 5; ++step) {
      car->GetTransform().SetPosition({0, 0, 0.2f * static_cast<float>(step)});  // 10 units/s
      world.StepFrame();
    }
    EXPECT_TRUE(Approximately(body->Velocity(), {0, 0, 10}, 1e-3f));
  }
}

// The velocities of a kinematic body are those of its last step, however
// often they are read and wherever game code has put it since.
TEST_F(Bodies, AKinematicBodyKeepsTheVelocitiesOfItsLastStepUntilTheNext) {
  GameObject* car = Box("Car", {0, 0, 0});
  Rigidbody* body = MakeKinematic(car);
  Transform& transform = car->GetTransform();
  for (int step = 1; step <= 3; ++step) {
    transform.SetPosition({0, 0, 0.2f * static_cast<float>(step)});                   // 10 units/s
    transform.SetRotation(Quaternion::Euler(0, 9.0f * static_cast<float>(step), 0));  // 450 degrees/s
    world.StepFrame();
  }
  const float spin = 450.0f * kDegToRad;
  struct Read {
    const char* what;
    std::function<void()> before;
    Vector3 velocity;
    Vector3 angular;
  };
  const Read reads[] = {
      {"right after the step", [] {}, {0, 0, 10}, {0, spin, 0}},
      {"read again", [] {}, {0, 0, 10}, {0, spin, 0}},
      {"moved on, not yet stepped",
       [&] {
         transform.SetPosition({0, 0, 5});
       },
       {0, 0, 10},
       {0, spin, 0}},
      {"the next step", [&] { world.StepFrame(); }, {0, 0, (5.0f - 0.6f) / 0.02f}, {0, 0, 0}},
      {"dynamic again, at rest", [&] { body->SetKinematic(false); }, {0, 0, 0}, {0, 0, 0}},
  };
  for (const Read& read : reads) {
    SCOPED_TRACE(read.what);
    read.before();
    EXPECT_TRUE(Approximately(body->Velocity(), read.velocity, 1e-2f))
        << ::testing::PrintToString(body->Velocity());
    EXPECT_TRUE(Approximately(body->AngularVelocity(), read.angular, 1e-3f))
        << ::testing::PrintToString(body->AngularVelocity());
  }
}

// A kinematic box that has driven for a while alone pushes a ball that
// appears in its way as fast as it drives, not as far as it went since it
// last met anything dynamic.
TEST_F(Bodies, AKinematicBodyPushesWithItsSpeedOfTheLastStep) {
  GameObject* paddle = Box("Paddle", {0, 0, 0}, {1, 1, 1});
  MakeKinematic(paddle);
  for (int step = 1; step <= 50; ++step) {
    paddle->GetTransform().SetPosition({0.1f * static_cast<float>(step), 0, 0});  // 5 units/s
    world.StepFrame();
  }
  GameObject* ball = Ball("Ball", {5.95f, 0, 0}, 0.5f);
  auto* body = ball->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  for (int step = 51; step <= 60; ++step) {
    paddle->GetTransform().SetPosition({0.1f * static_cast<float>(step), 0, 0});
    world.StepFrame();
  }
  EXPECT_GT(body->Velocity().x, 2.5f);
  EXPECT_LT(body->Velocity().x, 10.0f);
}

TEST_F(Bodies, KinematicBodiesFollowTheirTransformAndIgnoreForces) {
  GameObject* car = Box("Car", {0, 0, 0});
  Rigidbody* body = MakeKinematic(car);
  body->AddForce({0, 100, 0}, ForceMode::VelocityChange);
  car->GetTransform().SetPosition({0, 0, 10});
  world.StepFrame();
  EXPECT_EQ(car->GetTransform().Position(), (Vector3{0, 0, 10}));
  EXPECT_TRUE(Physics::Raycast({0, 5, 10}, {0, -1, 0}, 10));

  // Without gravity a dynamic body keeps its velocity; a teleport keeps it too.
  body->SetKinematic(false);
  EXPECT_EQ(body->Velocity(), Vector3::Zero());
  body->SetVelocity({0, 0, 5});
  world.StepFrames(10);
  EXPECT_NEAR(car->GetTransform().Position().z, 11.0f, 1e-3f);
  car->GetTransform().SetPosition({0, 0, 0});
  world.StepFrame();
  EXPECT_NEAR(car->GetTransform().Position().z, 0.1f, 1e-3f);
}

// Pooled cars are hidden and destroyed while game code still holds them.
TEST_F(Bodies, CallsOnADestroyedBodyAreClearErrors) {
  GameObject* car = Box("Traffic", {0, 0, 0});
  Collider* collider = car->GetComponent<BoxCollider>();
  Rigidbody* body = car->AddComponent<Rigidbody>();
  GameObject::Destroy(car);  // the objects stay until the end of the frame
  const std::vector<std::function<void()>> calls = {
      [&] { body->SetKinematic(true); },
      [&] {
        body->AddForce({0, 1, 0});
      },
      [&] {
        body->AddExplosionForce(1, {0, 0, 0}, 1);
      },
      [&] { (void)body->Velocity(); },
      [&] {
        (void)collider->ClosestPoint({0, 0, 0});
      },
      [&] {
        (void)collider->Raycast({0, 5, 0}, {0, -1, 0}, 10, nullptr);
      },
  };
  for (size_t i = 0; i < calls.size(); ++i) {
    try {
      calls[i]();
      ADD_FAILURE() << "call " << i << " did not throw";
    } catch (const EngineError& error) {
      EXPECT_THAT(error.what(), ::testing::HasSubstr("\"Traffic\"")) << "call " << i;
    }
  }
}

TEST_F(Bodies, BadSettingsAreRefusedAndKeepTheOldValue) {
  Rigidbody* body = Box("Car", {0, 0, 0})->AddComponent<Rigidbody>();
  body->SetMass(5);
  for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    EXPECT_THROW(body->SetMass(bad), EngineError) << bad;
  }
  EXPECT_EQ(body->Mass(), 5.0f);
  EXPECT_THROW(body->AddExplosionForce(1, {0, 0, 0}, -1), EngineError);
}

TEST_F(Bodies, AConcaveMeshBodyStaysKinematicAndSaysSo) {
  GameObject* road = GameObject::Create("Road");
  road->AddComponent<MeshCollider>(std::vector<Vector3>{{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}});
  LogCapture log;
  road->AddComponent<Rigidbody>();
  world.StepFrames(10);
  EXPECT_EQ(road->GetTransform().Position(), Vector3::Zero());
  EXPECT_TRUE(log.Contains("non-convex"));
}

// A race in full swing, left for the process exit to clear; out of line, so
// that no pointer to it stays on the stack for the leak checker to follow.
[[gnu::noinline]] void LeaveARaceRunning() {
  World::Instance().Reset();
  GameObject* car = GameObject::Create("Car");
  car->AddComponent<BoxCollider>(Vector3::Zero(), Vector3{2, 1, 4});
  car->AddComponent<Rigidbody>();
  GameObject* magnet = GameObject::Create("Magnet", car);
  magnet->AddComponent<SphereCollider>(Vector3::Zero(), 3.0f)->SetTrigger(true);
  GameObject::Create("Floor")->AddComponent<BoxCollider>(Vector3::Zero(), Vector3{50, 1, 50});
  World::Instance().StepFrames(3);
}

// The physics world goes before the scene objects at exit (it was made after
// the world); the colliders and bodies still on them must not reach back into it.
TEST(PhysicsExitDeathTest, CollidersAndBodiesAliveAtExitEndCleanly) {
  EXPECT_EXIT(
      {
        LeaveARaceRunning();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace engine::test
