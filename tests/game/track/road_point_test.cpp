/*
 * Tests the component that keeps a road as child point objects with a smooth path sampled through
 * them. The helper creates the children, adds the component, and then calls GetPointList and
 * UpdateSmoothPath in that order. From there a test either puts its own samples into smoothPath
 * and resamples them into new children, or sets a road model and lets the adjust methods snap the
 * points to the surface or centre them between the walls.
 */
#include "game/track/road_point.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/mesh_collider.h"
#include "game/track/road_model.h"
#include "game/track/road_sampling.h"
#include "tests/game/track/track_test_support.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

class RoadPointTest : public track_test::TrackTest {
 protected:
  RoadPoint* MakePoints(const std::vector<Vector3>& positions, bool isLoop = true) {
    GameObject* object = GameObject::Create("RoadPoint");
    for (std::size_t i = 0; i < positions.size(); ++i) {
      GameObject::Create("P" + std::to_string(i), object)->GetTransform().SetPosition(positions[i]);
    }
    auto* points = object->AddComponent<RoadPoint>();
    // Has to be set before the list is collected, because it decides whether the first point is
    // repeated at the end.
    points->isLoop = isLoop;
    points->GetPointList();
    points->UpdateSmoothPath();
    return points;
  }

  static std::vector<std::string> ChildNames(const RoadPoint& points) {
    std::vector<std::string> names;
    for (engine::Transform* child : points.GetTransform().Children()) {
      // Destroyed children stay attached until the frame ends. Without this check a resample would
      // show the old points and the new ones together.
      if (!child->GetGameObject().IsDestroying()) names.push_back(child->GetGameObject().Name());
    }
    return names;
  }

  static std::vector<Vector3> Positions(RoadPoint& points) {
    std::vector<Vector3> positions;
    // Collects the points anew, so the result for a loop ends with its first position again: four
    // children give five positions.
    for (const auto& point : points.GetPointList()) positions.push_back(point->GetTransform().Position());
    return positions;
  }

  // A model under a loop of four corners, rising by 8 over the far corner.
  GameObject* MakeModel(const std::vector<Vector3>& corners) {
    GameObject* model = GameObject::Create("Model");
    BuildRoadModel(*model, SampleCatmullRomLoop(CloseLoop(corners)));
    return model;
  }

  const std::vector<Vector3> kCorners = {{0, 0, 0}, {0, 4, 300}, {300, 8, 300}, {300, 4, 0}};
};

TEST_F(RoadPointTest, LoopRepeatsTheFirstPointAndOpenPolylineDoesNot) {
  const std::vector<Vector3> corners = {{0, 0, 0}, {0, 0, 50}, {50, 0, 50}};
  RoadPoint* loop = MakePoints(corners, true);
  ASSERT_EQ(loop->pointTranList.size(), 4u);
  EXPECT_EQ(loop->pointTranList.back(), loop->pointTranList.front());
  // Each listed point brings 100 samples, with one more at the end: three corners make 4 entries
  // and 401 samples as a loop, but 3 entries and 301 samples when open.
  ASSERT_EQ(loop->smoothPath.size(), 401u);
  EXPECT_EQ(loop->smoothPath.back(), corners.front());

  RoadPoint* open = MakePoints(corners, false);
  ASSERT_EQ(open->pointTranList.size(), 3u);
  ASSERT_EQ(open->smoothPath.size(), 301u);
  EXPECT_EQ(open->smoothPath.front(), corners.front());
  EXPECT_EQ(open->smoothPath.back(), corners.back());
}

TEST_F(RoadPointTest, SamplePointsAreNamedByTheSampleTheyStandOn) {
  RoadPoint* points = MakePoints({{0, 0, 0}, {0, 0, 1}}, false);
  // A path of length 95 in steps of 1.
  points->smoothPath.clear();
  for (int i = 0; i <= 95; ++i) points->smoothPath.emplace_back(0.0f, 0.0f, static_cast<float>(i));
  // A point is set where the distance first exceeds the next multiple of sampleDis, and equality
  // is not enough: sample 10 lies exactly at 10, so sample 11 gets the point, then 21 passes 20,
  // and so on up to 91. The multiple 100 lies beyond the path of 95.
  points->sampleDis = 10;
  points->GetSamplePoint();
  EXPECT_EQ(ChildNames(*points),
            (std::vector<std::string>{"Point0", "Point11", "Point21", "Point31", "Point41", "Point51",
                                      "Point61", "Point71", "Point81", "Point91"}));
  ASSERT_EQ(points->pointTranList.size(), 10u);
  EXPECT_EQ(points->pointTranList[1]->GetTransform().Position(), (Vector3{0, 0, 11}));
  engine::World::Instance().StepFrame();
  EXPECT_EQ(points->GetTransform().ChildCount(), 10);
}

TEST_F(RoadPointTest, ResampledLoopGetsNoSecondPointWhereItCloses) {
  // A square of side 10 sampled every 1: the threshold 39.6 is crossed on the
  // closing sample, which is the first point again.
  std::vector<Vector3> square;
  for (int i = 0; i < 10; ++i) square.emplace_back(static_cast<float>(i), 0.0f, 0.0f);
  for (int i = 0; i < 10; ++i) square.emplace_back(10.0f, 0.0f, static_cast<float>(i));
  for (int i = 0; i < 10; ++i) square.emplace_back(10.0f - static_cast<float>(i), 0.0f, 10.0f);
  // This side includes its end, which puts sample 40 on top of sample 0 and closes the square.
  for (int i = 0; i <= 10; ++i) square.emplace_back(0.0f, 0.0f, 10.0f - static_cast<float>(i));
  for (bool isLoop : {true, false}) {
    RoadPoint* points = MakePoints({{0, 0, 0}, {0, 0, 1}}, isLoop);
    points->smoothPath = square;
    // The multiples 9.9, 19.8, 29.7 and 39.6 are passed at samples 10, 20, 30 and 40. The loop
    // drops the last of these, and the open path keeps it.
    points->sampleDis = 9.9f;
    points->GetSamplePoint();
    std::vector<std::string> expected = {"Point0", "Point10", "Point20", "Point30"};
    if (!isLoop) expected.push_back("Point40");
    EXPECT_EQ(ChildNames(*points), expected) << isLoop;
  }
}

TEST_F(RoadPointTest, NothingToResampleKeepsThePoints) {
  RoadPoint* points = MakePoints({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}});
  // With no path there is nowhere to put new points, so the old ones must not be removed first.
  points->smoothPath.clear();
  engine::LogCapture log;
  points->GetSamplePoint();
  EXPECT_EQ(ChildNames(*points), (std::vector<std::string>{"P0", "P1", "P2"}));
}

TEST_F(RoadPointTest, VerticalSnapPutsPointsOnTheSurface) {
  const std::vector<Vector3> loop = SampleCatmullRomLoop(CloseLoop(kCorners));
  // One point above the surface, one below it, one raised and moved 3 aside, and one far from the
  // road with no surface under it.
  RoadPoint* points = MakePoints({loop[0] + Vector3{0, 10, 0},
                                  loop[150] + Vector3{0, -2, 0},
                                  loop[350] + Vector3{3, 7, 0},
                                  {1000, 5, 1000}});
  points->roadModel = MakeModel(kCorners);
  points->AdjustPointVetical();
  const std::vector<Vector3> snapped = Positions(*points);
  EXPECT_TRUE(engine::Approximately(snapped[0], loop[0], 0.05f));
  EXPECT_TRUE(engine::Approximately(snapped[1], loop[150], 0.05f));
  EXPECT_NEAR(snapped[2].y, loop[350].y, 0.1f);
  EXPECT_EQ(snapped[3], (Vector3{1000, 5, 1000}));
  EXPECT_EQ(points->smoothPath, SampleCatmullRomLoop(snapped));
  engine::World::Instance().StepFrame();
  EXPECT_TRUE(points->roadModel->GetComponentsInChildren<engine::MeshCollider>().empty());
}

TEST_F(RoadPointTest, HorizontalCentringFindsTheMiddleOfTheRoad) {
  // Points about 10 apart, as resampling leaves them, all 5 to the left.
  const std::vector<Vector3> wide = {{0, 0, 0}, {0, 4, 600}, {600, 8, 600}, {600, 4, 0}};
  const std::vector<Vector3> loop = SampleCatmullRomLoop(CloseLoop(wide));
  std::vector<Vector3> shifted;
  // The loop has 501 samples nearly 5 apart, so taking every second one gives 250 points.
  for (std::size_t i = 0; i + 1 < loop.size(); i += 2)
    shifted.push_back(loop[i] + LeftOf(loop[i], loop[i + 1]) * 5.0f);
  RoadPoint* points = MakePoints(shifted);
  points->roadModel = MakeModel(wide);
  points->AdjustPointHorizontal();
  const std::vector<Vector3> centred = Positions(*points);
  // On the centre line (the repeated first point closes the loop, so the
  // first is centred too).
  for (std::size_t i = 0; i < shifted.size(); ++i) {
    // Measured to the nearest sample of the centre line, not to the point's own. As the samples
    // lie nearly 5 apart, the limit of 0.4 also bounds how far a point may slide along the road.
    float off = 1e9f;
    for (const Vector3& sample : loop) off = std::min(off, engine::Distance(centred[i], sample));
    EXPECT_LT(off, 0.4f) << i;
  }

  // Out here no wall is within reach, so the point must be reported and left exactly where it is.
  points->pointTranList[2]->GetTransform().SetPosition({2000, 0, 0});
  engine::LogCapture log;
  points->AdjustPointHorizontal();
  EXPECT_TRUE(log.Contains("Point check Error"));
  EXPECT_EQ(Positions(*points)[2], (Vector3{2000, 0, 0}));
}

TEST_F(RoadPointTest, CollidersNeedARoadModel) {
  RoadPoint* points = MakePoints({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}});
  engine::LogCapture log;
  points->AddMeshCollider(true);
  points->RemoveMeshCollider();
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"No Road Model", "No Road Model"}));
}

}  // namespace
}  // namespace game
