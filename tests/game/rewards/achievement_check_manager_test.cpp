#include "game/rewards/achievement_check_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/data/achievement_data.h"
#include "tests/game/rewards/rewards_test_support.h"

namespace {

using game::AchievementData;
using game::AchievementType;
using game::ItemType;
using Ints = std::vector<int>;

class AchievementSlots : public rewards_test::RewardsTest {
 protected:
  void SetUp() override {
    RewardsTest::SetUp();
    Achievements().Init();
  }
  static int Progress(int slot) { return static_cast<int>(Profile().GetAchievementCurrentNum(slot)); }
  static int SlotId(int slot) { return Profile().GetAchievementIds()->at(static_cast<size_t>(slot)); }
  static std::vector<float> AllProgress() { return Profile().GetAchievementCurrentNum().value(); }
};

TEST_F(AchievementSlots, AFirstStartHasTwelveSlotsAtLevelOneWithNoProgress) {
  EXPECT_EQ(Profile().GetAchievementIds(), (Ints{1, 4, 7, 10, 13, 16, 19, 22, 25, 28, 31, 34}));
  EXPECT_EQ(AllProgress(), std::vector<float>(12, 0.0f));
  EXPECT_EQ(Profile().GetAchievementAreadyIsGet(), Ints(12, 0));
  EXPECT_EQ(Achievements().NowGetCount(), 0);
  EXPECT_EQ(Achievements().AchiecementArray[0][0], AchievementData::Instance().GetTargetNum(1));
}

// Every kind, level by level: its own reports fill its own slot only, up to
// the target; a claim moves it on, and after level 3 the kind is finished.
// (Each level starts from no progress here: the coins and jewels that claims
// pay count towards kinds 1 and 2, and the carrying over is tested below.)
TEST_F(AchievementSlots, EachKindCountsItsOwnReportsAcrossItsThreeLevels) {
  const AchievementData& table = AchievementData::Instance();
  for (int slot = 0; slot < 12; ++slot) {
    const auto type = static_cast<AchievementType>(slot + 1);
    SCOPED_TRACE(testing::Message() << "kind " << slot + 1);
    for (int level = 1; level <= 3; ++level) {
      SCOPED_TRACE(testing::Message() << "level " << level);
      const int id = 3 * slot + level;
      ASSERT_EQ(SlotId(slot), id);
      const int target = table.GetTargetNum(id);
      const bool cumulative = table.GetIsCumulative(id);
      Profile().SetAchievementCurrentNum(slot, 0.0f);
      // One short of the target first, then the rest.
      std::vector<float> expected = AllProgress();
      Achievements().Check(type, target - 1);
      expected[static_cast<size_t>(slot)] = static_cast<float>(target - 1);
      EXPECT_EQ(AllProgress(), expected);
      EXPECT_FALSE(Achievements().ClaimSlot(slot));
      const int claimable = Achievements().NowGetCount();
      Achievements().Check(type, cumulative ? 1 : target);
      EXPECT_EQ(Progress(slot), target);
      EXPECT_EQ(Achievements().NowGetCount(), claimable + 1);

      const int coins = Profile().GetItemNum(ItemType::Coin);
      ASSERT_TRUE(Achievements().ClaimSlot(slot));
      EXPECT_GE(Profile().GetItemNum(ItemType::Coin), coins + table.GetRewardCountArr(id)[0]);
      if (level < 3) {
        EXPECT_EQ(SlotId(slot), id + 1);
        if (cumulative) {
          EXPECT_GE(Progress(slot), target);
        }
      }
    }
    EXPECT_EQ(Profile().GetAchievementAreadyIsGet(slot), 3 * slot + 3);
    EXPECT_EQ(SlotId(slot), 3 * slot + 3);
    const float done = Profile().GetAchievementCurrentNum(slot);
    Achievements().Check(type, 1000000);
    EXPECT_EQ(Profile().GetAchievementCurrentNum(slot), done);
    EXPECT_FALSE(Achievements().ClaimSlot(slot));
  }
  EXPECT_EQ(Achievements().NowGetCount(), 0);
}

TEST_F(AchievementSlots, ACumulativeKindIsCappedAtItsTargetAndCarriesItIntoTheNextLevel) {
  const int target = AchievementData::Instance().GetTargetNum(1);
  Profile().AddItemNum(ItemType::Coin, target + 500);
  EXPECT_EQ(Progress(0), target);
  Profile().AddItemNum(ItemType::Coin, 10);
  EXPECT_EQ(Progress(0), target);
  ASSERT_TRUE(Achievements().ClaimSlot(0));
  // The claim's own coins count towards level 2 on top of the carried progress.
  EXPECT_EQ(Progress(0), target + AchievementData::Instance().GetRewardCountArr(1)[0]);
  // Spending reports nothing.
  Profile().ReduceItemNum(ItemType::Coin, 100);
  EXPECT_EQ(Progress(0), target + AchievementData::Instance().GetRewardCountArr(1)[0]);
}

TEST_F(AchievementSlots, AReplacingKindFollowsTheLatestReportUntilItReachesTheTarget) {
  const int slot = static_cast<int>(AchievementType::AnyRole_Level) - 1;
  Achievements().Check(AchievementType::AnyRole_Level, 1);
  EXPECT_EQ(Progress(slot), 1);
  Achievements().Check(AchievementType::AnyRole_Level, 0);
  EXPECT_EQ(Progress(slot), 0);
  const int target = AchievementData::Instance().GetTargetNum(3 * slot + 1);
  Achievements().Check(AchievementType::AnyRole_Level, target);
  Achievements().Check(AchievementType::AnyRole_Level, 0);
  EXPECT_EQ(Progress(slot), target);
}

TEST_F(AchievementSlots, ClaimingAHeroKindMeasuresTheOwnedHeroesAgainAtOnce) {
  const int slot = static_cast<int>(AchievementType::Role_Count_Total) - 1;
  const AchievementData& table = AchievementData::Instance();
  // Enough heroes for level 2 as well.
  Ints heroes;
  for (int type = 1; type <= table.GetTargetNum(3 * slot + 2); ++type) heroes.push_back(type * 100 + 1);
  Profile().SetModelState(heroes);
  EXPECT_EQ(Progress(slot), table.GetTargetNum(3 * slot + 1));
  ASSERT_TRUE(Achievements().ClaimSlot(slot));
  EXPECT_EQ(Progress(slot), static_cast<int>(heroes.size()));
  EXPECT_EQ(Achievements().NowGetCount(), 1);
}

TEST_F(AchievementSlots, StoredSlotsOfTheWrongLengthStartAgainAtLevelOne) {
  Achievements().Check(AchievementType::WinCountTotal, 3);
  Profile().SetAchievementIds(Ints{2, 5});
  Achievements().Init();
  EXPECT_EQ(Profile().GetAchievementIds()->size(), 12u);
  EXPECT_EQ(SlotId(0), 1);
  EXPECT_EQ(AllProgress(), std::vector<float>(12, 0.0f));
}

TEST_F(AchievementSlots, ReportsReachTheCheckerFromTheProfileAcrossARelaunch) {
  Profile().AddItemNum(ItemType::Jewel, 7);
  Relaunch();
  Achievements().Init();
  Profile().AddItemNum(ItemType::Jewel, 3);
  EXPECT_EQ(Progress(1), 10);
}

}  // namespace
