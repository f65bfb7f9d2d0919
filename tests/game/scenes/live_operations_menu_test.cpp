// The live-operation dialogs in the menu scene as the game builds it: the
// activity list behind the host's switches, its marker on the main menu, and
// the main menu's badges of the convert center and the exchange activity.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "game/exchange/activity_controllor.h"
#include "game/exchange/activity_item.h"
#include "game/exchange/convert_center_controllor.h"
#include "game/menu/main_interface_controllor.h"
#include "game/menu/ui_manager.h"
#include "game/platform/exchange_activity_data.h"
#include "game/platform/platform_setting.h"
#include "game/profile/player_data.h"
#include "game/sceneflow/global_const.h"
#include "game/sceneflow/loading_page.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/menu_script.h"
#include "game/scenes/ui_scene.h"
#include "tests/support/game_sandbox.h"

namespace game::testing {
namespace {

using M = UISceneModuleType;

// Profile counts and tables have to be in place before OpenMenu, which builds all the menu's
// screens. Switches changed later reach the rows through ReloadMenu, which builds the menu again.
// Node, Press, RowUsable and Badge work on the created screens by path and use
// UIManager::Instance, so they need a finished menu.
class LiveOperationsMenu : public ::testing::Test {
 protected:
  // The game's start-up, up to the main menu with every screen created.
  void OpenMenu() {
    // A player who has been through the tutorial.
    FinishTutorial();
    // Scenes are loaded by name, so they have to be registered before LoadScene is called.
    RegisterUIScene();
    RegisterGameScene();
    engine::SceneManager::LoadScene(kUISceneName);
    WaitForMenu();
  }
  // A change to the menu scene through the loading page, as a race's exit does.
  void ReloadMenu() {
    // The loading page's LoadScene takes no argument; the target has to be set here beforehand.
    GlobalConst::SceneName = SceneType::UIScene;
    LoadingPage::Instance()->LoadScene();
    // Lets the change get under way. Otherwise WaitForMenu could find the old menu still complete
    // and return at once.
    engine::World::Instance().StepFrames(2);
    WaitForMenu();
  }
  static void WaitForMenu() {
    // The order of the conditions matters: each Instance is tested before it is used, since it may
    // be null while the scene is changing. The wait gives up after 400 frames, and the ASSERT then
    // leaves only this helper, not the calling test.
    ASSERT_TRUE(engine::World::Instance().StepUntil(
        [] {
          return !GlobalConst::FirstIn && LoadingPage::Instance() && !LoadingPage::Instance()->IsLoading() &&
                 UIManager::Instance && UIManager::Instance->AllCreated();
        },
        400));
  }
  // The path is relative to the module's own node, and it is printed when no such part is found.
  static engine::GameObject& Node(M module, const std::string& path) {
    engine::GameObject* node = UIManager::Instance->NodeOf(module);
    engine::GameObject* part = node ? node->FindChild(path) : nullptr;
    EXPECT_NE(part, nullptr) << path;
    return *part;
  }
  static void Press(M module, const std::string& path) {
    auto* button = Node(module, path).GetComponent<engine::UIButton>();
    ASSERT_NE(button, nullptr) << path;
    button->Click();
  }
  // A row has a normal and a grey button, of which exactly one must be on; each call checks this
  // too. It reads the buttons' own flags, so it also works while the list is closed.
  static bool RowUsable(int row) {
    const std::string path = "ItemContainer/ActivityItem" + std::to_string(row);
    const bool go = Node(M::Activity, path + "/GoButton").ActiveSelf();
    EXPECT_NE(go, Node(M::Activity, path + "/GrayGoButton").ActiveSelf()) << row;
    return go;
  }
  // An inactive badge reads as "hidden", so one string comparison covers both whether it is shown
  // and its count.
  static std::string Badge(const std::string& button) {
    engine::GameObject& badge = Node(M::MainInterface, "Buttons/" + button + "/Badge");
    return badge.ActiveSelf() ? badge.FindChild("CountText")->GetComponent<engine::UILabel>()->Text()
                              : "hidden";
  }

  test_support::GameSandbox sandbox;
};

TEST_F(LiveOperationsMenu, WithNoHostSwitchOnEveryActivityRowIsGreyed) {
  OpenMenu();
  // With the activities off the main menu has no way into the list at all.
  EXPECT_FALSE(Node(M::MainInterface, "Buttons/ActivityButton").ActiveSelf());
  // This switch opens only the way to the list. The rows depend on switches of their own, so all
  // four stay grey after the reload.
  PlatformSetting::Instance->SetOpenActivity("true");
  ReloadMenu();
  ASSERT_TRUE(Node(M::MainInterface, "Buttons/ActivityButton").ActiveSelf());
  Press(M::MainInterface, "Buttons/ActivityButton");
  EXPECT_EQ(UIManager::Instance->curBoxType, M::Activity);
  for (int row = 1; row <= 4; ++row) EXPECT_FALSE(RowUsable(row)) << row;
  ActivityControllor::Instance->Back();
  EXPECT_EQ(UIManager::Instance->curBoxType, M::MainInterface);
}

TEST_F(LiveOperationsMenu, SwitchesTakeEffectAtTheNextMenuLoadAndARowOpensItsScreen) {
  OpenMenu();
  PlatformSetting& host = *PlatformSetting::Instance;
  host.SetOpenActivity("true");
  host.SetOpenExchangeActivity("true");
  // Upper case has to count as on too: row 4 is usable after the reload.
  host.SetOpenClearanceRedPaper("TRUE");
  // The switches are set, but the rows still show what was read when the menu was loaded.
  EXPECT_FALSE(RowUsable(2));
  ReloadMenu();
  EXPECT_FALSE(RowUsable(1));
  EXPECT_TRUE(RowUsable(2));
  EXPECT_FALSE(RowUsable(3));
  EXPECT_TRUE(RowUsable(4));

  Press(M::MainInterface, "Buttons/ActivityButton");
  // The capture has to exist before the press, or it would miss the line logged as the screen
  // opens.
  engine::LogCapture log;
  Press(M::Activity, "ItemContainer/ActivityItem2/GoButton");
  EXPECT_EQ(UIManager::Instance->curBoxType, M::ExchangeActivity);
  EXPECT_TRUE(log.Contains("Disable InitFromServer"));
}

TEST_F(LiveOperationsMenu, AModuleOutsideTheSwitchTableIsAlwaysGreyed) {
  sandbox.UseCopyOfShippedAssets();
  // Rows 1 to 3 name modules that no switch covers. Row 4 is the counter-check: it becomes usable,
  // so the switches did arrive and the grey rows are due to their modules.
  sandbox.WriteTable("ActivityData", "Id,Title,IconName,Desc,SceneModuleType",
                     {"1,Credit,i,d,HuaFeiDisplay", "2,Eggs,i,d,SmashEgg", "3,Wheel,i,d,Turnplate",
                      "4,Trade,i,d,ExchangeActivity"});
  OpenMenu();
  PlatformSetting& host = *PlatformSetting::Instance;
  // The setters share one signature, so a list of member pointers can turn on all the switches in
  // a loop. SmashEgg has its setter here, yet its row stays grey.
  for (auto set : {&PlatformSetting::SetOpenExchangeActivity, &PlatformSetting::SetOpenSmashEgg,
                   &PlatformSetting::SetOpenLuckyNumbersActivity, &PlatformSetting::SetOpenClearanceRedPaper,
                   &PlatformSetting::SetOpenGamePlayingActivity, &PlatformSetting::SetOpenActivity}) {
    (host.*set)("true");
  }
  ReloadMenu();
  EXPECT_FALSE(RowUsable(1));
  EXPECT_FALSE(RowUsable(2));
  EXPECT_FALSE(RowUsable(3));
  EXPECT_TRUE(RowUsable(4));
}

TEST_F(LiveOperationsMenu, TheTipCountShowsTheMainMenusActivityMarker) {
  OpenMenu();
  engine::GameObject& marker = *MainInterfaceControllor::Instance->ActivityTips.Get();
  EXPECT_EQ(ActivityControllor::Instance->TipCount(), 0);
  EXPECT_FALSE(marker.ActiveSelf());
  ActivityControllor::Instance->SetTipCount(1);
  EXPECT_TRUE(marker.ActiveSelf());
  // The marker only tells none from some: it looks the same for 1 and 3 and goes at 0. It follows
  // SetTipCount at once, without a menu reload.
  ActivityControllor::Instance->SetTipCount(3);
  EXPECT_TRUE(marker.ActiveSelf());
  ActivityControllor::Instance->SetTipCount(0);
  EXPECT_FALSE(marker.ActiveSelf());
}

TEST_F(LiveOperationsMenu, TheMainMenuBadgesCountWhatCanBeConvertedAndTraded) {
  PlayerData& profile = PlayerData::Instance();
  // Ten apples are enough for a conversion and nine pears are not, so the badge must read 1, not
  // 2.
  profile.SetItemNum(ItemType::Apple, 10);
  profile.SetItemNum(ItemType::Pear, 9);
  profile.SetItemNum(ItemType::ColorEgg, 15);
  OpenMenu();
  EXPECT_EQ(Badge("ConversionButton"), "1");
  EXPECT_EQ(Badge("ExchangeActivityButton"), "1");

  Press(M::MainInterface, "Buttons/ConversionButton");
  EXPECT_EQ(UIManager::Instance->curBoxType, M::ConvertCenter);
  Press(M::ConvertCenter, "Scroll/ItemContainer/ConvertItem1/ConvertButton");
  // The conversion uses up all ten apples. The nine pears still do not suffice, so the badge goes.
  EXPECT_EQ(profile.GetItemNum(ItemType::Apple), 0);
  EXPECT_EQ(Badge("ConversionButton"), "hidden");

  // The exchange screen follows the eggs while it is open, and counts them again when opened.
  profile.AddItemNum(ItemType::ColorEgg, 10);
  // There are 25 eggs now, but the exchange screen is closed, so the badge keeps its old count.
  // Opening the screen counts again and gives 2.
  EXPECT_EQ(Badge("ExchangeActivityButton"), "1");
  Press(M::MainInterface, "Buttons/ExchangeActivityButton");
  EXPECT_EQ(UIManager::Instance->curBoxType, M::ExchangeActivity);
  EXPECT_EQ(Badge("ExchangeActivityButton"), "2");
  // This leaves 5 eggs, too few for any trade. With the screen open the badge follows at once.
  profile.ReduceItemNum(ItemType::ColorEgg, 20);
  EXPECT_EQ(Badge("ExchangeActivityButton"), "hidden");
}

TEST_F(LiveOperationsMenu, TheExchangeStoreIsSavedAtEverySceneChange) {
  OpenMenu();
  ExchangeActivityData& store = *ExchangeActivityData::Instance();
  // This is a copy of the fourth offer. Changing it does not touch the store until SetItemData
  // writes it back.
  auto offer = store.GetItemList()[3];
  offer.isGet = true;
  store.SetItemData(offer);
  ReloadMenu();
  // The reference taken above must not be used after the reset. The last line asks for the
  // instance again, and the flag it finds has to come from what the reload saved.
  engine::World::Instance().Reset();
  EXPECT_TRUE(ExchangeActivityData::Instance()->GetItemList()[3].isGet);
}

}  // namespace
}  // namespace game::testing
