// The menu's module manager as the menu scene builds it: every screen created
// one per frame with the readiness flags after the level info, the stack of
// modules threaded through the boxes' preBoxType, the input layer and the
// translucent mask following the module on top, and the back key walking out
// of nested dialogs.
#include <array>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "game/frontend/public_scene_object.h"
#include "game/frontend/ui_scene_module_table.h"
#include "game/menu/level_info_controllor.h"
#include "game/menu/lock_tip_controllor.h"
#include "game/sceneflow/global_const.h"
#include "game/sceneflow/loading_page.h"
#include "game/scenes/ui_scene.h"
#include "tests/game/scenes/menu_fixture.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;

TEST_F(MenuTest, EveryScreenIsCreatedOnePerFrameAndTheMenuIsReadyAfterTheLevelInfo) {
  engine::World::Instance().Reset();
  GlobalConst::Reset();
  RegisterUIScene();
  engine::SceneManager::LoadScene(kUISceneName);
  // The scene's first frame starts the creation; the mask comes first.
  Frames(2);
  UIManager* screens = UIManager::Instance;
  ASSERT_NE(screens, nullptr);
  const auto countCreated = [screens] {
    int now = 0;
    for (const MenuModuleRow& row : UIManager::CreationOrder()) now += screens->NodeOf(row.module) ? 1 : 0;
    return now;
  };
  int created = countCreated();
  EXPECT_LE(created, 1);
  int readyAfter = -1;
  for (int frame = 0; frame < 80 && !screens->AllCreated(); ++frame) {
    Frames(1);
    const int now = countCreated();
    EXPECT_LE(now - created, 1) << "frame " << frame;
    created = now;
    if (readyAfter < 0 && GlobalConst::IsUIReady) readyAfter = created;
  }
  ASSERT_TRUE(screens->AllCreated());
  EXPECT_TRUE(GlobalConst::IsReady);
  // Main menu, level map, guide, currency bar, sign-in, level info.
  EXPECT_EQ(readyAfter, 6);
  const std::array<const char*, 4> canvases = {"UICanvas", "FirstCanvas", "SecondCanvas", "ThirdCanvas"};
  for (const MenuModuleRow& row : UIManager::CreationOrder()) {
    SCOPED_TRACE(row.panel);
    ASSERT_NE(screens->BoxOf(row.module), nullptr);
    EXPECT_EQ(screens->NodeOf(row.module)->Name(), row.panel);
    EXPECT_EQ(screens->BoxOf(row.module)->GetGameObject()->GetTransform().Parent()->GetGameObject().Name(),
              canvases[static_cast<size_t>(row.parent)]);
  }
}

TEST_F(MenuTest, HidingAModuleRestoresTheOneBelowWithItsLayerAndMask) {
  StartMenu();
  ASSERT_EQ(menu->curBoxType, M::MainInterface);
  EXPECT_EQ(TouchMask(), 1 << 5);
  // A new player's level map opens the next level's details by itself.
  Open(M::LevelSelect);
  ASSERT_EQ(menu->curBoxType, M::LevelInfo);
  EXPECT_EQ(menu->BoxOf(M::LevelInfo)->preBoxType, M::LevelSelect);
  EXPECT_EQ(TouchMask(), 1 << 11);
  EXPECT_EQ(Mask().sortingOrder, 20);
  EXPECT_EQ(Mask().layer, 11);
  // The picture background is mirrored behind the level info only.
  EXPECT_LT(Mask().imgBG->GetTransform().LocalScale().x, 0.0f);

  // A dialog over the dialog, then back.
  Open(M::Strength);
  EXPECT_EQ(menu->curBoxType, M::Strength);
  EXPECT_EQ(TouchMask(), 1 << 13);
  EXPECT_EQ(Mask().sortingOrder, 60);
  EXPECT_EQ(Mask().layer, 13);
  Close(M::Strength);
  EXPECT_EQ(menu->curBoxType, M::LevelInfo);
  EXPECT_EQ(TouchMask(), 1 << 11);
  EXPECT_EQ(Mask().sortingOrder, 20);
  EXPECT_EQ(Mask().layer, 11);

  Close(M::LevelInfo);
  EXPECT_EQ(menu->curBoxType, M::LevelSelect);
  EXPECT_EQ(TouchMask(), 1 << 5);
  EXPECT_EQ(Mask().color.a, 0.0f);
  EXPECT_FLOAT_EQ(Mask().imgRenderer->GetColor().a, 0.0f);
  EXPECT_GT(Mask().imgBG->GetTransform().LocalScale().x, 0.0f);
  EXPECT_FALSE(menu->NodeOf(M::LevelInfo)->ActiveSelf());
}

TEST_F(MenuTest, EachModuleSelectsItsInputLayer) {
  StartMenu();
  struct Case {
    M module;
    int mask;
  };
  const Case cases[] = {
      {M::LevelInfo, 1 << 11},   {M::CharacterDetail, 1 << 12}, {M::Shop, 1 << 13},
      {M::Strength, 1 << 13},    {M::ValkorZhaohuan, 1 << 13},  {M::ShopSecondSure, 1 << 14},
      {M::GiftPackage, 1 << 14}, {M::UIGuide, 1 << 17},         {M::Turnplate, 1 << 12},
      {M::SignIn, 1 << 11},      {M::MainInterface, 1 << 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(game::UISceneModuleTypeName(c.module));
    Open(c.module);
    EXPECT_EQ(menu->curBoxType, c.module);
    EXPECT_EQ(TouchMask(), c.mask);
    // The module's buttons are on the layer that now takes the touches.
    EXPECT_EQ(1 << menu->NodeOf(c.module)->Layer(), c.mask);
  }
  // The currency bar shows and hides beside whatever is on top.
  const M top = menu->curBoxType;
  menu->HideModule(M::PropertyDisplay);
  Open(M::PropertyDisplay);
  EXPECT_EQ(menu->curBoxType, top);
  EXPECT_TRUE(menu->NodeOf(M::PropertyDisplay)->ActiveSelf());
}

TEST_F(MenuTest, TheMaskStacksBehindTwoDialogs) {
  StartMenu();
  // A dark dialog, then a dialog with both sprites over it.
  Open(M::DoubleCoin);
  EXPECT_EQ(Mask().maskType, MaskType::BlackBG);
  EXPECT_TRUE(Mask().blackBg->ActiveSelf());
  EXPECT_FALSE(Mask().imgBG->ActiveSelf());
  Open(M::ShopSecondSure);
  EXPECT_EQ(Mask().maskType, MaskType::Both);
  EXPECT_TRUE(Mask().blackBg->ActiveSelf());
  EXPECT_TRUE(Mask().imgBG->ActiveSelf());
  EXPECT_EQ(Mask().blackRenderer->Depth(), 80);
  EXPECT_EQ(Mask().blackBg->Layer(), 14);
  Close(M::ShopSecondSure);
  EXPECT_EQ(menu->curBoxType, M::DoubleCoin);
  EXPECT_EQ(Mask().maskType, MaskType::BlackBG);
  EXPECT_FALSE(Mask().imgBG->ActiveSelf());
  EXPECT_EQ(Mask().blackRenderer->Depth(), 20);
  EXPECT_EQ(Mask().blackBg->Layer(), 11);
  EXPECT_FLOAT_EQ(Mask().blackRenderer->GetColor().a, 1.0f);
  Close(M::DoubleCoin);
  EXPECT_EQ(menu->curBoxType, M::MainInterface);
  EXPECT_EQ(Mask().maskType, MaskType::ImageBG);
  EXPECT_FLOAT_EQ(Mask().imgRenderer->GetColor().a, 0.0f);
}

TEST_F(MenuTest, TheBackKeyWalksOutOfNestedDialogs) {
  StartMenu();
  Run("press MainInterface/Buttons/LevelGameButton");
  Run("expect module LevelInfo");
  Open(M::Strength);
  std::vector<M> seen;
  for (int i = 0; i < 3; ++i) {
    Run("key Escape");
    seen.push_back(menu->curBoxType);
  }
  EXPECT_THAT(seen, ElementsAre(M::LevelInfo, M::LevelSelect, M::MainInterface));
  EXPECT_FALSE(menu->NodeOf(M::LevelSelect)->ActiveSelf());
  EXPECT_TRUE(menu->NodeOf(M::MainInterface)->ActiveSelf());
  // At the main menu the back key asks whether to leave the game.
  Run("key Escape");
  EXPECT_EQ(menu->curBoxType, M::ExitGame);
  Run("key Escape");
  EXPECT_EQ(menu->curBoxType, M::MainInterface);

  // While the back key is off, no key counts.
  Open(M::Setting);
  PublicSceneObject::Instance()->SetIsReceiveAndroidBackKeyEvent(false);
  engine::Input::SimulateKeyDown(engine::Key::Escape);
  Frames(1);
  engine::Input::SimulateKeyUp(engine::Key::Escape);
  Frames(15);
  EXPECT_EQ(menu->curBoxType, M::Setting);
}

TEST_F(MenuTest, AScreenAskedForBeforeItExistsChangesNothing) {
  engine::World::Instance().Reset();
  GlobalConst::Reset();
  RegisterUIScene();
  engine::SceneManager::LoadScene(kUISceneName);
  Frames(3);
  UIManager* screens = UIManager::Instance;
  ASSERT_NE(screens, nullptr);
  ASSERT_EQ(screens->BoxOf(M::Shop), nullptr);
  screens->ShowModule(M::Shop);
  EXPECT_EQ(screens->curBoxType, M::MainInterface);
  screens->AndroidBackOnClick();
  EXPECT_EQ(screens->curBoxType, M::MainInterface);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(MenuTest, TheMenuIsEnteredAtTheScreenTheLoadingPageWasAskedFor) {
  struct Case {
    M showModuleType;
    bool isSignIn;
    int challengeLevel;
    std::vector<M> opened;
  };
  const std::vector<M> menuScreens = {M::PropertyDisplay, M::MainInterface};
  auto with = [&menuScreens](std::vector<M> more) {
    std::vector<M> all = menuScreens;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  const Case cases[] = {
      {M::MainInterface, false, 1, menuScreens},
      {M::MainInterface, false, 2, with({M::SignIn})},
      {M::MainInterface, true, 2, menuScreens},
      {M::LevelSelect, true, 5, with({M::LevelSelect})},
      {M::LevelInfo, true, 5, with({M::LevelSelect, M::LevelInfo})},
      {M::LockTip, true, 8, with({M::LockTip})},
      {M::Setting, true, 5, menuScreens},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(game::UISceneModuleTypeName(c.showModuleType));
    sandbox.Restart();
    Profile().SetCurrentChallengeLevel(c.challengeLevel);
    Profile().SetSelectedModel(302);
    StartMenu();
    GlobalConst::IsSignIn = c.isSignIn;
    GlobalConst::ShowModuleType = c.showModuleType;
    menu->shownModules.clear();
    menu->EnterMenu();
    Frames(15);
    EXPECT_EQ(menu->shownModules, c.opened);
    EXPECT_EQ(menu->curBoxType, c.opened.back());
    if (c.showModuleType == M::LevelInfo) {
      // The details of the level reached, with the selected hero's tab.
      EXPECT_EQ(LevelInfoControllor::Instance->levelId, c.challengeLevel);
      EXPECT_EQ(LevelInfoControllor::Instance->carousel.modelIndex, 2);
    }
    if (c.showModuleType == M::LockTip) {
      EXPECT_EQ(LockTipControllor::Instance->tipText, LockTipControllor::tipStr2);
      EXPECT_EQ(LockTipControllor::Instance->tipLabel->Text(), LockTipControllor::tipStr2);
    }
  }
}

TEST_F(MenuTest, TheEndlessModeOpensAtLevelEightAndSavesTheProfileWhenEntered) {
  Profile().SetCurrentChallengeLevel(7);
  StartMenu();
  Run("key Escape");  // the sign-in
  Run("press MainInterface/Buttons/ClassicGameButton");
  EXPECT_EQ(menu->curBoxType, M::LockTip);
  EXPECT_EQ(LockTipControllor::Instance->tipLabel->Text(), LockTipControllor::tipStr1);
  Run("key Escape");
  EXPECT_EQ(menu->curBoxType, M::MainInterface);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "UIScene");

  Profile().SetCurrentChallengeLevel(8);
  Run("press MainInterface/Buttons/ClassicGameButton");
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "GameScene");
  PlayerData::ResetInstanceForTesting();
  EXPECT_EQ(Profile().GetGameMode(), "WuJin");
  EXPECT_EQ(Profile().GetSelectedModel(), 101);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(MenuTest, TheRemoteControlFocusStartsOnThePreferredButtonAndReturnPressesIt) {
  StartMenu();
  Frames(10);
  PublicSceneObject& keys = *PublicSceneObject::Instance();
  const auto focused = [&keys] {
    const engine::UIButton* button = keys.focusPoint.curFocusItem.Get();
    return button ? button->GetGameObject()->Name() : std::string("<none>");
  };
  // The first button with a preferred name ("zaohuan", "levelgame", ...) in
  // the screen's order; the marker stands on it.
  EXPECT_EQ(focused(), "ZaohuanButton");
  ASSERT_NE(keys.focusPoint.focusPointTrans.Get(), nullptr);
  EXPECT_TRUE(keys.focusPoint.focusPointTrans->ActiveSelf());
  // Up finds nothing above in its column and walks on column by column to
  // the right, to the carousel's right arrow; Return presses it.
  Run("key Up");
  EXPECT_EQ(focused(), "RightButton");
  Run("key Return");
  Run("expect text MainInterface/HeroArea/NameText Titan");
  // The focus follows a dialog's layer to its preferred button.
  Run("press MainInterface/Buttons/LeftButton");
  Run("press MainInterface/Buttons/LevelGameButton");
  ASSERT_EQ(menu->curBoxType, M::LevelInfo);
  Frames(10);
  EXPECT_EQ(focused(), "StartButton");
}

}  // namespace
}  // namespace game::testing
