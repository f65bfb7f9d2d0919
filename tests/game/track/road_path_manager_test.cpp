/*
 * Exercises the road manager as a component in a running world: it builds its loop, length table
 * and models as it wakes, and is then asked for points by distance along the road. Its fields are
 * public, so several tests replace samples or settings by hand and then call Init or CalPahtLen,
 * or step a frame, to make them count. A failed build must leave the earlier loop usable, with
 * InitError telling the reason.
 */
#include "game/track/road_path_manager.h"

#include <filesystem>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/debug_draw.h"
#include "game/data/table_instance.h"
#include "game/profile/player_data.h"
#include "game/track/road_data.h"
#include "game/track/road_model.h"
#include "game/track/road_sampling.h"
#include "game/track/wu_jing_scenepath_data.h"
#include "tests/game/track/track_test_support.h"

namespace game {
namespace {

using engine::Vector3;
using track_test::TrackTest;

class RoadPathManagerTest : public TrackTest {};

TEST_F(RoadPathManagerTest, BuildsTheClosedLoopOfTheConfiguredRoad) {
  RoadPathManager* road = MakeTestRoad(3);
  ASSERT_EQ(RoadPathManager::Instance, road);

  const std::vector<Vector3> points = RoadData::Instance().GetPointList(3);
  ASSERT_EQ(road->origPointList.size(), points.size() + 1);
  EXPECT_EQ(road->origPointList.back(), points.front());
  EXPECT_EQ(road->origPointArray, road->origPointList);
  // Closing the loop adds one entry, and each entry brings 100 samples, with one more at the end:
  // 4 points make 5 entries and 501 samples. The length table runs parallel to the samples, one
  // length for each.
  ASSERT_EQ(road->smoothPointList.size(), 100 * (points.size() + 1) + 1);
  ASSERT_EQ(road->pointLenInPath.size(), road->smoothPointList.size());
  EXPECT_EQ(road->pointLenInPath.front(), 0.0f);
  EXPECT_EQ(road->pathLen, road->pointLenInPath.back());
  EXPECT_TRUE(std::is_sorted(road->pointLenInPath.begin(), road->pointLenInPath.end()));

  EXPECT_EQ(road->GetPointByLen(0, 0), points.front());
  EXPECT_EQ(road->GetPointByLen(road->pathLen, 0), points.front());
  EXPECT_TRUE(engine::Approximately(road->GetPointByLen(road->pathLen * 2.5f, 0),
                                    road->GetPointByLen(road->pathLen * 0.5f, 0), 1e-2f));
  // The argument is a fraction of a lap in spite of the name: 3.0 is three laps and 0.25 a quarter
  // of one.
  EXPECT_EQ(road->GetPointByPercent(3.0f), points.front());
  EXPECT_EQ(road->GetPointByPercent(0.25f), road->GetPointByLen(road->pathLen * 0.25f, 0));

  ASSERT_TRUE(road->roadModel);
  EXPECT_EQ(road->roadModel->Name(), "Road3");
  EXPECT_EQ(road->roadTrans, &road->roadModel->GetTransform());
  EXPECT_EQ(road->roadModel->Parent(), road->GetGameObject());
  ASSERT_TRUE(road->sceneModel);
  EXPECT_EQ(road->sceneModel->Name(), "City");
}

TEST_F(RoadPathManagerTest, HintedLookUpsGiveThePlainPointsEvenOnABrokenRoad) {
  RoadPathManager* road = MakeTestRoad(3);
  PathHint hint;
  // One hint is carried through the whole walk, so it has to cope with lengths before the start
  // and with the jump back to the first segment at the end of each lap.
  for (float len = -3.0f; len < road->pathLen * 2.5f; len += 1.7f) {
    const PathPoints points = road->GetPointsByLen(len, -9.0f, hint);
    ASSERT_EQ(points.centre, road->GetPointByLen(len, 0.0f)) << len;
    ASSERT_EQ(points.shifted, road->GetPointByLen(len, -9.0f)) << len;
  }

  // A sample that is not a number makes the rest of the table not a number,
  // where the bisection ends somewhere else than a hint would.
  std::vector<Vector3> broken;
  for (int i = 0; i < 11; ++i) broken.emplace_back(0.0f, 0.0f, static_cast<float>(i));
  broken[3].x = std::numeric_limits<float>::quiet_NaN();
  road->smoothPointList = broken;
  road->CalPahtLen();
  // Entries 0, 1 and 2 of the table are still 0, 1 and 2, so 1.5 fits the hinted segment 1. A
  // bisection over 0 to 10 compares it with entries 5, 7, 8 and 9 instead, and as a comparison
  // with NaN is false it moves up each time and ends at segment 9.
  PathHint nearStart{1};
  const PathPoints points = road->GetPointsByLen(1.5f, 2.0f, nearStart);
  EXPECT_EQ(points.centre, road->GetPointByLen(1.5f, 0.0f));
  EXPECT_EQ(points.shifted, road->GetPointByLen(1.5f, 2.0f));
}

TEST_F(RoadPathManagerTest, InstanceFollowsCreationEnablingAndDestruction) {
  RoadPathManager* first = MakeTestRoad();
  RoadPathManager* second = MakeTestRoad();
  EXPECT_EQ(RoadPathManager::Instance, second);
  // Switching the object off and on enables the manager again, which takes the instance back from
  // the one created later.
  first->GetGameObject()->SetActive(false);
  first->GetGameObject()->SetActive(true);
  EXPECT_EQ(RoadPathManager::Instance, first);

  // Destroying a manager that is not the current instance must leave the pointer alone, while
  // destroying the one it names must clear it.
  engine::GameObject::Destroy(second->GetGameObject());
  engine::World::Instance().StepFrame();
  EXPECT_EQ(RoadPathManager::Instance, first);
  engine::GameObject::Destroy(first->GetGameObject());
  engine::World::Instance().StepFrame();
  EXPECT_EQ(RoadPathManager::Instance, nullptr);
}

TEST_F(RoadPathManagerTest, EndlessModeDrawsEveryTrackOfItsTable) {
  PlayerData::Instance().SetGameMode("WuJin");
  const WuJingScenepathData& tracks = WuJingScenepathData::Instance();
  ASSERT_EQ(tracks.GetDataRow(), 7);
  // A fixed seed keeps the draws the same from run to run. With even odds, a given track would be
  // missed by all 60 draws with a chance of (6/7)^60, about 1 in 10,000.
  engine::Random::Seed(7);
  RoadPathManager* road = MakeManager([](RoadPathManager& m) { m.isTest = false; });
  EXPECT_EQ(road->roadModel->Name(), road->pathModelName);
  EXPECT_EQ(road->sceneModel->Name(), road->sceneName);

  road->isInAuthoringTool = true;
  std::set<int> drawn;
  for (int run = 0; run < 60; ++run) {
    road->Init();
    drawn.insert(road->wujinPathId);
    EXPECT_EQ(road->pathId, tracks.GetPathID(road->wujinPathId));
    EXPECT_EQ(road->pathModelName, tracks.GetPathModelName(road->wujinPathId));
    EXPECT_EQ(road->sceneName, tracks.GetSceneName(road->wujinPathId));
  }
  EXPECT_EQ(drawn, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(RoadPathManagerTest, LevelModeTakesTheRoadOfTheSelectedLevel) {
  PlayerData::Instance().SetGameMode("Level");
  // Mode and level must be set before the manager is created, because it picks its road while it
  // wakes. Level 3 leads to road 2, so a mix-up of level and road numbers would show.
  PlayerData::Instance().SetSelectedLevel(3);
  RoadPathManager* road = MakeManager([](RoadPathManager& m) { m.isTest = false; });
  EXPECT_EQ(road->curLevel, 3);
  EXPECT_EQ(road->pathId, 2);
  EXPECT_EQ(road->pathModelName, "Road2");
  EXPECT_EQ(road->sceneName, "Desert");
  EXPECT_EQ(road->smoothPointList.size(), 100 * (RoadData::Instance().GetPointList(2).size() + 1) + 1);
}

TEST_F(RoadPathManagerTest, RefreshRebuildsWithOneSetOfModels) {
  RoadPathManager* road = MakeTestRoad(1);
  road->pathId = 2;
  road->pathModelName = "Road2";
  // The flag asks for a rebuild, which the next frame carries out. That frame also clears the
  // flag, so that later frames do not build again.
  road->isRefresh = true;
  engine::LogCapture log;
  engine::World::Instance().StepFrame();
  EXPECT_TRUE(log.Contains("refresh road path"));
  EXPECT_FALSE(road->isRefresh);
  EXPECT_EQ(road->smoothPointList.size(), 100 * (RoadData::Instance().GetPointList(2).size() + 1) + 1);
  // The models of the first build went at the end of the frame.
  EXPECT_EQ(road->GetTransform().ChildCount(), 2);
  EXPECT_EQ(road->roadModel->Name(), "Road2");
}

TEST_F(RoadPathManagerTest, DebugLinesShowEveryOtherSegmentInTheAuthoringToolOnly) {
  RoadPathManager* road = MakeTestRoad(1);
  engine::World::Instance().StepFrame();
  EXPECT_TRUE(engine::DebugDraw::Lines().empty());

  road->isInAuthoringTool = true;
  engine::World::Instance().StepFrame();
  const auto& lines = engine::DebugDraw::Lines();
  // Line k joins samples 2k and 2k + 1, so 501 samples give 250 lines, the last from 498 to 499,
  // and sample 500 starts none.
  ASSERT_EQ(lines.size(), road->smoothPointList.size() / 2);
  EXPECT_EQ(lines[0].from, road->smoothPointList[0]);
  EXPECT_EQ(lines[1].from, road->smoothPointList[2]);
  EXPECT_EQ(lines[1].to, road->smoothPointList[3]);
  EXPECT_EQ(lines[1].color, engine::Color::Red());
}

TEST_F(RoadPathManagerTest, BadRoadRowLeavesTheLoopOfTheRace) {
  RoadPathManager* road = MakeTestRoad(1);
  const std::vector<Vector3> samples = road->smoothPointList;
  const float pathLen = road->pathLen;
  road->pathId = 99;
  engine::LogCapture quiet;
  EXPECT_THROW(road->Init(), engine::ParseError);
  EXPECT_EQ(road->smoothPointList, samples);
  EXPECT_EQ(road->pathLen, pathLen);
}

TEST_F(RoadPathManagerTest, ARoadThatCannotBeRacedFailsInitAndSaysWhy) {
  const std::filesystem::path folder = sandbox.UseEmptyAssets();
  engine::WriteFileAtomic(folder / "Data" / "RoadData.csv",
                          "Id,Note,Type,Content\r\n"
                          "1,,,0*0*0^0*0*100^100*0*100\r\n"
                          "2,,,5*0*5\r\n"
                          "3,,,5*0*5^5*0*5^5*0*5\r\n"
                          "4,,,0*0*0^1*2\r\n");
  const auto roadOf = [](int pathId) {
    // Copies pathId, because this inner lambda is called after roadOf has returned.
    return [pathId](RoadPathManager& m) {
      m.pathId = pathId;
      m.isInAuthoringTool = true;
    };
  };
  RoadPathManager* road = MakeManager(roadOf(1));
  ASSERT_EQ(road->InitError(), "");
  const std::vector<Vector3> samples = road->smoothPointList;
  const float pathLen = road->pathLen;

  struct Case {
    int pathId;
    const char* error;
  };
  const Case cases[] = {
      {2,
       "Data/RoadData line 3 (id 2), column Content: the loop has no length: it has a single control point, "
       "and a road needs two different points at least"},
      {3,
       "Data/RoadData line 4 (id 3), column Content: the loop has no length: its 3 control points lie at one "
       "spot"},
      {4,
       "Data/RoadData line 5 (id 4), column Content: \"1*2\" is not a point \"x*y*z\" (point 2 of the loop)"},
      {9, "Data/RoadData: there is no road 9"},
  };
  // One manager meets the failing roads in turn, so each error must replace the one before it
  // while the loop stays that of road 1.
  for (const Case& c : cases) {
    road->pathId = c.pathId;
    EXPECT_THROW(road->Init(), engine::ParseError) << c.pathId;
    EXPECT_THAT(road->InitError(), ::testing::StartsWith(c.error));
    // The loop of the race stays.
    EXPECT_EQ(road->smoothPointList, samples);
    EXPECT_EQ(road->pathLen, pathLen);

    // Built so in a scene, the manager wakes without a loop; the engine logs
    // the failure and the manager keeps it for the race set-up.
    engine::LogCapture log;
    const RoadPathManager* broken = MakeManager(roadOf(c.pathId));
    EXPECT_THAT(broken->InitError(), ::testing::StartsWith(c.error));
    EXPECT_EQ(broken->pathLen, 0.0f);
    EXPECT_TRUE(log.Contains("Exception in Awake of game::RoadPathManager")) << c.pathId;
  }
  // A build that succeeds clears the error left by road 9.
  road->pathId = 1;
  road->Init();
  EXPECT_EQ(road->InitError(), "");
}

TEST_F(RoadPathManagerTest, TooFewSamplesLogNoPathAndKeepTheLengths) {
  RoadPathManager* road = MakeTestRoad(1);
  const float pathLen = road->pathLen;
  const std::size_t count = road->pointLenInPath.size();
  // One sample makes no segment, so CalPahtLen must stop before it changes the lengths, and the
  // table is then longer than the sample list.
  road->smoothPointList = {{1, 2, 3}};
  engine::LogCapture log;
  road->CalPahtLen();
  EXPECT_TRUE(log.Contains("no path"));
  EXPECT_EQ(road->pathLen, pathLen);
  EXPECT_EQ(road->pointLenInPath.size(), count);
  // The look-up stays inside the shorter list.
  EXPECT_EQ(road->GetPointByLen(pathLen * 0.5f, 3), (Vector3{1, 2, 3}));
}

TEST_F(RoadPathManagerTest, LookUpsFollowTheSamplesOfTheLastLengthTable) {
  RoadPathManager* road = MakeTestRoad(1);
  // Both passes give the same length table, 0 to 20 in steps of 2, and differ only in x. Anything
  // kept from the first pass would therefore show as a wrong x in the second.
  for (const float x : {0.0f, 5.0f}) {
    SCOPED_TRACE(x);
    road->smoothPointList.clear();
    for (int i = 0; i <= 10; ++i) road->smoothPointList.emplace_back(x, 0.0f, 2.0f * static_cast<float>(i));
    road->CalPahtLen();
    PathHint hint;
    for (int i = 0; i < 10; ++i) {
      // Midway between two samples: i = 4 asks for 9, which lies between the samples at z 8 and z
      // 10, and gets z 9.
      const float len = 2.0f * static_cast<float>(i) + 1.0f;
      EXPECT_EQ(road->GetPointByLen(len, 0.0f), (Vector3{x, 0.0f, len}));
      // Positive offsets lie to the left of the direction of travel (+z), at -x.
      EXPECT_EQ(road->GetPointsByLen(len, 3.0f, hint).shifted, (Vector3{x - 3.0f, 0.0f, len}));
    }
  }
}

TEST_F(RoadPathManagerTest, DestoryResourceTakesTheModelsAway) {
  RoadPathManager* road = MakeTestRoad(1);
  road->DestoryResource();
  // The references must be empty at once, whereas the child objects are counted after the frame
  // that removes them.
  EXPECT_FALSE(road->roadModel);
  EXPECT_EQ(road->roadTrans, nullptr);
  EXPECT_FALSE(road->sceneModel);
  engine::World::Instance().StepFrame();
  EXPECT_EQ(road->GetTransform().ChildCount(), 0);
  // The loop outlives the models: cars still finish the frame on it.
  EXPECT_GT(road->pathLen, 0.0f);

  engine::LogCapture log;
  road->AddMeshCollider();
  road->RemoveMeshCollider();
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"No Road Model", "No Road Model"}));
}

TEST_F(RoadPathManagerTest, AdjustPointHorizontalCentresSamplesBetweenTheWalls) {
  RoadPathManager* road = MakeManager([](RoadPathManager& m) {
    m.pathId = 1;
    m.isInAuthoringTool = true;
  });
  // A small loop keeps the ray work short.
  const std::vector<Vector3> corners = {{0, 0, 0}, {0, 4, 300}, {300, 8, 300}, {300, 4, 0}};
  const std::vector<Vector3> centre = SampleCatmullRomLoop(CloseLoop(corners));
  engine::GameObject* model = engine::GameObject::Create("Loop", road->GetGameObject());
  BuildRoadModel(*model, centre);
  road->roadModel = model;
  road->roadTrans = &model->GetTransform();
  road->smoothPointList = centre;
  // The last sample has no successor to take a heading from, so it stays on the centre line.
  for (std::size_t i = 0; i + 1 < centre.size(); ++i) {
    road->smoothPointList[i] += LeftOf(centre[i], centre[i + 1]) * 6.0f;
  }
  road->AddMeshCollider();
  road->AdjustPointHorizontal();
  road->RemoveMeshCollider();
  for (std::size_t i = 1; i < centre.size(); ++i) {
    ASSERT_LT(engine::Distance(road->smoothPointList[i], centre[i]), 0.5f) << i;
  }
  EXPECT_EQ(road->pathLen, road->pointLenInPath.back());
  // The adjustment has to renew the length table too. Samples may still be up to 0.5 off the
  // centre line, so the length is allowed to differ by 1%.
  EXPECT_NEAR(road->pathLen, BuildLengthTable(centre).back(), road->pathLen * 0.01f);

  // Past the walls there is nothing to centre on.
  road->smoothPointList[7] += LeftOf(centre[6], centre[7]) * 200.0f;
  const Vector3 astray = road->smoothPointList[7];
  engine::LogCapture log;
  road->AdjustPointHorizontal();
  EXPECT_TRUE(log.Contains("Point check Error"));
  EXPECT_EQ(road->smoothPointList[7], astray);
}

}  // namespace
}  // namespace game
