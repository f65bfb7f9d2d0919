#include "game/rewards/daily_mission_check_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/data/daily_mission_data.h"
#include "tests/game/rewards/rewards_test_support.h"

namespace {

using game::DailyMissionType;
using game::ItemType;
using rewards_test::At;
using Ints = std::vector<int>;

class DailyMissions : public rewards_test::RewardsTest {
 protected:
  int Count(int missionId) { return Missions().FindMission(missionId)->missionCurCount; }
};

TEST_F(DailyMissions, TheShippedTableBuildsOneRecordPerRowWithItsChains) {
  Missions().Init();
  const auto& list = Missions().missionList;
  ASSERT_EQ(list.size(), static_cast<size_t>(game::DailyMissionData::Instance().GetDataRow()));
  for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i].id, static_cast<int>(i) + 1);
  // Every kind has a chain of at least two missions starting in one of the day's slots.
  for (int first : Missions().GetRandomId()) {
    const auto* start = Missions().FindMission(first);
    const auto* next = Missions().FindMission(first + 1);
    ASSERT_TRUE(start && next);
    EXPECT_EQ(start->missionType, next->missionType);
    EXPECT_LT(start->missionTarget, next->missionTarget);
  }
}

TEST_F(DailyMissions, AFirstStartHasSlotsOneThreeFiveWithNothingDone) {
  EXPECT_EQ(Missions().DayCheck(At(10, 9)), (Ints{1, 3, 5}));
  EXPECT_EQ(Profile().GetDailMissionCurMissionId(), (Ints{1, 3, 5}));
  EXPECT_EQ(Missions().CanGetCount(), 0);
  for (const auto& mission : Missions().missionList) {
    EXPECT_EQ(mission.missionCurCount, 0);
    EXPECT_FALSE(mission.isGetReward);
  }
}

TEST_F(DailyMissions, RaceActionsCountForEveryMissionOfTheirKindAndAreStored) {
  Missions().DayCheck(At(10, 9));
  Missions().Check(DailyMissionType::UseProp, 1);
  Missions().Check(DailyMissionType::UseProp, 1);
  Missions().Check(DailyMissionType::LevelModel, 1);
  EXPECT_EQ(Count(1), 2);  // UseProp, target 2
  EXPECT_EQ(Count(2), 2);  // the next UseProp mission of the chain
  EXPECT_EQ(Count(3), 0);
  EXPECT_EQ(Count(5), 1);
  EXPECT_EQ(Profile().GetDailyMissionCurNum(), (Ints{2, 2, 0, 0, 1, 1, 1}));
  EXPECT_EQ(Missions().CanGetCount(), 2);  // missions 1 and 5 are in today's slots
}

TEST_F(DailyMissions, AClaimPaysOnceAndMovesTheSlotAlongItsChain) {
  Missions().DayCheck(At(10, 9));
  Missions().Check(DailyMissionType::UseProp, 2);
  const int coins = Profile().GetItemNum(ItemType::Coin);

  const auto claim = Missions().Claim(1);
  EXPECT_TRUE(claim.paid);
  EXPECT_TRUE(claim.moved);
  EXPECT_EQ(Profile().GetItemNum(ItemType::Coin), coins + Missions().FindMission(1)->missionRewardCount);
  EXPECT_EQ(Missions().CurMissionId, (Ints{2, 3, 5}));
  EXPECT_EQ(Profile().GetDailMissionCurMissionId(), (Ints{2, 3, 5}));
  EXPECT_EQ(Profile().GetDailyMissionState(0), 1);
  EXPECT_EQ(Count(2), 2);  // "2/5": the chain's next mission already counts the day's props

  const auto again = Missions().Claim(1);
  EXPECT_FALSE(again.paid);
  EXPECT_EQ(Profile().GetItemNum(ItemType::Coin), coins + Missions().FindMission(1)->missionRewardCount);
  // Mission 2 is not reached yet.
  EXPECT_FALSE(Missions().Claim(2).paid);
}

TEST_F(DailyMissions, ClaimingTheLastMissionOfAChainLeavesTheSlotOnIt) {
  Missions().DayCheck(At(10, 9));
  Missions().Check(DailyMissionType::LevelModel, 5);
  EXPECT_TRUE(Missions().Claim(5).moved);
  EXPECT_TRUE(Missions().Claim(6).moved);
  const int jewels = Profile().GetItemNum(ItemType::Jewel);
  const auto last = Missions().Claim(7);
  EXPECT_TRUE(last.paid);
  EXPECT_FALSE(last.moved);
  EXPECT_EQ(Missions().CurMissionId, (Ints{1, 3, 7}));
  EXPECT_EQ(Profile().GetItemNum(ItemType::Jewel), jewels + Missions().FindMission(7)->missionRewardCount);
  EXPECT_EQ(Missions().CanGetCount(), 0);
}

TEST_F(DailyMissions, TheSameDayRestoresProgressClaimsAndSlotsAcrossARelaunch) {
  Missions().DayCheck(At(10, 9));
  Missions().Check(DailyMissionType::UseProp, 3);
  Missions().Claim(1);
  Relaunch();
  EXPECT_EQ(Missions().DayCheck(At(10, 23, 59)), (Ints{2, 3, 5}));
  EXPECT_EQ(Count(1), 3);
  EXPECT_TRUE(Missions().FindMission(1)->isGetReward);
  EXPECT_FALSE(Missions().Claim(1).paid);
}

TEST_F(DailyMissions, TheFirstMenuVisitAfterMidnightResetsEvenInTheSameProcess) {
  Missions().DayCheck(At(10, 23, 50));
  Missions().Check(DailyMissionType::UseProp, 2);
  Missions().Claim(1);
  // A race that ends after midnight still counts on the old day's numbers...
  Missions().Check(DailyMissionType::UseProp, 1);
  EXPECT_EQ(Count(2), 3);
  // ...which the next menu load wipes.
  EXPECT_EQ(Missions().DayCheck(At(11, 0, 5)), (Ints{1, 3, 5}));
  EXPECT_EQ(Count(1), 0);
  EXPECT_EQ(Count(2), 0);
  EXPECT_FALSE(Missions().FindMission(1)->isGetReward);
  EXPECT_EQ(Profile().GetDailyMissionCurNum(), (Ints{0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Profile().GetDailyMissionState(), (Ints{0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(DailyMissions, AClockSetBackKeepsTheStoredDayAndPaysNothingTwice) {
  Missions().DayCheck(At(10, 9));
  Missions().Check(DailyMissionType::UseProp, 2);
  ASSERT_TRUE(Missions().Claim(1).paid);
  // Back a day, then forward to the same day again: neither resets the claim.
  for (const auto& now : {At(9, 9), At(10, 12)}) {
    Missions().DayCheck(now);
    EXPECT_TRUE(Missions().FindMission(1)->isGetReward);
    EXPECT_EQ(Count(1), 2);
    EXPECT_FALSE(Missions().Claim(1).paid);
  }
  // The next real day resets as usual.
  Missions().DayCheck(At(11, 8));
  EXPECT_FALSE(Missions().FindMission(1)->isGetReward);
}

TEST_F(DailyMissions, ABadStoredDateCountsAsANewDay) {
  Missions().DayCheck(At(10, 9));
  Missions().Check(DailyMissionType::UseProp, 2);
  Profile().SetDailyMissionDateTime("yesterday-ish");
  Missions().DayCheck(At(10, 10));
  EXPECT_EQ(Count(1), 0);
  EXPECT_EQ(engine::LocalDateTime::Parse(Profile().GetDailyMissionDateTime()), At(10, 10));
}

TEST_F(DailyMissions, StoredListsThatDoNotFitTheTableReadAsNothingDone) {
  Missions().DayCheck(At(10, 9));
  Profile().SetDailyMissionCurNum(Ints{4, 1});
  Profile().SetDailyMissionState(std::nullopt);
  Profile().SetDailyMissionCurMissionId(Ints{1, 99});
  Relaunch();
  EXPECT_EQ(Missions().DayCheck(At(10, 10)), (Ints{1, 3, 5}));
  EXPECT_EQ(Count(1), 4);
  EXPECT_EQ(Count(2), 1);
  EXPECT_EQ(Count(3), 0);
  EXPECT_FALSE(Missions().FindMission(1)->isGetReward);
}

TEST_F(DailyMissions, ARaceBeforeAnyMenuVisitAddsToTheStoredProgress) {
  Missions().DayCheck(At(10, 9));
  Missions().Check(DailyMissionType::ClassModel, 2);
  Relaunch();
  Missions().Check(DailyMissionType::ClassModel, 1);
  EXPECT_EQ(Profile().GetDailyMissionCurNum(), (Ints{0, 0, 3, 3, 0, 0, 0}));
}

}  // namespace
