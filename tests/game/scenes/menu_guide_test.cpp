// The tutorial's steps on the menu's screens: each takes a tap only on its own
// button, that tap does what the real button does, and the profile's flags
// are cleared as the steps say.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "game/data/model_data.h"
#include "game/frontend/event_layer.h"
#include "game/frontend/guide_steps.h"
#include "game/guide/ui_guide_controllor.h"
#include "game/menu/actor_camera_controller1.h"
#include "game/menu/character_detail_controllor.h"
#include "game/menu/level_info_controllor.h"
#include "game/menu/main_interface_controllor.h"
#include "game/sceneflow/global_const.h"
#include "tests/game/scenes/menu_fixture.h"

namespace game::testing {
namespace {

using T = UIGuideType;

class MenuGuide : public MenuTest {
 protected:
  static std::string PathOf(const engine::GameObject* object) {
    std::string path;
    for (; object; object = object->Parent()) path = object->Name() + (path.empty() ? "" : "/") + path;
    return path;
  }
  // The full path of the copy of the step's button.
  static std::string CopyOf(T step) {
    return PathOf(UIGuideControllor::Instance->steps[static_cast<size_t>(step)].button->GetGameObject());
  }
  static bool Due(T step) { return Profile().GetUIGuideState(step); }
  static std::string Text(const std::string& path) {
    engine::GameObject* node = engine::GameObject::Find(path);
    const engine::UILabel* label = node ? node->GetComponent<engine::UILabel>() : nullptr;
    return label ? label->Text() : "<none>";
  }
  static int GuideMask() { return EventLayerMask(EventLayer::Guide); }
  // The step's copy lies right over the real button, where the player saw it.
  static void ExpectCopyOver(T step, const std::string& real) {
    SCOPED_TRACE(UIGuideTypeName(step));
    const engine::GameObject* button = engine::GameObject::Find(real);
    ASSERT_TRUE(button) << real;
    const engine::Vector3 at = button->GetTransform().Position();
    const engine::Vector3 copy = engine::GameObject::Find(CopyOf(step))->GetTransform().Position();
    EXPECT_NEAR(copy.x, at.x, 1.0f) << real;
    EXPECT_NEAR(copy.y, at.y, 1.0f) << real;
  }
};

TEST_F(MenuGuide, ANewPlayersMenuTakesATapOnlyOnTheCampaignStepWhichOpensTheFirstLevel) {
  StartMenu(true);
  EXPECT_EQ(MenuScript::TopModule(), M::UIGuide);
  EXPECT_EQ(TouchMask(), GuideMask());
  ExpectCopyOver(T::MainInterfaceStartGameGuide, "MainInterface/Buttons/LevelGameButton");
  for (const char* button :
       {"MainInterface/Buttons/LevelGameButton", "MainInterface/Buttons/ShopButton",
        "MainInterface/Buttons/ZaohuanButton", "PropertyDisplay/Bar/Strength/AddStrengthButton"}) {
    SCOPED_TRACE(button);
    // The campaign button lies under its copy: a tap there is the copy's.
    if (std::string(button) == "MainInterface/Buttons/LevelGameButton") continue;
    Run(std::string("expect refused ") + button);
  }
  // The back key cannot close a step.
  Run("key Escape");
  EXPECT_EQ(MenuScript::TopModule(), M::UIGuide);
  Run("press " + CopyOf(T::MainInterfaceStartGameGuide));
  EXPECT_EQ(MenuScript::TopModule(), M::LevelInfo);
  EXPECT_EQ(LevelInfoControllor::Instance->levelId, 1);
  EXPECT_NE(TouchMask(), GuideMask());
}

TEST_F(MenuGuide, TheLevelInfoStepStartsTheLevelAndEndsTheTutorialOnlyOnTheFourthLevel) {
  struct Case {
    int level;
    bool flagsCleared;
  };
  for (const Case c : {Case{2, false}, Case{4, true}}) {
    SCOPED_TRACE(c.level);
    sandbox.Restart();
    Profile().SetCurrentChallengeLevel(c.level);
    StartMenu(true);
    // The sign-in greets the player first from the second level on.
    Run("expect module SignIn");
    Run("key Escape");
    LevelInfoControllor::Instance->InitData(c.level);
    Open(M::LevelInfo);
    ASSERT_EQ(MenuScript::TopModule(), M::UIGuide);
    EXPECT_EQ(UIGuideControllor::Instance->guideType, T::LevelInfoGuide);
    Run("wait 1");
    ExpectCopyOver(T::LevelInfoGuide, "LevelInfo/RightContent/StartButton");
    // The bubble speaks only on the fourth level.
    EXPECT_EQ(UIGuideControllor::Instance->BubbleTran->ActiveSelf(), c.level == 4);
    Run("expect refused LevelInfo/BackButton");
    const int strength = Profile().GetItemNum(ItemType::Strength);

    Run("press " + CopyOf(T::LevelInfoGuide));
    EXPECT_FALSE(MenuScript::InMenu()) << "the level's race is loaded";
    EXPECT_EQ(Profile().GetItemNum(ItemType::Strength), strength - 1);
    EXPECT_EQ(Profile().GetSelectedLevel(), c.level);
    EXPECT_EQ(Due(T::LevelInfoGuide), !c.flagsCleared);
    EXPECT_EQ(Due(T::LeftRoleGuide), !c.flagsCleared);
    EXPECT_EQ(Profile().GetIsUIGuideEnd(), c.flagsCleared);
  }
}

TEST_F(MenuGuide, AfterTheThirdLevelsSignInTheUpgradeStepsLeadThroughTheGarageAndPayTheUpgrade) {
  Profile().SetCurrentChallengeLevel(3);
  Profile().SetItemNum(ItemType::Coin, 7000);
  StartMenu(true);
  Run("wait 1");
  Run("press SignIn/SignInButton");
  Run("press SignInReward/GetButton");
  ASSERT_EQ(MenuScript::TopModule(), M::UIGuide);
  UIGuideControllor& guide = *UIGuideControllor::Instance;
  ASSERT_EQ(guide.guideType, T::MainInterfaceUpgradeGuide);
  // The copy shows the first upgrade's price and how many upgrades the coins pay for.
  const std::string copy = CopyOf(T::MainInterfaceUpgradeGuide);
  ExpectCopyOver(T::MainInterfaceUpgradeGuide, "MainInterface/Buttons/ZaohuanButton");
  // The first upgrade's price, as the table has it.
  const int price = ModelData::Instance().GetUpgradeCost(101);
  EXPECT_EQ(Text(copy + "/CoinType/CostCount"), std::to_string(price));
  EXPECT_EQ(Text(copy + "/CoinType/BtnText"), "refit");
  EXPECT_FALSE(engine::GameObject::Find(copy + "/JewelType"));
  EXPECT_EQ(guide.MainInterfaceUpgradeCountText->Text(), std::to_string(ToolController::GetTipCounnt(101)));
  EXPECT_TRUE(guide.MainInterfaceUpgradeCountText->GetGameObject()->Parent()->ActiveSelf());
  Run("expect refused MainInterface/Buttons/MissionButton");

  Run("press " + copy);
  EXPECT_EQ(MenuScript::TopModule(), M::UIGuide);
  EXPECT_EQ(guide.guideType, T::CharaterDetailGuide);
  EXPECT_EQ(UIManager::Instance->BoxOf(M::UIGuide)->preBoxType, M::CharacterDetail);
  Run("expect refused CharacterDetail/BackButton");
  Run("wait 1");
  ExpectCopyOver(T::CharaterDetailGuide, "CharacterDetail/RightContent/ZaohuanButton");
  Run("press " + CopyOf(T::CharaterDetailGuide));
  EXPECT_EQ(MenuScript::TopModule(), M::CharacterDetail);
  EXPECT_EQ(Profile().GetSelectedModel(), 102);
  // The first sign-in paid 300 coins.
  EXPECT_EQ(Profile().GetItemNum(ItemType::Coin), 7000 + 300 - price);
  EXPECT_FALSE(Due(T::CharaterDetailGuide));
  // Back on the main menu no step shows again.
  Run("key Escape");
  EXPECT_EQ(MenuScript::TopModule(), M::MainInterface);
}

TEST_F(MenuGuide, OnTheFourthLevelTheHeroChangeStepTurnsTheCarouselAndPointsAtTheCampaign) {
  Profile().SetCurrentChallengeLevel(4);
  StartMenu(true);
  Run("wait 1");
  Run("press SignIn/SignInButton");
  Run("press SignInReward/GetButton");
  ASSERT_EQ(MenuScript::TopModule(), M::UIGuide);
  ASSERT_EQ(UIGuideControllor::Instance->guideType, T::LeftRoleGuide);
  ExpectCopyOver(T::LeftRoleGuide, "MainInterface/Buttons/LeftButton");
  MainInterfaceControllor& menuScreen = *MainInterfaceControllor::Instance;
  EXPECT_EQ(menuScreen.carousel.modelIndex, 0);
  // The heroes draw above the dimmed screen while the step points at the carousel.
  EXPECT_EQ(Mask().blackBg->Layer(), 11);
  EXPECT_EQ(ActorCameraController1::CameraDepth(), 4);
  Run("expect refused MainInterface/Buttons/RightButton");

  Run("press " + CopyOf(T::LeftRoleGuide));
  EXPECT_EQ(menuScreen.carousel.modelIndex, menuScreen.carousel.modelCount - 1);
  ASSERT_EQ(MenuScript::TopModule(), M::UIGuide);
  EXPECT_EQ(UIGuideControllor::Instance->guideType, T::MainInterfaceStartGameGuide);
  EXPECT_TRUE(UIGuideControllor::Instance->BubbleTran->ActiveSelf());
  // The hero shown is not owned, yet the guided campaign opens the level's details.
  Run("press " + CopyOf(T::MainInterfaceStartGameGuide));
  EXPECT_EQ(LevelInfoControllor::Instance->levelId, 4);
  ASSERT_EQ(MenuScript::TopModule(), M::UIGuide);
  EXPECT_EQ(UIGuideControllor::Instance->guideType, T::LevelInfoGuide);
  EXPECT_EQ(LevelInfoControllor::Instance->carousel.CurrentId(), 505);
  EXPECT_EQ(Mask().blackBg->Layer(), 12);
}

TEST(MenuGuideExample, TheNewPlayersTutorialPlaysToItsEndAndLeavesNoStepDue) {
  test_support::GameSandbox sandbox;
  ASSERT_NO_FATAL_FAILURE(PlayExample("new_player_tutorial.script"));
  PlayerData& profile = PlayerData::Instance();
  EXPECT_TRUE(profile.GetIsUIGuideEnd());
  for (const T step : {T::LevelInfoGuide, T::CharaterDetailGuide, T::GameEndingScoreNextGuide,
                       T::GameEndingScoreCloseGuide, T::LeftRoleGuide}) {
    EXPECT_FALSE(profile.GetUIGuideState(step)) << UIGuideTypeName(step);
  }
  EXPECT_EQ(profile.GetCurrentChallengeLevel(), 5);
}

}  // namespace
}  // namespace game::testing
