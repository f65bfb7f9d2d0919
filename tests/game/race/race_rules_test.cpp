// The rule check of each race mode with the race clock: when a race is won,
// lost or ends with the player out of time, and what a revive gives back.
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "race_field_fixture.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class RaceRules : public RaceFieldTest {
 protected:
  // Puts cars on the finish line (or a little past it) in one step.
  void Cross(std::initializer_list<CarMove*> cars) {
    for (CarMove* car : cars) car->moveLen = manager->totalPathLen + 1.0f;
    ManagerStep();
  }
};

TEST_F(RaceRules, RankWinsUpToTheRequiredPlace) {
  struct Case {
    int minRank;
    int place;
    bool win;
  };
  for (const Case c : {Case{3, 3, true}, Case{3, 4, false}, Case{1, 1, true}, Case{5, 5, true}}) {
    SCOPED_TRACE(::testing::Message() << "required " << c.minRank << ", crossing " << c.place);
    MakeField({.level = kOneLapLevel});
    missions->minRank = c.minRank;
    for (int ahead = 1; ahead < c.place; ++ahead) Cross({&Car(static_cast<size_t>(ahead))});
    EXPECT_THAT(controller->finishResults, IsEmpty());
    Cross({&Player()});
    EXPECT_THAT(controller->finishResults, ElementsAre(c.win));
    EXPECT_EQ(manager->rankFinalList.size(), static_cast<size_t>(c.place));
    Restart();
  }
}

TEST_F(RaceRules, RankWithoutARankingMissionAcceptsAnyPlace) {
  // No board asks for a place, as in a level without a Ranking mission.
  engine::GameObject::Destroy(missions->GetGameObject());
  MakeField({.level = kOneLapLevel});
  Cross({&Car(1), &Car(2), &Car(3), &Car(4)});
  Cross({&Player()});
  EXPECT_THAT(controller->finishResults, ElementsAre(true));
}

TEST_F(RaceRules, RankPlacesTheWholeFieldAndTheSameStepFavoursThePlayer) {
  MakeField({.level = kOneLapLevel});
  missions->minRank = 1;
  Cross({&Car(2), &Player()});
  EXPECT_THAT(controller->finishResults, ElementsAre(true));
  EXPECT_EQ(manager->rankFinalList.front().Get(), &Player());
  EXPECT_FALSE(manager->isFinish);  // the others are still placed as they cross
  Cross({&Car(4)});
  Cross({&Car(1), &Car(3)});
  EXPECT_TRUE(manager->isFinish);
  std::vector<CarMove*> order;
  for (const auto& car : manager->rankFinalList) order.push_back(car.Get());
  EXPECT_THAT(order, ElementsAre(&Player(), &Car(2), &Car(4), &Car(1), &Car(3)));
  EXPECT_THAT(controller->finishResults, ElementsAre(true));
}

TEST_F(RaceRules, RankRaceDistanceIsTheLaps) {
  MakeField({.level = kRankLevel});
  EXPECT_FLOAT_EQ(manager->totalPathLen, 3.0f * PathLen());
  Player().moveLen = 3.0f * PathLen() - 0.5f;
  ManagerStep();
  EXPECT_THAT(controller->finishResults, IsEmpty());
}

TEST_F(RaceRules, DualMeetIsWonOnlyByCrossingFirst) {
  for (const bool playerFirst : {true, false}) {
    SCOPED_TRACE(playerFirst);
    MakeField({.mode = GameLevelModel::DualMeet, .level = kDualMeetLevel, .opponents = {402}});
    if (playerFirst) {
      Cross({&Player()});
      Cross({&Car(1)});
    } else {
      Cross({&Car(1)});
      Cross({&Player()});
    }
    EXPECT_THAT(controller->finishResults, ElementsAre(playerFirst));
    EXPECT_TRUE(manager->isFinish);
    Restart();
  }
}

class WeedoutRules : public RaceFieldTest {
 protected:
  void SetUp() override {
    RaceFieldTest::SetUp();
    MakeField({.mode = GameLevelModel::Weedout, .level = kWeedoutLevel});
  }
  // Distances for the player and the four opponents.
  void Place(float player, std::vector<float> opponents) {
    Player().moveLen = player;
    for (size_t i = 0; i < opponents.size(); ++i) Car(i + 1).moveLen = opponents[i];
  }
};

TEST_F(WeedoutRules, TheSlowestCarGoesAtEveryInterval) {
  Place(500, {400, 600, 700, 800});
  RunClockTo(29.9f);
  EXPECT_EQ(manager->weedoutCarList.size(), 5u);
  RunClockTo(30.1f);
  ASSERT_EQ(manager->weedoutCarList.size(), 4u);
  EXPECT_FALSE(opponentObjects[0]->ActiveSelf());
  EXPECT_THAT(labels->weedOutIds, ElementsAre(Car(1).carId));
  EXPECT_EQ(manager->totalUseTime.Seconds(), 60.0);
  EXPECT_FLOAT_EQ(manager->weedoutCircleCount, 2.0f);
  EXPECT_THAT(controller->finishResults, IsEmpty());

  // The eliminated car stays behind, but it has left the road: no tip for it.
  Place(500, {490, 600, 700, 800});
  ManagerStep();
  EXPECT_FALSE(display->opponentTipsGO->ActiveSelf());
}

TEST_F(WeedoutRules, ThePlayerLosesWhenSlowestWithFiveLeft) {
  Place(100, {400, 600, 700, 800});
  RunClockTo(30.1f);
  EXPECT_THAT(controller->finishResults, ElementsAre(false));
  EXPECT_TRUE(manager->isFinish);
  EXPECT_THAT(labels->weedOutIds, IsEmpty());
}

TEST_F(WeedoutRules, ThePlayerWinsWhenSlowestWithThreeLeft) {
  Place(500, {400, 450, 700, 800});
  RunClockTo(60.1f);
  EXPECT_EQ(manager->weedoutCarList.size(), 3u);
  EXPECT_THAT(controller->finishResults, IsEmpty());
  RunClockTo(90.1f);
  EXPECT_THAT(controller->finishResults, ElementsAre(true));
  EXPECT_EQ(labels->weedOutIds.size(), 2u);
}

TEST_F(WeedoutRules, ThePlayerLosesATie) {
  Place(400, {400, 600, 700, 800});
  RunClockTo(30.1f);
  EXPECT_THAT(controller->finishResults, ElementsAre(false));
}

TEST_F(WeedoutRules, TheLastCarLeftWins) {
  Place(900, {400, 600, 700, 800});
  RunClockTo(200.0f);
  EXPECT_THAT(controller->finishResults, ElementsAre(true));
  EXPECT_EQ(labels->weedOutIds.size(), 4u);
  EXPECT_LT(manager->playerUseTime.Seconds(), 120.1);  // four intervals at most
}

// Limits hold to the step: a physics step is 0.02 s, so a limit of s seconds
// falls on step 50 × s. The player is out one step after the clock reaches a
// limit (LimitTime, WuJing); an elimination comes at the step that reaches
// one (Weedout).
TEST_F(RaceRules, TimedRulesAreDecidedExactlyAtTheirLimitStep) {
  struct Case {
    const char* what;
    GameLevelModel mode;
    int level;
    // The step at which the player completes the first endless loop; 0: never.
    int loopAt;
    // The steps at which the rule decides, a revive after each death.
    std::vector<int> decidedAt;
  };
  const Case cases[] = {
      {"60 s limit, then 80 s after a revive", GameLevelModel::LimitTime, kLimitTimeLevel, 0, {3001, 4001}},
      {"an elimination every 30 s", GameLevelModel::Weedout, kWeedoutLevel, 0, {1500, 3000, 4500}},
      {"60 s for the first loop", GameLevelModel::WuJing, kRankLevel, 0, {3001, 4001}},
      // The loop ends at 10 s; the second loop's 55 s count from there.
      {"55 s for the second loop", GameLevelModel::WuJing, kRankLevel, 500, {3251, 4251}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeField({.mode = c.mode, .level = c.level});
    // Ahead of the field, so that the eliminations take the opponents.
    Player().moveLen = 1.0f;
    int step = 0;
    const auto stepClock = [&] {
      if (++step == c.loopAt) Player().moveLen = manager->totalPathLen;
      ManagerStep();
    };
    const auto decisions = [&] {
      return static_cast<size_t>(controller->deadCount) + labels->weedOutIds.size() +
             controller->finishResults.size();
    };
    for (const int decidedAt : c.decidedAt) {
      const size_t before = decisions();
      while (step < decidedAt - 1) stepClock();
      EXPECT_EQ(decisions(), before) << "decided before step " << decidedAt;
      stepClock();
      EXPECT_EQ(decisions(), before + 1) << "not decided at step " << decidedAt;
      if (manager->isFinish) manager->Reborn();
    }
    EXPECT_THAT(controller->finishResults, IsEmpty());
    Restart();
  }
}

TEST_F(RaceRules, LimitTimeIsWonByCrossingInTime) {
  MakeField({.mode = GameLevelModel::LimitTime, .level = kLimitTimeLevel});
  RunClockTo(59.9f);
  // Opponents play no part in the decision.
  Cross({&Car(1)});
  EXPECT_THAT(controller->finishResults, IsEmpty());
  Cross({&Player()});
  EXPECT_THAT(controller->finishResults, ElementsAre(true));
  EXPECT_EQ(controller->deadCount, 0);
}

TEST_F(RaceRules, EndlessLapsGetAShrinkingAllowanceFromTheMomentTheyEnd) {
  MakeField({.mode = GameLevelModel::WuJing});
  EXPECT_EQ(manager->totalUseTime.Seconds(), kInitTime);
  // Loop n >= 2 has max(60 - 5 (n - 1), 30) seconds.
  const float allowances[] = {55, 50, 45, 40, 35, 30, 30, 30};
  for (const float allowance : allowances) {
    SCOPED_TRACE(allowance);
    ManagerSteps(10);
    Cross({&Player()});
    EXPECT_EQ((manager->totalUseTime - manager->playerUseTime).Seconds(), allowance);
  }
  EXPECT_EQ(manager->wujinCircleCount, 9);
  EXPECT_FLOAT_EQ(manager->totalPathLen, 9.0f * PathLen());

  // Even far past the line, one loop is counted per step.
  Player().moveLen = 20.0f * PathLen();
  ManagerStep();
  EXPECT_FLOAT_EQ(manager->totalPathLen, 10.0f * PathLen());

  Player().moveLen = 0.0f;
  while (controller->deadCount == 0) ManagerStep();
  EXPECT_TRUE(manager->isFinish);
  manager->Reborn();
  EXPECT_FALSE(manager->isFinish);
  // Out one step past the deadline, back with 20 s more than the deadline.
  EXPECT_EQ((manager->totalUseTime - manager->playerUseTime).Seconds(), 19.98);
  EXPECT_THAT(controller->finishResults, IsEmpty());  // never won
}

TEST_F(RaceRules, ThePausedClockStandsStill) {
  MakeField({.mode = GameLevelModel::LimitTime, .level = kLimitTimeLevel});
  ManagerSteps(5);
  const RaceTime clock = manager->playerUseTime;
  gameData->SetIsPause(true);
  for (int i = 0; i < 100; ++i) manager->FixedUpdate();
  EXPECT_EQ(manager->playerUseTime.Microseconds(), clock.Microseconds());
}

}  // namespace
}  // namespace game::testing
