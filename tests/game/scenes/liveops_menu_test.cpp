// The live-operation screens inside the menu scene as the engine builds it:
// the host's switches arrive as start-up messages, the module manager makes
// the screens, the main menu opens them and their dialogs come and go through
// the module manager.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/host/host_messages.h"
#include "engine/ui/ui_label.h"
#include "game/liveops/clearance_red_paper.h"
#include "game/liveops/lucky_numbers_controller.h"
#include "game/liveops/smash_egg_controllor.h"
#include "game/liveops/turnplate_award_controllor.h"
#include "game/liveops/turnplate_controllor.h"
#include "game/menu/main_interface_controllor.h"
#include "game/menu/ui_manager.h"
#include "game/profile/player_data.h"
#include "game/sceneflow/loading_page.h"
#include "game/scenes/menu_script.h"
#include "game/scenes/ui_scene.h"
#include "tests/support/game_sandbox.h"

namespace game::testing {
namespace {

using M = UISceneModuleType;

// Enter comes first in each test: it posts the switches, loads the menu and waits until every
// screen exists and the loading page is done. The tests then open screens through the main menu,
// call the handlers of their buttons and step frames until the module manager has changed the
// current box.
class LiveOpsMenu : public ::testing::Test {
 protected:
  void Enter(bool switchesOn) {
    // A fixed clock keeps whatever depends on the date or the hour the same whenever the tests
    // run.
    engine::Clock::SetFixed({2026, 6, 1, 10, 0, 0});
    const char* on = switchesOn ? "true" : "false";
    for (const char* method :
         {"SetOpenLuckyNumbersActivity", "SetOpenClearanceRedPaper", "SetOpenGamePlayingActivity"}) {
      // The switches travel as text and have to be posted before the scene is loaded, because the
      // screens take their rows from them as the menu is built.
      engine::HostMessages::Instance().Post(method, on);
    }
    // A player who has been through the tutorial.
    FinishTutorial();
    RegisterUIScene();
    engine::SceneManager::LoadScene(kUISceneName);
    // UIManager::Instance is null until the scene has made it, hence the test before its use. The
    // limit of 300 frames is 10 seconds at this step.
    for (int i = 0; i < 300 && !(UIManager::Instance && UIManager::Instance->AllCreated()); ++i) Frames(1);
    ASSERT_TRUE(UIManager::Instance && UIManager::Instance->AllCreated());
    // The loading page's entry into the menu ends before the player's first tap.
    for (int i = 0; i < 300 && LoadingPage::Instance()->IsLoading(); ++i) Frames(1);
    ASSERT_FALSE(LoadingPage::Instance()->IsLoading());
    Frames(30);
  }
  static void Frames(int count) {
    // The step is fixed at a thirtieth of a second, so frame counts are times: 30 frames are one
    // second.
    for (int i = 0; i < count; ++i) engine::World::Instance().StepFrame(1.0 / 30.0);
  }
  template <typename Box>
  static Box* BoxOf(M module) {
    // The cast gives null when the module's box is missing or of another type, which the tests
    // check before using it.
    return dynamic_cast<Box*>(UIManager::Instance->BoxOf(module));
  }
  test_support::GameSandbox sandbox;
};

TEST_F(LiveOpsMenu, TheWheelSpinsFromTheMainMenuAndItsPrizeDialogReturnsToIt) {
  Enter(false);
  auto* wheel = BoxOf<TurnplateControllor>(M::Turnplate);
  ASSERT_NE(wheel, nullptr);
  ASSERT_NE(BoxOf<TurnplateAwardControllor>(M::TurnplateAward), nullptr);
  // The shipped first wait is none: the badge says a spin is ready.
  EXPECT_TRUE(wheel->isCanTurnplate);
  EXPECT_EQ(MainInterfaceControllor::Instance->TurnplateCountText.Get()->Text(), "1");

  MainInterfaceControllor::Instance->OpenModuleOnClick(M::Turnplate);
  Frames(10);
  ASSERT_EQ(UIManager::Instance->curBoxType, M::Turnplate);
  // Worked out before the spin, which takes the price off the score.
  const int spent = PlayerData::Instance().GetItemNum(ItemType::Score) - wheel->turnPrice;
  wheel->StartTurnplateBtOnClick();
  // The spin gets up to 60 seconds of game time. The check after the loop tells a finished spin
  // from one that ran into the limit.
  for (int i = 0; i < 30 * 60 && wheel->bIsRolling; ++i) Frames(1);
  ASSERT_FALSE(wheel->bIsRolling);
  EXPECT_EQ(PlayerData::Instance().GetItemNum(ItemType::Score), spent);
  EXPECT_EQ(UIManager::Instance->curBoxType, M::TurnplateAward);
  TurnplateAwardControllor::Instance->GetButtonOnClick();
  Frames(10);
  // The prize dialog leads back to the wheel it came from; the main menu returns only when the
  // wheel itself is closed.
  EXPECT_EQ(UIManager::Instance->curBoxType, M::Turnplate);
  EXPECT_FALSE(wheel->isCanTurnplate) << "the next spin waits";
  wheel->CloseBtnOnClick();
  Frames(10);
  EXPECT_EQ(UIManager::Instance->curBoxType, M::MainInterface);
}

TEST_F(LiveOpsMenu, TheSmashEggOpensWithItsTextsAndPaysIntoTheAwardBox) {
  Enter(false);
  auto* eggs = BoxOf<SmashEggControllor>(M::SmashEgg);
  ASSERT_NE(eggs, nullptr);
  MainInterfaceControllor::Instance->OpenModuleOnClick(M::SmashEgg);
  Frames(10);
  ASSERT_EQ(UIManager::Instance->curBoxType, M::SmashEgg);
  EXPECT_EQ(eggs->titleText.Get()->Text(), "Smash the Golden Egg");
  ASSERT_TRUE(eggs->isCanSmash);
  eggs->SmashEggOnCick();
  // Two seconds of game time, enough for the smash to finish and the award box to come up.
  Frames(60);
  EXPECT_EQ(UIManager::Instance->curBoxType, M::AwardItemBox);
  EXPECT_EQ(PlayerData::Instance().GetUseSmashTime(), 1);
}

TEST_F(LiveOpsMenu, TheHostsSwitchesDecideWhetherTheActivityScreensHaveRows) {
  Enter(false);
  EXPECT_TRUE(BoxOf<LuckyNumbersController>(M::LuckyNumbers)->Items().empty());
  EXPECT_TRUE(BoxOf<ClearanceRedPaper>(M::ClearanceRedPaper)->Items().empty());
  // The switches are read at start-up, so the other setting needs a fresh start. Boxes from before
  // it are gone, which is why each check looks its box up again.
  sandbox.Restart();
  Enter(true);
  // With the switches off the lists are empty; with them on, they hold the 4 and 5 rows of the
  // shipped data.
  EXPECT_EQ(BoxOf<LuckyNumbersController>(M::LuckyNumbers)->Items().size(), 4u);
  EXPECT_EQ(BoxOf<ClearanceRedPaper>(M::ClearanceRedPaper)->Items().size(), 5u);
}

}  // namespace
}  // namespace game::testing
