/*
 * Checks ray and sphere queries against small scenes whose answers can be worked out by hand. A
 * typical test builds colliders with the fixture's helpers, changes a transform, shape, layer or
 * switch, and queries at once, often without stepping the world, so that a stale answer shows up
 * as a wrong name or distance. Rays are judged by the collider, distance, point and normal they
 * report, spheres by the names of what they return. Unit boxes are used widely, so a box centred
 * at z 5 is met at 4.5 from the origin.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "physics_test_support.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Raycasts = PhysicsTest;

// Keeps the order and any duplicates of the query result, so a test that matches it with
// ElementsAre also pins the order and that each collider comes once.
std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
  std::vector<std::string> names;
  for (Collider* collider : colliders) names.push_back(collider->GetGameObject()->Name());
  return names;
}

TEST_F(Raycasts, LayerMaskSkipsCollidersOnOtherLayers) {
  Layers::Define(8, "ItemCar");
  GameObject* wall = Box("Wall", {0, 0, 5});
  GameObject* car = Box("Car", {0, 0, 9});
  car->SetLayer(Layers::NameToLayer("ItemCar"));

  RaycastHit hit;
  // The wall's near face at 4.5 is closer, so this hit proves that the masked-out wall does not
  // block the ray. The car is met at 9 - 0.5 = 8.5.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20, LayerMask::GetMask({"ItemCar"}), &hit));
  EXPECT_EQ(hit.collider->GetGameObject(), car);
  EXPECT_NEAR(hit.distance, 8.5f, 1e-3f);
  EXPECT_TRUE(Approximately(hit.point, {0, 0, 8.5f}, 1e-3f));
  EXPECT_TRUE(Approximately(hit.normal, {0, 0, -1}, 1e-3f));

  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20, LayerMask::All(), &hit));
  EXPECT_EQ(hit.collider->GetGameObject(), wall);
  // Stops 0.1 short of the car's face at 8.5, so the length limit alone turns the hit into a miss.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 8.4f, LayerMask::GetMask({"ItemCar"}), &hit));
}

// The opponents probe from inside their own car; only what lies outside counts.
// A ray that only asks whether it hits, on a few layers, answers as the same
// ray asking for its hit: with triggers, meshes, a layer changed since the
// last step, a ray starting inside a shape and a kinematic body moved since
// the last step.
TEST_F(Raycasts, YesOrNoRaysOnAFewLayersAnswerAsRaysThatReportTheHit) {
  Layers::Define(8, "ItemCar");
  Layers::Define(10, "Prop");
  const int car = Layers::NameToLayer("ItemCar");
  const int prop = Layers::NameToLayer("Prop");
  // Starts on the layer it was created with, which none of the masks below name. It can be met
  // only because its layer is changed after the step.
  Box("Wall", {0, 0, 12}, {20, 2, 1});
  Box("Car", {0, 0, 6}, {2, 1, 4})->SetLayer(car);
  Box("Pickup", {3, 0, 4}, Vector3::One(), true)->SetLayer(prop);
  Ball("Shell", {-3, 0, 5}, 0.5f)->SetLayer(prop);
  GameObject* ramp = GameObject::Create("Ramp");
  // The triangle leans from z 8 at y -1 to z 9 at y 2, so at y 0 it lies at about 8.33. The ray
  // that starts inside the car further down ends at 7.5, short of this ramp, which shares the
  // car's layer.
  ramp->AddComponent<MeshCollider>(std::vector<Vector3>{{-2, -1, 8}, {2, -1, 8}, {0, 2, 9}});
  ramp->SetLayer(car);
  GameObject* mover = Box("Mover", {6, 0, 5}, {2, 1, 2});
  mover->SetLayer(car);
  MakeKinematic(mover);
  world.StepFrame();
  // No step follows this move or the layer change below, so the rays must take both from the
  // current state of the objects, not from what the last step saw.
  mover->GetTransform().SetPosition({6, 0, 8});
  GameObject::Find("Wall")->SetLayer(prop);

  const int masks[] = {LayerMask::Of(car), LayerMask::Of(prop), LayerMask::Of(car) | LayerMask::Of(prop)};
  // Half steps are exact in a float, so x takes 29 values, both ends included. With 3 directions,
  // 3 masks, 2 trigger settings and 3 lengths that makes 1566 pairs of rays.
  for (float x = -7.0f; x <= 7.0f; x += 0.5f) {
    for (const Vector3 direction : {Vector3{0, 0, 1}, Vector3{0.3f, 0, 1}, Vector3{-0.3f, 0.1f, 1}}) {
      for (const int mask : masks) {
        for (const bool triggers : {true, false}) {
          for (const float length : {5.0f, 10.0f, Physics::kInfinity}) {
            SCOPED_TRACE(fmt::format("x {} direction {},{} mask {} triggers {} length {}", x, direction.x,
                                     direction.y, mask, triggers, length));
            const Vector3 origin{x, 0, 0};
            RaycastHit hit;
            const bool reported = Physics::Raycast(origin, direction, length, mask, &hit, triggers);
            // A null hit asks for yes or no only. The loop compares the two forms with each other
            // and not with a known answer; the fixed rays after it supply known answers.
            EXPECT_EQ(Physics::Raycast(origin, direction, length, mask, nullptr, triggers), reported);
          }
        }
      }
    }
  }
  // From inside the car it is not met; from behind it is.
  EXPECT_FALSE(Physics::Raycast({0, 0, 6}, {0, 0, 1}, 1.5f, LayerMask::Of(car)));
  // The car spans z 4 to 8, so a ray from 2 with length 3 ends at 5, one unit past the near face.
  EXPECT_TRUE(Physics::Raycast({0, 0, 2}, {0, 0, 1}, 3.0f, LayerMask::Of(car)));
}

// The origin lies within Self, which spans z -2 to 2, and the far face at 2 must not be reported
// on the way out either. The ray runs at the height of the ball's centre, so it meets the ball at
// 6 - 1 = 5.
TEST_F(Raycasts, RayStartingInsideASolidShapeIgnoresIt) {
  Box("Self", {0, 0.5f, 0}, {2, 1, 4}, true);
  Ball("Ahead", {0, 0.8f, 6}, 1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0.8f, 0}, {0, 0, 1}, 10, LayerMask::All(), &hit));
  EXPECT_EQ(hit.collider->GetGameObject()->Name(), "Ahead");
  EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
}

TEST_F(Raycasts, TriggersCanBeLeftOut) {
  Box("Pickup", {0, 0, 3}, Vector3::One(), true);
  Box("Wall", {0, 0, 6});
  RaycastHit hit;
  // The last argument leaves triggers out. Otherwise the pickup, with its face at 2.5, would be
  // the nearer hit.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10, LayerMask::All(), &hit, false));
  EXPECT_EQ(hit.collider->GetGameObject()->Name(), "Wall");
}

TEST_F(Raycasts, UnboundedRaysReachAnythingAndDefaultMaskSkipsIgnoreRaycast) {
  Box("Far", {0, -900, 0}, {10, 1, 10});
  GameObject* hidden = Box("Hidden", {0, -5, 0});
  // Its top at y -4.5 lies in the path of the downward ray, so it would be reported instead of Far
  // if the default mask included this layer.
  hidden->SetLayer(Layers::NameToLayer("Ignore Raycast"));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, -1, 0}, &hit));
  EXPECT_EQ(hit.collider->GetGameObject()->Name(), "Far");
  EXPECT_NEAR(hit.distance, 899.5f, 1e-2f);
  // Nothing lies above the origin, so a ray without a length limit still has to end in a plain
  // miss.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 1, 0}, &hit));
}

TEST_F(Raycasts, AllHitsComeNearestFirstOncePerCollider) {
  // Created before the nearer A, so results left in creation order would fail the checks below.
  Box("B", {0, 0, 6});
  Box("A", {0, 0, 3});
  // A road surface crossed twice would report two triangles; one hit is kept.
  GameObject* road = GameObject::Create("Road");
  // The two triangles form a square at z 9 and share the diagonal from (-1, -1) to (1, 1). The ray
  // crosses at x 0, y 0, exactly on that diagonal, where both triangles can answer.
  road->AddComponent<MeshCollider>(
      std::vector<Vector3>{{-1, -1, 9}, {-1, 1, 9}, {1, 1, 9}, {-1, -1, 9}, {1, 1, 9}, {1, -1, 9}});
  const auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
  // An assertion rather than an expectation, because the lines below index the result and must not
  // run if it is shorter.
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider->GetGameObject()->Name(), "A");
  EXPECT_EQ(hits[1].collider->GetGameObject()->Name(), "B");
  EXPECT_EQ(hits[2].collider->GetGameObject()->Name(), "Road");
  EXPECT_NEAR(hits[2].distance, 9.0f, 1e-3f);
}

// The road tool snaps points onto a road surface from above and below, and
// centres them between walls with convex colliders.
TEST_F(Raycasts, MeshCollidersAreHitWhereTheirTrianglesAre) {
  GameObject* road = GameObject::Create("Road");
  road->GetTransform().SetPosition({0, 2, 0});
  // Stretches the square from ±1 to ±10 in x and z. The rays at (7, 7) therefore hit only if the
  // scale reaches the triangles, and the one at x 11 falls just outside.
  road->GetTransform().SetLocalScale({10, 1, 10});
  road->AddComponent<MeshCollider>(
      std::vector<Vector3>{{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {-1, 0, -1}, {1, 0, 1}, {1, 0, -1}});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({7, 10, 7}, {0, -1, 0}, &hit));
  EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);
  EXPECT_TRUE(Approximately(hit.normal, {0, 1, 0}, 1e-3f));
  ASSERT_TRUE(Physics::Raycast({7, -10, 7}, {0, 1, 0}, &hit));  // from below
  EXPECT_NEAR(hit.distance, 12.0f, 1e-3f);
  // The normal faces the side the ray came from, so it flips between the two rays although the
  // triangles are the same.
  EXPECT_TRUE(Approximately(hit.normal, {0, -1, 0}, 1e-3f));
  EXPECT_FALSE(Physics::Raycast({11, 10, 0}, {0, -1, 0}, &hit));  // beyond the scaled edge

  // A convex wall from a box's corner points: exact faces, no hit from inside.
  std::vector<Vector3> corners;
  for (float x : {-0.5f, 0.5f}) {
    for (float y : {-0.5f, 0.5f}) {
      for (float z : {-0.5f, 0.5f}) corners.push_back({x, y, z});
    }
  }
  // Triangles take points in threes and 8 corners do not divide evenly. Repeating four corners
  // fills the list up without changing the hull. The braces copy the points before the vector
  // grows, so reallocation cannot spoil them.
  corners.insert(corners.end(), {corners[0], corners[1], corners[2], corners[3]});  // 12 points: 4 triangles
  GameObject* wall = GameObject::Create("Wall");
  wall->GetTransform().SetPosition({30, 0, 0});
  wall->AddComponent<MeshCollider>(corners, true);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, &hit));
  EXPECT_EQ(hit.collider->GetGameObject(), wall);
  EXPECT_NEAR(hit.distance, 29.5f, 1e-3f);
  // Starts at the wall's centre with no length limit, so the far face at x 30.5 would be the hit
  // if faces counted from inside.
  EXPECT_FALSE(Physics::Raycast({30, 0, 0}, {1, 0, 0}, &hit));
}

// No frame is stepped anywhere in this test, so each ray has to pick up the transform change made
// just before it.
TEST_F(Raycasts, MovedObjectsAreFoundWhereTheyAreNow) {
  GameObject* box = Box("Box", {0, 0, 5});
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10));
  box->GetTransform().SetPosition({50, 0, 5});
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10));
  box->GetTransform().SetPosition({0, 0, 5});
  box->GetTransform().SetLocalScale({1, 1, 4});  // now reaches z = 3
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10, LayerMask::All(), &hit));
  EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
}

// A collider whose shape changes while its object stays put is met with its
// new shape by the very next query.
TEST_F(Raycasts, ChangedShapesAreFoundAsTheyAreNowWithoutAMove) {
  struct Case {
    const char* what;
    std::function<void(GameObject&)> change;
    float distance;  // of the ray from the origin along +z
  };
  // Before the change the boxes and the sphere are met at 4.5 and the mesh at 5, so every expected
  // distance differs from the stale one. For the box size, half of 5 is 2.5 and 5 - 2.5 = 2.5; for
  // the centre, 5 - 1 - 0.5 = 3.5.
  const std::vector<Case> cases = {
      {"box size",
       [](GameObject& o) {
         o.GetComponent<BoxCollider>()->SetSize({1, 1, 5});
       },
       2.5f},
      {"box centre",
       [](GameObject& o) {
         o.GetComponent<BoxCollider>()->SetCenter({0, 0, -1});
       },
       3.5f},
      {"sphere radius", [](GameObject& o) { o.GetComponent<SphereCollider>()->SetRadius(2); }, 3.0f},
      {"mesh triangles",
       [](GameObject& o) {
         o.GetComponent<MeshCollider>()->SetTriangles({{-1, -1, -2}, {1, -1, -2}, {0, 1, -2}});
       },
       3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sandbox.Restart();
    // The test framework runs SetUp once per test, not once per loop turn, so it is called by hand
    // to set the frame rate again after the restart.
    SetUp();
    GameObject* object = nullptr;
    // The start of the label picks the collider that is built. A new case must begin with "box" or
    // "sphere" to get one of those; any other label gets a mesh, and its change must ask for the
    // matching component.
    if (std::string_view(c.what).starts_with("box")) {
      object = Box("Shape", {0, 0, 5});
    } else if (std::string_view(c.what).starts_with("sphere")) {
      object = Ball("Shape", {0, 0, 5}, 0.5f);
    } else {
      object = GameObject::Create("Shape");
      object->GetTransform().SetPosition({0, 0, 5});
      object->AddComponent<MeshCollider>(std::vector<Vector3>{{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}});
    }
    // Lets the world step with the old shape first, so the change is made to a collider that is
    // already in place.
    world.StepFrame();
    c.change(*object);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10, LayerMask::All(), &hit));
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
  }
}

TEST_F(Raycasts, CollidersFollowWhateverMovesTheirAncestors) {
  GameObject* track = GameObject::Create("Track");
  GameObject* holder = GameObject::Create("Holder", track);
  GameObject* box = Box("Box", {0, 0, 5});
  box->GetTransform().SetParent(&holder->GetTransform());
  GameObject* other = GameObject::Create("Other");
  other->GetTransform().SetPosition({20, 0, 0});
  struct Step {
    const char* what;
    std::function<void()> change;
    Vector3 centre;  // where the box is now
  };
  // The changes add up, each starting from the result of the one before. The quarter turn carries
  // the local offset (0, 0, 5) to (5, 0, 0), and doubling the root makes that 10. Under the other
  // root the local pose is kept but the doubling is left behind, which gives 20 + 5 = 25.
  const Step steps[] = {
      {"nothing yet", [] {}, {0, 0, 5}},
      {"the root moves",
       [&] {
         track->GetTransform().SetPosition({0, 0, 10});
       },
       {0, 0, 15}},
      {"the middle turns",
       [&] {
         holder->GetTransform().SetLocalEulerAngles({0, 90, 0});
       },
       {5, 0, 10}},
      {"the root grows",
       [&] {
         track->GetTransform().SetLocalScale({2, 2, 2});
       },
       {10, 0, 10}},
      {"the middle goes under another root",
       [&] { holder->GetTransform().SetParent(&other->GetTransform(), false); },
       {25, 0, 0}},
      {"that root moves, in a frame",
       [&] {
         other->GetTransform().SetPosition({20, 0, 20});
       },
       {25, 0, 20}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    // Only the last label ends this way, so that one change is checked after a step and the others
    // straight away. Renaming a label can alter what is tested.
    if (std::string_view(step.what).ends_with("in a frame")) world.StepFrame();
    EXPECT_THAT(Names(Physics::OverlapSphere(step.centre, 0.25f)), ElementsAre("Box"));
    RaycastHit hit;
    // Starts 5 above the expected centre, outside the box even when it is doubled, since a ray
    // from inside would not meet it.
    ASSERT_TRUE(
        Physics::Raycast(step.centre + Vector3{0, 5, 0}, Vector3::Down(), 10, LayerMask::All(), &hit));
    EXPECT_EQ(hit.collider->GetGameObject(), box);
  }
}

TEST_F(Raycasts, GoneOrSwitchedOffCollidersAreNeverReported) {
  GameObject* destroyed = Box("Destroyed", {0, 0, 2});
  GameObject* inactive = Box("Inactive", {0, 0, 3});
  GameObject* disabled = Box("Disabled", {0, 0, 4});
  Box("Live", {0, 0, 5});
  GameObject::Destroy(destroyed);  // still there until the frame ends
  inactive->SetActive(false);
  disabled->GetComponent<BoxCollider>()->SetEnabled(false);
  RaycastHit hit;
  // The three boxes that are gone or switched off all stand in front of Live, so any of them still
  // being reported would become the nearest hit.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10, LayerMask::All(), &hit));
  EXPECT_EQ(hit.collider->GetGameObject()->Name(), "Live");
  // The sphere covers z 0 to 6 and so reaches all four boxes.
  EXPECT_THAT(Names(Physics::OverlapSphere({0, 0, 3}, 3)), ElementsAre("Live"));
}

// A NaN that game code writes into a transform must not reach Bullet's trees.
TEST_F(Raycasts, BrokenTransformsAreLeftOutUntilMended) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  GameObject* box = Box("Box", {0, 0, 5});
  LogCapture log;
  box->GetTransform().SetPosition({nan, 0, 5});
  // Box has a good earlier place to fall back on, while this one is broken from the start and has
  // none, so it must stay out of queries.
  Box("Late", {nan, 0, 6});
  world.StepFrames(2);
  EXPECT_TRUE(log.Contains("not finite"));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10, LayerMask::All(), &hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);  // still where it last was
  // Once mended it is found without another step, and its face at 1.5 is nearer than Box at 4.5.
  GameObject::Find("Late")->GetTransform().SetPosition({0, 0, 2});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10, LayerMask::All(), &hit));
  EXPECT_EQ(hit.collider->GetGameObject()->Name(), "Late");
}

TEST_F(Raycasts, BadArgumentsAreClearErrors) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_THROW(Physics::Raycast({0, 0, 0}, {0, 0, 0}), EngineError);
  EXPECT_THROW(Physics::Raycast({nan, 0, 0}, {0, 0, 1}), EngineError);
  EXPECT_THROW(Physics::Raycast({0, 0, 0}, {0, 0, 1}, -1.0f), EngineError);
  EXPECT_THROW(Physics::RaycastAll({0, 0, 0}, {0, nan, 1}), EngineError);
  EXPECT_THROW(Physics::OverlapSphere({0, 0, 0}, -1), EngineError);
  EXPECT_THROW(Physics::OverlapSphere({0, 0, 0}, nan), EngineError);
  // Zero is a valid length, unlike a negative one: it gives a miss and does not throw.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 0.0f));
}

using Overlaps = PhysicsTest;

// Blasts strike exactly the cars within the radius: shapes just inside count,
// shapes just outside do not, whatever their kind.
TEST_F(Overlaps, ReturnExactlyTheShapesThatMeetTheSphere) {
  Box("BoxIn", {5.49f, 0, 0});         // face at 4.99
  Box("BoxOut", {-5.52f, 0, 0});       // face at 5.02
  Ball("BallIn", {0, 5.95f, 0}, 1);    // surface at 4.95
  Ball("BallOut", {0, -6.03f, 0}, 1);  // surface at 5.03
  Box("CornerIn", {3.9f, 0, 3.9f});    // centre 5.5 away, nearest edge (3.4, 3.4): 4.81
  Box("CornerOut", {4.1f, 0, 4.1f});   // nearest edge (3.6, 3.6): 5.09, though the bounds overlap
  Box("Touching", {0, 0, 5.5f});       // face exactly at 5
  GameObject* far = Box("Far", {0, 0, 50});
  far->AddComponent<Rigidbody>()->SetUseGravity(false);

  // The expected names are in creation order, and Touching shows that a distance equal to the
  // radius counts.
  EXPECT_THAT(Names(Physics::OverlapSphere({0, 0, 0}, 5)),
              ElementsAre("BoxIn", "BallIn", "CornerIn", "Touching"));
  // The nearest shape is CornerIn at 3.4 times the square root of 2, about 4.81, so a radius of
  // 4.8 just misses everything.
  EXPECT_THAT(Names(Physics::OverlapSphere({0, 0, 0}, 4.8f)), ElementsAre());
  // A radius of zero is allowed and acts as a point test, here at the centre of Far.
  EXPECT_THAT(Names(Physics::OverlapSphere({0, 0, 50}, 0)), ElementsAre("Far"));
}

TEST_F(Overlaps, MeshesCountWhereTheirSurfaceIs) {
  GameObject* road = GameObject::Create("Road");
  road->AddComponent<MeshCollider>(
      std::vector<Vector3>{{-9, 0, -9}, {-9, 0, 9}, {9, 0, 9}, {-9, 0, -9}, {9, 0, 9}, {9, 0, -9}});
  GameObject* hull = GameObject::Create("Hull");
  hull->GetTransform().SetPosition({0, 0, 30});
  hull->AddComponent<MeshCollider>(
      std::vector<Vector3>{{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 2}, {2, 0, 0}, {0, 2, 0}}, true);
  // The sphere is 0.9 above the flat road and over the diagonal that both triangles share, yet the
  // road is listed once. At 1.1 above, the next check finds a gap of 0.1.
  EXPECT_THAT(Names(Physics::OverlapSphere({3, 0.9f, 3}, 1)), ElementsAre("Road"));
  EXPECT_THAT(Physics::OverlapSphere({3, 1.1f, 3}, 1), IsEmpty());
  // The hull's face at x 0 is not among the two triangles given, and both of those are more than 1
  // away from this centre. The hit at distance 0.9 therefore comes from the convex hull itself.
  EXPECT_THAT(Names(Physics::OverlapSphere({-0.9f, 0.5f, 30.5f}, 1)), ElementsAre("Hull"));
  EXPECT_THAT(Physics::OverlapSphere({-1.1f, 0.5f, 30.5f}, 1), IsEmpty());
}

TEST_F(Overlaps, FilterByLayerAndTrigger) {
  Layers::Define(8, "ItemCar");
  GameObject* car = Box("Car", {1, 0, 0}, Vector3::One(), true);
  car->SetLayer(8);
  Box("Wall", {-1, 0, 0});
  // Car is a trigger and is found without asking for triggers, so sphere queries include them by
  // default.
  EXPECT_THAT(Names(Physics::OverlapSphere({0, 0, 0}, 2, LayerMask::GetMask({"ItemCar"}))),
              ElementsAre("Car"));
  // Both boxes are within reach on any layer here, so leaving triggers out is what removes Car.
  EXPECT_THAT(Names(Physics::OverlapSphere({0, 0, 0}, 2, LayerMask::All(), false)), ElementsAre("Wall"));
  EXPECT_THAT(Physics::OverlapSphere({0, 0, 0}, 2, LayerMask::Of(3)), IsEmpty());
}

}  // namespace
}  // namespace engine::test
