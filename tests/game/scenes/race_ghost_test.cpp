// The ghost of a race: the recorder takes the player's car's place every
// kGhostInterval of race time, the run is scored only where a ghost is kept
// (a won time-limit race, an endless run), and the ghost car follows a kept
// run on the race clock, see-through, hidden where the run has no pose.
#include "game/scenes/race_ghost.h"

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/race/car_manager.h"
#include "game/race/car_move.h"
#include "game/race/player_car_control.h"
#include "game/scenes/headless_race.h"
#include "tests/support/game_sandbox.h"

namespace game::testing {
namespace {

using engine::Quaternion;
using engine::Vector3;

TEST(GhostPoses, ThePoseBetweenTwoIsOnTheLineBetweenThemAndNoneOutsideTheRun) {
  const Quaternion turned = Quaternion::Euler(0.0f, 90.0f, 0.0f);
  const std::vector<GhostPose> poses = {
      {1000, {0, 0, 0}, Quaternion::Identity()}, {2000, {10, 0, 0}, turned}, {4000, {10, 0, 20}, turned}};
  struct Case {
    int64_t at;
    std::optional<Vector3> position;
  };
  const Case cases[] = {{999, std::nullopt},       {1000, Vector3{0, 0, 0}},   {1500, Vector3{5, 0, 0}},
                        {2000, Vector3{10, 0, 0}}, {3000, Vector3{10, 0, 10}}, {4000, Vector3{10, 0, 20}},
                        {4001, std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    const std::optional<GhostPose> pose = GhostPoseAt(poses, c.at);
    ASSERT_EQ(pose.has_value(), c.position.has_value());
    if (!pose) continue;
    EXPECT_EQ(pose->microseconds, c.at);
    EXPECT_NEAR(Distance(pose->position, *c.position), 0.0f, 1e-4f);
  }
  EXPECT_NEAR(Quaternion::Angle(GhostPoseAt(poses, 1500)->rotation, Quaternion::Euler(0.0f, 45.0f, 0.0f)),
              0.0f, 0.1f);
  EXPECT_FALSE(GhostPoseAt({}, 0));
}

TEST(GhostPoses, OnlyTimeLimitLevelsAndTheEndlessModeKeepOneEachByItsOwnMeasure) {
  EXPECT_EQ(GhostMeasureOf(GameLevelModel::LimitTime), GhostMeasure::RaceTime);
  EXPECT_EQ(GhostMeasureOf(GameLevelModel::WuJing), GhostMeasure::Distance);
  for (GameLevelModel mode : {GameLevelModel::Rank, GameLevelModel::DualMeet, GameLevelModel::Weedout})
    EXPECT_FALSE(GhostMeasureOf(mode));
  EXPECT_TRUE(GhostBeats(GhostMeasure::RaceTime, 80.0f, 81.0f));
  EXPECT_FALSE(GhostBeats(GhostMeasure::RaceTime, 81.0f, 81.0f));
  EXPECT_TRUE(GhostBeats(GhostMeasure::Distance, 900.0f, 800.0f));
  EXPECT_FALSE(GhostBeats(GhostMeasure::Distance, 800.0f, 800.0f));
}

class RaceGhost : public ::testing::Test {
 protected:
  void SetUp() override { sandbox.UseCopyOfShippedAssets(); }

  // Starts level 4 (time-limit) with the autopilot, recording into `run`
  // when given, and steps until the race clock reads `seconds`.
  void Race(RaceGhostRun* run, double seconds, uint64_t seed = 1) {
    HeadlessRaceOptions options;
    options.level = 4;
    options.seed = seed;
    options.ghost = run;
    StartHeadlessRace(options);
    Step(seconds);
  }
  // Steps until the race clock reads `seconds` more.
  void Step(double seconds) {
    const int64_t until = Clock() + static_cast<int64_t>(seconds * 1e6);
    engine::World& world = engine::World::Instance();
    for (int frame = 0; Clock() < until; ++frame) {
      ASSERT_LT(frame, 30 * 600) << "the race clock does not run";
      world.StepFrame();
    }
  }
  static int64_t Clock() { return CarManager::Instance->playerUseTime.Microseconds(); }
  static CarMove& Player() { return *PlayerCarControl::Instance->carMove.Get(); }

  test_support::GameSandbox sandbox;
};

TEST_F(RaceGhost, TheRecorderTakesThePlayersPlaceEveryIntervalOfRaceTime) {
  RaceGhostRun run;
  Race(&run, 8.0);
  ASSERT_GT(run.poses.size(), 50u);
  for (size_t i = 1; i < run.poses.size(); ++i) {
    EXPECT_GE(run.poses[i].microseconds - run.poses[i - 1].microseconds, RaceGhostRecorder::kGhostInterval);
    EXPECT_LT(run.poses[i].microseconds - run.poses[i - 1].microseconds,
              2 * RaceGhostRecorder::kGhostInterval);
  }
  // The last pose is where the car stood when it was taken: within a step of now.
  EXPECT_LT(Distance(run.poses.back().position, Player().GetTransform().Position()), 5.0f);
  EXPECT_GT(Distance(run.poses.front().position, run.poses.back().position), 50.0f);
  // The race is not over: no score yet.
  ScoreGhostRun(run);
  EXPECT_FALSE(run.score);
  EXPECT_FALSE(run.measure);
}

TEST_F(RaceGhost, TheGhostCarFollowsTheKeptRunSeeThroughAndHidesPastItsEnd) {
  RaceGhostRun kept;
  Race(&kept, 6.0);
  ASSERT_FALSE(kept.poses.empty());
  // A later race, another seed: the ghost drives the kept run on this race's clock.
  Race(nullptr, 0.0, 7);
  engine::GameObject* ghost = CreateGhostCar(kept.poses);
  ASSERT_NE(ghost, nullptr);
  const auto parts = ghost->GetComponentsInChildren<engine::MeshRenderer>(true);
  ASSERT_GE(parts.size(), 5u);  // the body, four wheels, the driver
  for (const engine::MeshRenderer* part : parts)
    EXPECT_FLOAT_EQ(part->SharedMaterial()->MainColor().a, RaceGhostCar::kOpacity);
  RaceGhostCar& follower = *ghost->GetComponent<RaceGhostCar>();
  for (int i = 0; i < 4; ++i) {
    Step(1.0);
    const std::optional<GhostPose> pose =
        GhostPoseAt(kept.poses, CarManager::Instance->playerUseTime.Microseconds());
    ASSERT_TRUE(pose);
    EXPECT_TRUE(follower.Shown());
    EXPECT_NEAR(Distance(ghost->GetTransform().Position(), pose->position), 0.0f, 1e-3f);
  }
  // No physics of its own: the ghost touches nothing.
  EXPECT_EQ(ghost->GetComponentsInChildren<CarMove>(true).size(), 0u);
  Step(3.0);
  EXPECT_FALSE(follower.Shown());
  EXPECT_FALSE(ghost->GetTransform().Find("Look")->GetGameObject().ActiveSelf());
}

TEST_F(RaceGhost, AWonTimeLimitRaceIsScoredByThePlayersTime) {
  RaceGhostRun run;
  HeadlessRaceOptions options;
  options.level = 4;
  options.ghost = &run;
  const HeadlessRaceResult result = RunHeadlessRace(options);
  ASSERT_EQ(result.outcome, "won");
  ASSERT_TRUE(run.score);
  EXPECT_EQ(run.measure, GhostMeasure::RaceTime);
  EXPECT_FLOAT_EQ(*run.score, result.raceTime);
  // Recording stopped at the finish line, and only a won race is scored.
  EXPECT_LE(run.poses.back().microseconds, static_cast<int64_t>(result.raceTime * 1e6f) + 1);
}

}  // namespace
}  // namespace game::testing
