/*
 * Builds a small model by hand, has colliders added to its meshes and probes the result with
 * downward rays, so physics is checked along with the component counts. One ray is cast before and
 * after the removal and must hit the road first, then nothing. No frame is stepped in between, so
 * both changes have to reach physics immediately.
 */
#include "game/track/road_authoring.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "tests/support/engine_sandbox.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Mesh;
using engine::Vector3;

class RoadAuthoringTest : public ::testing::Test {
 protected:
  test_support::EngineSandbox sandbox;
};

// The road tool gives every road mesh a collider made from its triangles, and
// takes them all away again at once.
TEST_F(RoadAuthoringTest, EveryRoadMeshGetsAColliderFromItsTriangles) {
  GameObject* model = GameObject::Create("Model");
  GameObject* road = GameObject::Create("Road", model);
  road->AddComponent<engine::MeshRenderer>(Mesh::Ribbon({{0, 0, 0}, {0, 0, 10}}, 4));
  GameObject* kept = GameObject::Create("Kept", road);
  kept->AddComponent<engine::MeshRenderer>(Mesh::Box());
  // This triangle lies in the plane z = 0, away from the rays cast at z = 5, so it cannot be
  // mistaken for the road.
  kept->AddComponent<engine::MeshCollider>(std::vector<Vector3>{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});

  AddMeshColliders(model, false);
  EXPECT_EQ(road->GetComponents<engine::MeshCollider>().size(), 1u);
  EXPECT_EQ(kept->GetComponents<engine::MeshCollider>().size(), 1u);  // one already there is kept alone
  engine::RaycastHit hit;
  ASSERT_TRUE(engine::Physics::Raycast({1, 5, 5}, {0, -1, 0}, &hit));
  EXPECT_EQ(hit.collider->GetGameObject(), road);
  EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
  // The ribbon is 4 wide around x = 0, so x = 1 is over it and x = 3 is past its edge at 2.
  EXPECT_FALSE(engine::Physics::Raycast({3, 5, 5}, {0, -1, 0}));

  RemoveMeshColliders(model);
  EXPECT_FALSE(engine::Physics::Raycast({1, 5, 5}, {0, -1, 0}));
}

}  // namespace
}  // namespace game
