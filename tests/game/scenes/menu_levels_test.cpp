// The campaign in the menu: the level map's completed, current and locked
// levels; the level info's start button spending one strength point and
// loading the race, or opening the strength offer with none left; and the
// currency bar's strength regeneration over a clock moved on, at the cap and
// with the clock moved back.
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_box_collider.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "game/data/item_type.h"
#include "game/data/strength_data.h"
#include "game/menu/level_info_controllor.h"
#include "game/menu/level_select_controllor.h"
#include "game/menu/property_display_controllor.h"
#include "game/sceneflow/global_const.h"
#include "game/sceneflow/loading_page.h"
#include "tests/game/scenes/menu_fixture.h"

namespace game::testing {
namespace {

constexpr char kLevelItems[] = "UIRoot/UICanvas/LevelSelect/ScrollArea/ItemContainer/LevelItemContainer";
constexpr int64_t kMinute = 60LL * 10'000'000LL;

LevelSelectItem& Item(int level) {
  engine::GameObject* node = engine::GameObject::Find(fmt::format("{}/LevelItem{}", kLevelItems, level));
  EXPECT_NE(node, nullptr) << level;
  return *node->GetComponent<LevelSelectItem>();
}

int StarsShown(const LevelSelectItem& item) {
  if (!item.StarContainer->ActiveInHierarchy()) return -1;
  int shown = 0;
  for (int j = 0; j < 3; ++j)
    shown += item.YellowStarTran->FindChild(fmt::format("Star{}", j))->ActiveSelf() ? 1 : 0;
  return shown;
}

TEST_F(MenuTest, TheMapShowsCompletedLevelsWithStarsTheCurrentOneAndLocksTheRest) {
  Profile().SetCurrentChallengeLevel(4);
  Profile().SetLevelStarState(std::vector<int>{3, 2, 1});
  StartMenu();
  // From the second level on the sign-in greets the player first.
  Run("expect module SignIn");
  Run("key Escape");
  Run("press MainInterface/Buttons/LevelGameButton");
  // Past the third level the map opens without the next level's details.
  ASSERT_EQ(menu->curBoxType, M::LevelSelect);
  struct Case {
    int level;
    const char* frame;
    bool locked;
    int stars;  // -1: none shown
  };
  const Case cases[] = {
      {1, "btn_level_color", false, 3},   {2, "btn_level_green", false, 2}, {3, "btn_level_green", false, 1},
      {4, "btn_level_yellow", false, -1}, {5, "btn_level_gray", true, -1},  {13, "btn_level_gray", true, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    const LevelSelectItem& item = Item(c.level);
    EXPECT_EQ(item.IconImage->SpriteName(), c.frame);
    EXPECT_EQ(item.lockFlag, c.locked);
    EXPECT_EQ(item.goLevelButton->GetComponent<engine::UIBoxCollider>()->Enabled(), !c.locked);
    EXPECT_EQ(StarsShown(item), c.stars);
    EXPECT_EQ(item.LevelText->Text(), fmt::format("{:02}", c.level));
  }
  // A locked level refuses the tap; a completed one opens its details.
  Run(fmt::format("expect refused {}/LevelItem5/LevelButton", kLevelItems));
  Run(fmt::format("press {}/LevelItem2/LevelButton", kLevelItems));
  EXPECT_EQ(menu->curBoxType, M::LevelInfo);
  EXPECT_EQ(LevelInfoControllor::Instance->levelId, 2);
  Run("expect text LevelInfo/LeftContent/LevelText Race 2");
}

TEST_F(MenuTest, TheStartButtonSpendsOneStrengthAndLoadsTheRace) {
  Profile().SetItemNum(ItemType::Strength, 1);
  StartMenu();
  Run("press MainInterface/Buttons/LevelGameButton");
  ASSERT_EQ(menu->curBoxType, M::LevelInfo);
  const int changes = LoadingPage::Instance()->loadSceneCount;
  Run("press LevelInfo/RightContent/StartButton");
  EXPECT_EQ(Profile().GetItemNum(ItemType::Strength), 0);
  EXPECT_EQ(LoadingPage::Instance()->loadSceneCount, changes + 1);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "GameScene");
  EXPECT_EQ(Profile().GetSelectedLevel(), 1);
  EXPECT_EQ(Profile().GetGameMode(), "Level");
}

TEST_F(MenuTest, WithoutStrengthTheStartButtonOpensTheOfferInstead) {
  Profile().SetItemNum(ItemType::Strength, 0);
  StartMenu();
  Run("press MainInterface/Buttons/LevelGameButton");
  const int changes = LoadingPage::Instance()->loadSceneCount;
  Run("press LevelInfo/RightContent/StartButton");
  EXPECT_EQ(menu->curBoxType, M::GiftPackage);
  EXPECT_EQ(Profile().GetItemNum(ItemType::Strength), 0);
  EXPECT_EQ(LoadingPage::Instance()->loadSceneCount, changes);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "UIScene");
  Run("key Escape");
  EXPECT_EQ(menu->curBoxType, M::LevelInfo);
}

TEST_F(MenuTest, TheLevelInfoShowsTheMissionsWithTheLevelsTimeLimitAndWhatIsDone) {
  Profile().SetCurrentChallengeLevel(5);
  // Level 4's coin mission was done in an earlier race.
  Profile().SetLevelMissionState(4, std::vector<int>{3});
  StartMenu();
  Run("key Escape");  // the sign-in
  Run("press MainInterface/Buttons/LevelGameButton");
  Run(fmt::format("press {}/LevelItem4/LevelButton", kLevelItems));
  ASSERT_EQ(menu->curBoxType, M::LevelInfo);
  const char* kTasks = "UIRoot/FirstCanvas/LevelInfo/LeftContent/TaskContainer/TaskItem";
  const auto text = [&](int k) {
    return engine::GameObject::Find(fmt::format("{}{}/ContentText", kTasks, k))
        ->GetComponent<engine::UILabel>()
        ->Text();
  };
  const auto done = [&](int k) {
    return engine::GameObject::Find(fmt::format("{}{}/DoneMark", kTasks, k)) != nullptr;
  };
  // The table's 0 for the time limit is replaced by the level's 135 seconds.
  EXPECT_EQ(text(0), "Finish within the time limit: 135");
  EXPECT_EQ(text(1), "Collect the given number of coins: 80");
  EXPECT_EQ(text(2), "Hit obstacles fewer times than the given number: 4");
  EXPECT_FALSE(done(0));
  EXPECT_TRUE(done(1));
  EXPECT_FALSE(done(2));
}

TEST_F(MenuTest, AfterThreeFailuresAnEarlyLevelIsRacedWithTheLastHeroOnATestDrive) {
  struct Case {
    int failures;
    int level;
    bool testDrive;
  };
  const Case cases[] = {{3, 3, true}, {2, 3, false}, {3, 2, false}, {5, 10, true}, {3, 11, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.failures << " failures on level " << c.level);
    sandbox.Restart();
    Profile().SetCurrentChallengeLevel(c.level);
    Profile().SetSelectedLevel(c.level);
    Profile().SetEachLevelFailCount(c.failures);
    StartMenu();
    LevelInfoControllor& info = *LevelInfoControllor::Instance;
    info.InitData(c.level);
    Open(M::LevelInfo);
    info.StartOnClick();
    EXPECT_EQ(Profile().GetSelectModelIsTestDrive(), c.testDrive);
    EXPECT_EQ(Profile().GetSelectedModel(), c.testDrive ? 505 : 101);
    Frames(60);
  }
}

class StrengthRegeneration : public MenuTest {
 protected:
  void SetUp() override { engine::Clock::SetFixed(*engine::LocalDateTime::Parse("2026-03-01 12:00:00")); }
  void TearDown() override { engine::Clock::UseSystemClock(); }
  static int64_t Now() { return engine::Clock::Now().Ticks(); }
  static PropertyDisplayControllor& Bar() { return *PropertyDisplayControllor::Instance; }
  static int Strength() { return Profile().GetItemNum(ItemType::Strength); }
  static bool CountdownShown() {
    return Bar().StrengthRecoverCountTimeText->GetGameObject()->ActiveInHierarchy();
  }
};

TEST_F(StrengthRegeneration, TimeAwayIsCreditedAtTheNextStartUpToTheCap) {
  struct Case {
    int strength;
    int minutesAway;
    int strengthAfter;
    // The seconds of the step under way, by which the noted time lags now.
    int stepSeconds;
    int countDown;
  };
  const Case cases[] = {
      // Three steps of 5 minutes, and 2 minutes into the fourth.
      {5, 17, 8, 120, 180},
      // Two hours would give 24; the cap is 10.
      {3, 120, 10, 0, 300},
      // Less than a step: the countdown goes on where it was, from the old note.
      {7, 4, 7, 240, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.minutesAway);
    sandbox.Restart();
    SetUp();
    Profile().SetItemNum(ItemType::Strength, c.strength);
    Profile().SetStrengthRecoverLT(Now() - c.minutesAway * kMinute);
    StartMenu();
    EXPECT_EQ(Strength(), c.strengthAfter);
    if (c.strengthAfter < 10) {
      EXPECT_EQ(Profile().GetStrengthRecoverLT(), Now() - c.stepSeconds * kMinute / 60);
      // The countdown has ticked through the seconds the start took.
      EXPECT_LE(Bar().countDownTime, c.countDown - 1);
      EXPECT_GT(Bar().countDownTime, c.countDown - 10);
      EXPECT_TRUE(Bar().CountDownRunning());
    } else {
      EXPECT_FALSE(Bar().CountDownRunning());
      EXPECT_FALSE(CountdownShown());
    }
  }
}

TEST_F(StrengthRegeneration, AClockMovedOnWhileTheGameIsOpenGivesTheStepsThatPassed) {
  Profile().SetItemNum(ItemType::Strength, 4);
  StartMenu();
  Run("clock +0.5");
  // 30 minutes are six steps: 10, the cap.
  EXPECT_EQ(Strength(), 10);
  EXPECT_FALSE(Bar().CountDownRunning());
  EXPECT_FALSE(CountdownShown());
  // A race spends one: the countdown starts from 5:00 and the clock is noted.
  Profile().ReduceItemNum(ItemType::Strength, 1);
  Frames(1);
  EXPECT_TRUE(Bar().CountDownRunning());
  EXPECT_TRUE(CountdownShown());
  EXPECT_EQ(Profile().GetStrengthRecoverLT(), Now());
  // The first tick is at once.
  EXPECT_EQ(Bar().StrengthRecoverCountTimeText->Text(), "4:59");
  Run("wait 61");
  EXPECT_EQ(Bar().StrengthRecoverCountTimeText->Text(), "3:58");
}

TEST_F(StrengthRegeneration, AClockMovedBackGivesNothing) {
  Profile().SetItemNum(ItemType::Strength, 2);
  // Noted an hour in the future: the clock has since been moved back.
  Profile().SetStrengthRecoverLT(Now() + 60 * kMinute);
  StartMenu();
  EXPECT_EQ(Strength(), 2);
  EXPECT_EQ(Profile().GetStrengthRecoverLT(), Now());
  EXPECT_GT(Bar().countDownTime, 290);
  // And moving it forward again counts from the new note only.
  Run("clock +0.1");
  EXPECT_EQ(Strength(), 3);
}

TEST_F(StrengthRegeneration, ABoughtPackGoesPastTheCapAndStopsTheRegeneration) {
  Profile().SetItemNum(ItemType::Strength, 9);
  const int price = StrengthData::Instance().GetCostCount(1);
  Profile().SetItemNum(ItemType::Coin, 2 * price);
  StartMenu();
  EXPECT_TRUE(Bar().CountDownRunning());
  Run("press PropertyDisplay/Bar/Strength/AddStrengthButton");
  ASSERT_EQ(menu->curBoxType, M::Strength);
  Run("press Strength/ItemContainer/StrengthItem1/BuyButton");
  Run("wait 1");
  EXPECT_EQ(Strength(), 9 + StrengthData::Instance().GetCount(1));
  EXPECT_EQ(Profile().GetItemNum(ItemType::Coin), price);
  EXPECT_FALSE(Bar().CountDownRunning());
  Run("expect text PropertyDisplay/Bar/Strength/StrengthCountText 19");
  Run("clock +3");
  EXPECT_EQ(Strength(), 19);
}

}  // namespace
}  // namespace game::testing
