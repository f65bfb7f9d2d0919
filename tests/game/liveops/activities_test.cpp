/*
 * Plays the lucky numbers, clearance red paper and in-race activity screens against a profile,
 * switches and data files prepared by each test. A screen counts its uncollected rewards as tips
 * and passes the count to the ActivityControllor list, which shows the marker on that activity's
 * row: 1, 4 and 3 respectively. Collecting pays into the profile and lowers the count. The
 * profile, data, switch and list have to be ready before a screen is opened, because opening it
 * builds the rows and the first count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_sprite.h"
#include "game/exchange/activity_controllor.h"
#include "game/exchange/activity_item.h"
#include "game/liveops/clearance_red_paper.h"
#include "game/liveops/game_playing_activity.h"
#include "game/liveops/lucky_numbers_controller.h"
#include "tests/game/liveops/liveops_fixture.h"

namespace {

using game::ItemType;

class ActivitiesTest : public liveops_test::LiveOpsTest {
 protected:
  // The activity list with its four rows' markers.
  game::ActivityControllor& ActivityList() {
    engine::GameObject* list = engine::GameObject::Create("Activity");
    auto* controllor = list->AddComponent<game::ActivityControllor>();
    // The list is installed as the static Instance by hand, so a test calls this before opening
    // the screen whose tips it wants to follow.
    game::ActivityControllor::Instance = controllor;
    for (int row = 1; row <= 4; ++row) {
      engine::GameObject* node = engine::GameObject::Create("ActivityItem" + std::to_string(row), list);
      auto* item = node->AddComponent<game::ActivityItem>();
      // Row indexes start at 1 while ActivityItemList starts at 0, which is why RowTip subtracts
      // one.
      item->index = row;
      item->TipsGameobj = engine::GameObject::Create("Tips", node);
      // Markers start hidden, so one found shown was switched on by a screen's count.
      item->TipsGameobj.Get()->SetActive(false);
      controllor->ActivityItemList.emplace_back(item);
    }
    return *controllor;
  }
  static bool RowTip(game::ActivityControllor& list, int row) {
    return list.ActivityItemList[static_cast<size_t>(row - 1)].Get()->TipsGameobj.Get()->ActiveSelf();
  }
  void TearDown() override {
    // Cleared before the base tears down, so the static pointer does not carry this test's list
    // into the next one.
    game::ActivityControllor::Instance = nullptr;
    LiveOpsTest::TearDown();
  }
};

// ---- lucky numbers

TEST_F(ActivitiesTest, LuckyNumbersSwitchedOffBuildNoRowsAndCountNothing) {
  // Two rewards are already reached, so the zero counts below come from the switch and not from a
  // lack of rewards.
  Profile().SetLuckyNumbersOneState(true);
  Profile().SetLuckyNumbersSixState(true);
  game::ActivityControllor& list = ActivityList();
  Switches().isOpenLuckyNumbersActivity = false;
  auto& screen = Open<game::LuckyNumbersController>("LuckyNumbers");
  EXPECT_TRUE(screen.Items().empty());
  EXPECT_EQ(screen.TipCount(), 0);
  // Even an explicit count is ignored while the activity is off, and nothing is passed on to the
  // list.
  screen.SetTipCount(3);
  EXPECT_EQ(screen.TipCount(), 0);
  EXPECT_EQ(list.TipCount(), 0);
  EXPECT_FALSE(RowTip(list, 1));
}

TEST_F(ActivitiesTest, LuckyNumbersRowsStackAndEachReachedRewardIsClaimedOnce) {
  WriteAsset("Data/LuckyNumbersData.csv",
             "Id,AwardType,AwardCount,Desc,LuckyNumbersType\r\n1,1,300,Ends in 1,One\r\n"
             "2,2,4,Ends in 6,Six\r\n3,5,2,Ends in 8,Eight\r\n");
  // One and Eight are reached and Six is not, so two of the three rows count as tips.
  Profile().SetLuckyNumbersOneState(true);
  Profile().SetLuckyNumbersEightState(true);
  game::ActivityControllor& list = ActivityList();
  Switches().isOpenLuckyNumbersActivity = true;
  auto& screen = Open<game::LuckyNumbersController>("LuckyNumbers");
  ASSERT_EQ(screen.Items().size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    // Rows are 85 units apart going down: 0, -85 and -170.
    EXPECT_FLOAT_EQ(screen.Items()[i].Get()->GetTransform().LocalPosition().y,
                    -85.0f * static_cast<float>(i));
  }
  EXPECT_EQ(screen.TipCount(), 2);
  EXPECT_EQ(list.TipCount(), 2);
  EXPECT_TRUE(RowTip(list, 1));

  game::LuckyNumbersItem& one = *screen.Items()[0].Get();
  game::LuckyNumbersItem& six = *screen.Items()[1].Get();
  EXPECT_EQ(one.curBtnState, game::LuckyNumbersItem::BtnState::ReciveState);
  EXPECT_EQ(six.curBtnState, game::LuckyNumbersItem::BtnState::UnFinishState);
  const int coins = Profile().GetItemNum(ItemType::Coin);
  // Claiming pays the 300 coins, clears the profile's flag and takes both counts from 2 to 1.
  one.yellowBtnImage.Get()->Click();
  EXPECT_EQ(Profile().GetItemNum(ItemType::Coin), coins + 300);
  EXPECT_FALSE(Profile().GetLuckyNumbersOneState());
  EXPECT_EQ(screen.TipCount(), 1);
  EXPECT_EQ(list.TipCount(), 1);
  // Calling OnClick directly bypasses the button, so the rows themselves must refuse: one is
  // already claimed, six is not reached.
  one.OnClick();
  six.OnClick();
  EXPECT_EQ(Profile().GetItemNum(ItemType::Coin), coins + 300) << "a claimed row pays nothing more";
  EXPECT_EQ(screen.TipCount(), 1);
}

// ---- clearance red paper

TEST_F(ActivitiesTest, RedPapersOpenBelowTheChallengeLevelAndPayOnce) {
  // A bar separates parallel lists: types "1|2" with counts "1000|5" pay 1000 coins and 5 jewels
  // from a single envelope.
  WriteAsset("Data/ClearanceRedPaperData.csv",
             "Id,TargetLevel,AwardType,AwardCount\r\n1,3,1,500\r\n2,7,1|2,1000|5\r\n3,8,2,9\r\n"
             "4,12,1,1\r\n5,20,1,1\r\n");
  Profile().SetCurrentChallengeLevel(8);
  game::ActivityControllor& list = ActivityList();
  Switches().isOpenClearanceRedPaper = true;
  auto& screen = Open<game::ClearanceRedPaper>("ClearanceRedPaper");
  ASSERT_EQ(screen.Items().size(), 5u);
  // Opening the screen records the envelopes in the profile by target level, 3, 7, 8, 12 and 20,
  // and not by row Id.
  EXPECT_EQ(Profile().GetClearanceRedIds(), (std::vector<int>{3, 7, 8, 12, 20}));
  // Row objects are numbered from zero, so the second envelope carries the suffix 1.
  EXPECT_EQ(screen.Items()[1].Get()->GetGameObject()->Name(), "ClearanceRePaperItem1");
  EXPECT_FLOAT_EQ(screen.Items()[1].Get()->GetTransform().LocalPosition().y, -10.0f);
  // Levels 3 and 7 are passed; level 8 is the one being played.
  EXPECT_EQ(screen.TipCount(), 2);
  EXPECT_EQ(list.TipCount(), 2);
  EXPECT_TRUE(RowTip(list, 4));
  game::ClearanceRedPaperItem& seven = *screen.Items()[1].Get();
  game::ClearanceRedPaperItem& eight = *screen.Items()[2].Get();
  EXPECT_TRUE(seven.getBtnTran.Get()->GetGameObject()->ActiveSelf());
  // The target equals the current level, so this envelope is still closed: the level must lie
  // above the target, not just match it.
  EXPECT_EQ(eight.beforeGetSpite.Get()->SpriteName(), "un_finish_gray");
  EXPECT_FALSE(eight.getBtnTran.Get()->GetGameObject()->ActiveSelf());

  const int coins = Profile().GetItemNum(ItemType::Coin);
  const int jewels = Profile().GetItemNum(ItemType::Jewel);
  seven.getBtnTran.Get()->Click();
  // The second, direct call must pay nothing: the totals below allow for one payment.
  seven.OnClick();
  EXPECT_EQ(Profile().GetItemNum(ItemType::Coin), coins + 1000);
  EXPECT_EQ(Profile().GetItemNum(ItemType::Jewel), jewels + 5);
  EXPECT_EQ(seven.beforeGetSpite.Get()->SpriteName(), "after_get");
  EXPECT_EQ(screen.TipCount(), 1);

  // A later visit, after a restart, shows the envelope collected and counts only the other one.
  Profile().SaveData();
  // The reset drops the profile held in memory, so the reopened screen can know of the collected
  // envelope only from what SaveData wrote.
  game::PlayerData::ResetInstanceForTesting();
  auto& again = Open<game::ClearanceRedPaper>("ClearanceRedPaper");
  EXPECT_EQ(again.Items()[1].Get()->beforeGetSpite.Get()->SpriteName(), "after_get");
  EXPECT_EQ(again.TipCount(), 1);
}

TEST_F(ActivitiesTest, RedPapersSwitchedOffCreateNoRows) {
  Profile().SetCurrentChallengeLevel(30);
  Switches().isOpenClearanceRedPaper = false;
  auto& screen = Open<game::ClearanceRedPaper>("ClearanceRedPaper");
  EXPECT_TRUE(screen.Items().empty());
  EXPECT_EQ(screen.TipCount(), 0);
  // The init flag stays unset as well, so opening the screen while it is switched off does not
  // start the profile's red paper state.
  EXPECT_FALSE(Profile().GetClearanceRedInit());
}

// ---- in-race activity

class GamePlayingTest : public ActivitiesTest {
 protected:
  // Prepares four stages, 100, 200 and 300 coins at 1000, 3000 and 6000 points and 5 jewels at
  // 10000, then opens the screen with the given score.
  game::GamePlayingActivity& Screen(int score) {
    WriteAsset("Data/GamePlayingActivityData.csv",
               "Id,AwardType,AwardCount,Score\r\n1,1,100,1000\r\n2,1,200,3000\r\n3,1,300,6000\r\n"
               "4,2,5,10000\r\n");
    Profile().SetGamePlayingActivityScore(score);
    Switches().isOpenGamePlayingActivity = true;
    return Open<game::GamePlayingActivity>("GamePlayingActivity");
  }
};

TEST_F(GamePlayingTest, AStageIsReachedOnlyAboveItsScore) {
  game::ActivityControllor& list = ActivityList();
  game::GamePlayingActivity& exact = Screen(1000);
  EXPECT_FALSE(exact.isCanClickGet);
  EXPECT_EQ(list.TipCount(), 0);
  // A fill of 0.1 matches 1000 out of the last stage's 10000. The icon runs from -267 to 267 along
  // the bar, so it stands at 53.4 - 267 = -213.6.
  EXPECT_FLOAT_EQ(exact.iconTran.Get()->GetTransform().LocalPosition().x, 2.0f * 0.1f * 267.0f - 267.0f);
  EXPECT_FLOAT_EQ(exact.progress.Get()->FillAmount(), 0.1f);

  Profile().SetGamePlayingActivityScore(1001);
  // The screen works from its own copy of the score, so changing the profile is not enough:
  // hasScore is set too, and SetGetBtn then judges the stage again.
  exact.hasScore = 1001;
  exact.SetGetBtn();
  EXPECT_TRUE(exact.isCanClickGet);
  // SetGetBtn does more than update the button: it also records the reached stage in the profile
  // and raises the tip on row 3.
  EXPECT_TRUE(Profile().GetGamePlayingActivityAchievie());
  EXPECT_EQ(list.TipCount(), 1);
  EXPECT_TRUE(RowTip(list, 3));
}

TEST_F(GamePlayingTest, CollectingWalksThroughTheReachedStagesThenEnds) {
  game::ActivityControllor& list = ActivityList();
  // 7000 lies above the first three scores and below the fourth, so exactly three stages can be
  // collected.
  game::GamePlayingActivity& screen = Screen(7000);
  const int coins = Profile().GetItemNum(ItemType::Coin);
  for (int stage = 1; stage <= 3; ++stage) {
    // A click has to pay, move to the next stage and judge it again, or the button would not be
    // ready for the following pass.
    ASSERT_TRUE(screen.isCanClickGet) << "stage " << stage;
    screen.lightBtn.Get()->Click();
  }
  EXPECT_EQ(Profile().GetItemNum(ItemType::Coin), coins + 100 + 200 + 300);
  EXPECT_EQ(Profile().GetGamePlayingActivityStage(), 4);
  EXPECT_FALSE(screen.isCanClickGet) << "7000 does not reach 10000";
  // Calling GetBtn directly on a stage that is not reached must pay nothing, so the total stays at
  // 600.
  screen.GetBtn();
  EXPECT_EQ(Profile().GetItemNum(ItemType::Coin), coins + 600);
  EXPECT_EQ(list.TipCount(), 0);

  // One point above 10000 reaches the last stage, since an equal score does not count.
  screen.hasScore = 10001;
  screen.SetGetBtn();
  const int jewels = Profile().GetItemNum(ItemType::Jewel);
  screen.GetBtn();
  EXPECT_EQ(Profile().GetItemNum(ItemType::Jewel), jewels + 5);
  EXPECT_TRUE(Profile().GetGamePlayingActivityAllAchievie());
  // The score is still above 10000 here, so it is the completed state that turns the button off
  // and keeps the next GetBtn from paying again.
  EXPECT_FALSE(screen.isCanClickGet);
  screen.GetBtn();
  EXPECT_EQ(Profile().GetItemNum(ItemType::Jewel), jewels + 5) << "the last stage pays once";
}

}  // namespace
