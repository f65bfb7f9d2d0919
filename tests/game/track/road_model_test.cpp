/*
 * Builds road and environment models from sampled road loops and checks them from outside, through
 * physics rays, collider bounds, layers and material colours. For the rays a model is built on
 * each road's loop, and probes starting at points of that same loop must meet the walls and the
 * surface at the expected distances. The template tests compare registered names with fixed lists
 * and hold each level's ground against the lowest point of that level's own road.
 */
#include "game/track/road_model.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/layers.h"
#include "engine/core/templates.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "game/data/game_level_data.h"
#include "game/track/road_authoring.h"
#include "game/track/road_data.h"
#include "game/track/road_sampling.h"
#include "tests/game/track/track_test_support.h"

namespace game {
namespace {

using engine::Vector3;
using track_test::TrackTest;

class RoadModelTest : public TrackTest {};

// Returns -1 on a miss, which no positive expected distance with a small tolerance accepts, so a
// missing wall or surface fails the same check as a misplaced one.
float ProbeDistance(Vector3 from, Vector3 direction, float length) {
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(from, direction, length, engine::LayerMask::All(), &hit, false)) return -1.0f;
  return hit.distance;
}

TEST_F(RoadModelTest, EveryShippedRoadHasWallsWhereTheRaysLookForThem) {
  for (int id : RoadData::Instance().GetIds()) {
    SCOPED_TRACE("road " + std::to_string(id));
    // Without a fresh world the colliders of the roads built before would still be there to answer
    // this road's rays.
    engine::World::Instance().Reset();
    const std::vector<Vector3> loop = SampleRoad(id);
    engine::GameObject* model = engine::GameObject::Create("Road");
    BuildRoadModel(*model, loop);

    const float pathLen = BuildLengthTable(loop).back();
    const auto boxes = model->FindChild("LeftWall")->GetComponentsInChildren<engine::MeshRenderer>();
    // The cast cuts the division to a whole number, and the one more allows for the rest of the
    // loop: were a box 10 long, a road of 95 could have at most 9 + 1 = 10 boxes.
    EXPECT_LE(boxes.size(), static_cast<std::size_t>(pathLen / kWallBoxLength) + 1);
    // Every surface piece has one wall collider on each side, which covers
    // its own stretch of road: a wall whose bounds cover the whole loop would
    // meet every car box and every side ray everywhere on the road.
    const std::size_t surfacePieces =
        model->FindChild("Surface")->GetComponentsInChildren<engine::Collider>().size();
    EXPECT_GT(surfacePieces, 1u);
    // Twice the nominal length of a surface piece. The larger of the x and z sizes is held against
    // it, so a wall that is too long fails whichever way it runs, and its height plays no part.
    constexpr float kPieceReach = kWallBoxesPerSurfacePiece * kWallBoxLength * 2.0f;
    for (const char* wall : {"LeftWall", "RightWall"}) {
      const auto colliders = model->FindChild(wall)->GetComponentsInChildren<engine::Collider>();
      EXPECT_EQ(colliders.size(), surfacePieces) << wall;
      for (engine::Collider* collider : colliders) {
        const Vector3 size = collider->GetBounds().Size();
        EXPECT_LT(std::max(size.x, size.z), kPieceReach) << collider->GetGameObject()->Name();
      }
    }
    // The whole road is on the road layer, which the race's car boxes leave out.
    for (engine::Collider* collider : model->GetComponentsInChildren<engine::Collider>()) {
      EXPECT_EQ(collider->GetGameObject()->Layer(), kRoadLayer) << collider->GetGameObject()->Name();
    }
    EXPECT_EQ(engine::Layers::NameToLayer("Road"), kRoadLayer);

    // Starts at 1 because the heading comes from the sample before. The stride of 53 does not
    // divide 100, so the probes land at changing places within each hundred samples: 1, 54, 7, 60,
    // 13.
    for (std::size_t i = 1; i < loop.size(); i += 53) {
      const Vector3 side = LeftOf(loop[i - 1], loop[i]);
      // An opponent's side rays, 0.8 above the road, meet the walls just past
      // the outermost lane.
      const Vector3 car = loop[i] + Vector3::Up() * 0.8f;
      EXPECT_NEAR(ProbeDistance(car, side, 30), kRoadHalfWidth, 0.5f) << i;
      EXPECT_NEAR(ProbeDistance(car, -side, 30), kRoadHalfWidth, 0.5f) << i;
      // The surface is where the loop is.
      EXPECT_NEAR(ProbeDistance(loop[i] + Vector3::Up() * 5, Vector3::Down(), 10), 5.0f, 0.05f) << i;
      // Nothing else of the road lies within the authoring probes' reach.
      const auto centre = CentreBetweenWalls(loop[i], side);
      ASSERT_TRUE(centre) << i;
      EXPECT_LT(engine::Distance(*centre, loop[i]), 0.3f) << i;
    }
  }
}

TEST_F(RoadModelTest, TablesNameTheTemplatesOfEveryRace) {
  EXPECT_EQ(engine::Templates::Paths("Road/"),
            (std::vector<std::string>{"Road/Road1", "Road/Road2", "Road/Road3", "Road/Road4", "Road/Road5",
                                      "Road/Road6", "Road/Road7", "Road/Road8"}));
  EXPECT_EQ(engine::Templates::Paths("Environment/"),
            (std::vector<std::string>{"Environment/Airfield", "Environment/Canyon", "Environment/City",
                                      "Environment/Coast", "Environment/Desert", "Environment/Harbor",
                                      "Environment/Park", "Environment/Valley"}));

  // Harbor is the environment of road 3, the climb.
  engine::GameObject* harbor = engine::Templates::Instantiate("Environment/Harbor", nullptr);
  const engine::GameObject* ground = harbor->FindChild("Ground");
  ASSERT_NE(ground, nullptr);
  // Starts far above road heights, so the first sample replaces it. The ground must then be lower
  // than the lowest sample by more than kWallDepth: with a low of 2 and a depth of 3 it would have
  // to lie below -1.
  float lowest = 1e9f;
  for (const Vector3& p : SampleRoad(3)) lowest = std::min(lowest, p.y);
  EXPECT_LT(ground->GetTransform().Position().y, lowest - kWallDepth);

  // Levels on different roads share a scene type: its ground lies under each
  // level's own road, however high or low that road runs.
  const GameLevelData& levels = GameLevelData::Instance();
  for (int level = 1; level <= levels.GetDataRow(); ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    engine::GameObject* environment =
        engine::Templates::Instantiate("Environment/" + levels.GetSceneType(level), nullptr);
    ASSERT_NE(environment, nullptr);
    float low = 1e9f;
    // The table gives the road as text; std::stoi throws, and so fails the test, if that does not
    // begin with a number.
    for (const Vector3& p : SampleRoad(std::stoi(levels.GetRoadPointID(level)))) low = std::min(low, p.y);
    EXPECT_LT(environment->FindChild("Ground")->GetTransform().Position().y, low - kWallDepth);
    engine::GameObject::Destroy(environment);
  }

  engine::GameObject* road = engine::Templates::Instantiate("Road/Road3", nullptr);
  EXPECT_EQ(road->Name(), "Road3");
  for (const char* part : {"Surface", "LeftWall", "RightWall"})
    EXPECT_NE(road->FindChild(part), nullptr) << part;
}

TEST_F(RoadModelTest, EachSceneTypeHasItsGroundAndSky) {
  engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
  // BuildEnvironmentModel is handed no camera. The tag marks this one as the main camera, whose
  // background is then checked for the sky colour.
  cameraObject->SetTag(std::string(engine::Camera::kMainCameraTag));
  engine::Camera* camera = cameraObject->AddComponent<engine::Camera>();
  struct Case {
    const char* sceneType;
    engine::Color ground;
    engine::Color sky;
  };
  // City and Coast expect the same colours. Desert and Harbor stand between them, so Coast passes
  // only if it sets the sky again, since one camera serves the cases in turn.
  const Case cases[] = {
      {"City", engine::Color(0.3f, 0.55f, 0.25f), engine::Color(0.19f, 0.3f, 0.47f)},
      {"Desert", engine::Color(0.76f, 0.62f, 0.38f), engine::Color(0.45f, 0.55f, 0.7f)},
      {"Harbor", engine::Color(0.16f, 0.38f, 0.55f), engine::Color(0.3f, 0.4f, 0.52f)},
      {"Coast", engine::Color(0.3f, 0.55f, 0.25f), engine::Color(0.19f, 0.3f, 0.47f)},
  };
  const std::vector<Vector3> loop = SampleRoad(1);
  for (const Case& c : cases) {
    engine::GameObject* root = engine::GameObject::Create(c.sceneType);
    BuildEnvironmentModel(*root, loop, c.sceneType);
    const auto* ground = root->FindChild("Ground")->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(ground, nullptr) << c.sceneType;
    EXPECT_EQ(ground->SharedMaterial()->MainColor(), c.ground) << c.sceneType;
    EXPECT_EQ(camera->BackgroundColor(), c.sky) << c.sceneType;
  }
}

}  // namespace
}  // namespace game
