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
  EXPECT_FLOAT_EQ(manager->totalUseTime, 60.0f);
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
  EXPECT_LT(manager->playerUseTime, 120.1f);  // four intervals at most
}

TEST_F(RaceRules, LimitTimeIsStrictAndARevivedPlayerGetsTwentySecondsMore) {
  MakeField({.mode = GameLevelModel::LimitTime, .level = kLimitTimeLevel});
  const float dt = engine::World::Instance().FixedDeltaTime();
  while (controller->deadCount == 0) ManagerStep();
  // Out of time only once the clock is past the limit, not on reaching it.
  EXPECT_GT(manager->playerUseTime, 60.0f);
  EXPECT_LE(manager->playerUseTime - dt, 60.0f);
  EXPECT_THAT(controller->finishResults, IsEmpty());

  manager->Reborn();
  while (controller->deadCount == 1) ManagerStep();
  EXPECT_GT(manager->playerUseTime, 80.0f);
  EXPECT_LE(manager->playerUseTime - dt, 80.0f);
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
  EXPECT_FLOAT_EQ(manager->totalUseTime, kInitTime);
  // Loop n >= 2 has max(60 - 5 (n - 1), 30) seconds.
  const float allowances[] = {55, 50, 45, 40, 35, 30, 30, 30};
  for (const float allowance : allowances) {
    SCOPED_TRACE(allowance);
    ManagerSteps(10);
    Cross({&Player()});
    EXPECT_FLOAT_EQ(manager->totalUseTime - manager->playerUseTime, allowance);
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
  EXPECT_GT(manager->totalUseTime - manager->playerUseTime, 19.9f);
  EXPECT_THAT(controller->finishResults, IsEmpty());  // never won
}

TEST_F(RaceRules, ThePausedClockStandsStill) {
  MakeField({.mode = GameLevelModel::LimitTime, .level = kLimitTimeLevel});
  ManagerSteps(5);
  const float clock = manager->playerUseTime;
  gameData->SetIsPause(true);
  for (int i = 0; i < 100; ++i) manager->FixedUpdate();
  EXPECT_FLOAT_EQ(manager->playerUseTime, clock);
}

}  // namespace
}  // namespace game::testing
