// The menu's reward screens as a player meets them: the sign-in screen and its
// reward dialog, the daily tasks and the achievements, pressed through the
// menu scene's own buttons.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/ui_label.h"
#include "game/menu/main_interface_controllor.h"
#include "game/menu/ui_manager.h"
#include "game/profile/player_data.h"
#include "game/rewards/achievement_check_manager.h"
#include "game/rewards/daily_mission_check_manager.h"
#include "game/rewardscreens/achievement_controllor.h"
#include "game/rewardscreens/daily_mission_controllor.h"
#include "game/rewardscreens/sign_in_controllor.h"
#include "game/sceneflow/global_const.h"
#include "tests/game/scenes/menu_dialogs_fixture.h"

namespace game::testing {
namespace {

using RewardScreens = MenuDialogs;

TEST_F(RewardScreens, SigningInPaysTodayShowsTheDialogAndMarksTheDayTaken) {
  EnterMenu();
  Open(M::SignIn);
  const std::string screen = "UIRoot/SecondCanvas/SignIn";
  EXPECT_EQ(Text(screen + "/ToDaySignInItem/TitleText"), "Day 1");
  EXPECT_EQ(Text(screen + "/NextDaySignInItem/TitleText"), "Day 2");
  EXPECT_EQ(Text(screen + "/SignInButton/Text"), "Receive");
  // Not signed in: no close button, only signing in or the back key.
  EXPECT_EQ(engine::GameObject::Find(screen + "/CloseButton"), nullptr);
  const int coins = PlayerData::Instance().GetItemNum(ItemType::Coin);

  ASSERT_TRUE(Press(screen + "/SignInButton"));
  EXPECT_TRUE(Shown(M::SignInReward));
  EXPECT_GT(PlayerData::Instance().GetItemNum(ItemType::Coin), coins);
  EXPECT_EQ(PlayerData::Instance().GetSignInTimes(), 1);
  EXPECT_TRUE(GlobalConst::IsSignIn);
  EXPECT_NE(Text("UIRoot/ThirdCanvas/SignInReward/TextRewardHint").find("Congratulations："),
            std::string::npos);

  ASSERT_TRUE(Press("UIRoot/ThirdCanvas/SignInReward/GetButton"));
  EXPECT_TRUE(Shown(M::MainInterface));
  EXPECT_EQ(SignInControllor::Instance->SignInBtnText->Text(), "Received");
  const int paid = PlayerData::Instance().GetItemNum(ItemType::Coin);

  // Opened again the same day: the close button is back and nothing more is paid.
  Open(M::SignIn);
  ASSERT_NE(engine::GameObject::Find(screen + "/CloseButton"), nullptr);
  ASSERT_TRUE(Press(screen + "/SignInButton"));
  EXPECT_TRUE(Shown(M::MainInterface));
  EXPECT_EQ(PlayerData::Instance().GetItemNum(ItemType::Coin), paid);
}

TEST_F(RewardScreens, TheDailyTasksCountRaceActionsAndPayAClaimOnce) {
  EnterMenu();
  DailyMissionCheckManager::Instance()->Check(DailyMissionType::UseProp, 2);
  Open(M::DailyMission);
  const std::string row = "UIRoot/SecondCanvas/DailyMission/Item1";
  EXPECT_EQ(Text(row + "/CountText"), "2/2");
  EXPECT_EQ(MainInterfaceControllor::Instance->TaskCountText->Text(), "1");
  const int coins = PlayerData::Instance().GetItemNum(ItemType::Coin);
  ASSERT_TRUE(Press(row + "/GetButton"));
  EXPECT_GT(PlayerData::Instance().GetItemNum(ItemType::Coin), coins);
  // The slot moved on along its chain, with the day's props already counted.
  EXPECT_EQ(Text(row + "/CountText"), "2/5");
  EXPECT_EQ(engine::GameObject::Find(row + "/GetButton"), nullptr);
}

TEST_F(RewardScreens, TheAchievementsListClaimableRowsFirstAndClaimMovesTheSlotOn) {
  EnterMenu();
  PlayerData::Instance().AddItemNum(ItemType::Jewel, 25);
  Open(M::Achievement);
  ASSERT_NE(AchievementControllor::Instance, nullptr);
  const auto& rows = AchievementControllor::Instance->AchievementItemList;
  ASSERT_EQ(rows.size(), 12u);
  EXPECT_EQ(rows.front()->achievementIndex, 1);  // the jewel kind, claimable
  EXPECT_EQ(rows.front()->getState, GetState::NowGet);
  ASSERT_TRUE(
      Press("UIRoot/SecondCanvas/Achievement/ItemContainer/AchievementItem1/ContentGO/NowGet/GetButton"));
  EXPECT_EQ(PlayerData::Instance().GetAchievementIds()->at(1), 5);
  EXPECT_EQ(rows.front()->getState, GetState::NowGet);  // the coins just paid make the coin kind claimable
}

}  // namespace
}  // namespace game::testing
