// The menu's reward screens as a player meets them: the sign-in screen and its
// reward dialog, the daily tasks and the achievements, pressed through the
// menu scene's own buttons.
#include <string>

#include <gtest/gtest.h>

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_press.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_sprite.h"
#include "game/frontend/public_scene_object.h"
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

// The lowest and highest local x the object passes through while the game
// runs for `seconds`, and where it ends.
struct XRange {
  float low = 0.0f;
  float high = 0.0f;
  float last = 0.0f;
};

XRange WatchX(const engine::GameObject& object, float seconds) {
  XRange range;
  range.low = range.high = object.GetTransform().LocalPosition().x;
  const int frames = static_cast<int>(seconds * 30.0f);
  for (int i = 0; i < frames; ++i) {
    engine::World::Instance().StepFrame(1.0 / 30.0);
    const float x = object.GetTransform().LocalPosition().x;
    range.low = std::min(range.low, x);
    range.high = std::max(range.high, x);
  }
  range.last = object.GetTransform().LocalPosition().x;
  return range;
}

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
      Press("UIRoot/SecondCanvas/Achievement/ScrollArea/ItemContainer/AchievementItem1/ContentGO/NowGet/"
            "GetButton"));
  EXPECT_EQ(PlayerData::Instance().GetAchievementIds()->at(1), 5);
  EXPECT_EQ(rows.front()->getState, GetState::NowGet);  // the coins just paid make the coin kind claimable
}

TEST_F(RewardScreens, AClaimThatMovesTheSlotOnSlidesItsRowOutAndBackAndEachClaimPlaysItsRewardsEffect) {
  EnterMenu();
  // Mission 3 (one endless run, coins) and the next of its chain, mission 4
  // (three runs, jewels), the chain's last.
  DailyMissionCheckManager::Instance()->Check(DailyMissionType::ClassModel, 3);
  Open(M::DailyMission);
  DailyMissionItem& item = *DailyMissionControllor::Instance->item2.Get();
  const engine::GameObject& row = *item.GetGameObject();
  const std::string button = "UIRoot/SecondCanvas/DailyMission/Item2/GetButton";

  ASSERT_TRUE(engine::UIPress::ByPath(button));
  const XRange moved = WatchX(row, 1.0f);
  // Out to the right and in from the left (a frame of 1/30 s may cut either end short).
  EXPECT_NEAR(moved.high, DailyMissionItem::kSlideX, 40.0f);
  EXPECT_NEAR(moved.low, -DailyMissionItem::kSlideX, 40.0f);
  EXPECT_FLOAT_EQ(moved.last, 0.0f);
  EXPECT_EQ(item.missionId, 4);
  EXPECT_TRUE(item.RewardCoinParticle->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(item.RewardJewelParticle->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(item.OnClickParticle->GetGameObject()->ActiveSelf());

  // The chain's last mission stays in its slot: no slide.
  ASSERT_TRUE(engine::UIPress::ByPath(button));
  const XRange stayed = WatchX(row, 1.0f);
  EXPECT_FLOAT_EQ(stayed.high, 0.0f);
  EXPECT_FLOAT_EQ(stayed.low, 0.0f);
  EXPECT_EQ(item.missionId, 4);
  EXPECT_EQ(item.getState, DailyMissionItem::State::HasGot);
  EXPECT_TRUE(item.RewardJewelParticle->GetGameObject()->ActiveSelf());
}

TEST_F(RewardScreens, TheAchievementListScrollsToTheFocusedRow) {
  EnterMenu();
  Open(M::Achievement);
  AchievementControllor& screen = *AchievementControllor::Instance;
  const engine::UIScrollView& scroll = *screen.scroll.Get();
  EXPECT_FLOAT_EQ(scroll.ContentLength(), 12.9f * 115.0f);
  EXPECT_FLOAT_EQ(scroll.ViewLength(), 3.7f * 115.0f);
  EXPECT_FLOAT_EQ(scroll.ScrollValue(), 0.0f);
  engine::GameObject& container = *screen.ItemContainer.Get();
  const auto top = [&] { return container.GetTransform().LocalPosition().y; };

  // On a first start no row is claimable: the rows stand in slot order, row
  // i at y = 110 - 115 i. The last rows scroll only as far as the list ends.
  struct Case {
    int slot;
    float y;
  };
  for (const Case c : {Case{2, 120.0f}, Case{11, (12.9f - 3.7f) * 115.0f}, Case{0, 0.0f}, Case{5, 465.0f}}) {
    SCOPED_TRACE(c.slot);
    auto* row = container.FindChild(fmt::format("AchievementItem{}", c.slot));
    ASSERT_NE(row, nullptr);
    auto* button = row->FindChild("ContentGO")->FindChild("NowGet")->FindChild("GetButton");
    PublicSceneObject::Instance()->SetCurrentFocusItem(button->GetComponent<engine::UIButton>());
    EXPECT_NEAR(top(), c.y, 0.01f);
  }
  // A button outside the rows leaves the list where it is; no button means the first row.
  PublicSceneObject::Instance()->SetCurrentFocusItem(screen.goCloseButton.Get());
  EXPECT_NEAR(top(), 465.0f, 0.01f);
  screen.SetCenterPosition(nullptr);
  EXPECT_NEAR(top(), 0.0f, 0.01f);
  // Hidden, the list no longer follows the focus.
  ASSERT_TRUE(Press("UIRoot/SecondCanvas/Achievement/CloseButton"));
  PublicSceneObject::Instance()->SetCurrentFocusItem(container.FindChild("AchievementItem11")
                                                         ->FindChild("ContentGO")
                                                         ->FindChild("NowGet")
                                                         ->FindChild("GetButton")
                                                         ->GetComponent<engine::UIButton>());
  EXPECT_NEAR(top(), 0.0f, 0.01f);
}

TEST_F(RewardScreens, AClaimedAchievementRowSlidesOutAndTheRowsMoveToTheirNewOrder) {
  EnterMenu();
  PlayerData::Instance().AddItemNum(ItemType::Jewel, 25);
  Open(M::Achievement);
  AchievementControllor& screen = *AchievementControllor::Instance;
  AchievementItem& claimed = *screen.AchievementItemList.front().Get();
  ASSERT_EQ(claimed.achievementIndex, 1);
  ASSERT_TRUE(
      engine::UIPress::ByPath("UIRoot/SecondCanvas/Achievement/ScrollArea/ItemContainer/AchievementItem1/"
                              "ContentGO/NowGet/GetButton"));
  const XRange slide = WatchX(*claimed.GetGameObject(), 1.5f);
  EXPECT_NEAR(slide.high, 1500.0f, 1.0f);
  EXPECT_FLOAT_EQ(slide.last, 0.0f);
  EXPECT_TRUE(claimed.Particle1->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(claimed.Particle2->GetGameObject()->ActiveSelf());
  // Every row ends at its place in the new order.
  for (size_t p = 0; p < screen.AchievementItemList.size(); ++p) {
    const AchievementItem& row = *screen.AchievementItemList[p].Get();
    EXPECT_FLOAT_EQ(row.GetGameObject()->GetTransform().LocalPosition().y,
                    110.0f - 115.0f * static_cast<float>(p))
        << p;
    if (p > 0) {
      EXPECT_FALSE(
          AchievementControllor::CompareAchievementItem(row, *screen.AchievementItemList[p - 1].Get()));
    }
  }
  // Closed, the list takes its effects down with it.
  ASSERT_TRUE(Press("UIRoot/SecondCanvas/Achievement/CloseButton"));
  EXPECT_FALSE(claimed.Particle1->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(claimed.Particle2->GetGameObject()->ActiveSelf());
}

TEST_F(RewardScreens, TheTaskRewardDialogShowsItsRewardAndOnlyItsButtonClosesIt) {
  EnterMenu();
  DailyMissionRewardControllor* dialog = DailyMissionRewardControllor::Instance;
  ASSERT_NE(dialog, nullptr);
  dialog->InitData("jewel_icon", 5);
  Open(M::DailyMissionReward);
  EXPECT_EQ(dialog->imageIcon->SpriteName(), "jewel_icon");
  EXPECT_EQ(Text("UIRoot/ThirdCanvas/DailyMissionReward/TextCount"), "x5");
  PublicSceneObject::Instance()->RaiseAndroidBackKey();
  engine::World::Instance().StepFrames(30);
  EXPECT_TRUE(Shown(M::DailyMissionReward));
  ASSERT_TRUE(Press("UIRoot/ThirdCanvas/DailyMissionReward/GetButton"));
  EXPECT_TRUE(Shown(M::MainInterface));
}

}  // namespace
}  // namespace game::testing
