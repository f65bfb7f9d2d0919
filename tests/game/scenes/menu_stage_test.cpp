// The heroes on the menu's stages: one display model per hero, placed by type
// and put on the stage's render layer, one robot shown at a time with its
// voice; the carousels' turns, swipes, page dots and entrance moves; the
// showcase animations; the effects of the menu's buttons; the main menu's
// count badges; the level info's and the garage's sliding halves.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_model_view.h"
#include "engine/ui/ui_sprite.h"
#include "game/audio/audio_manger.h"
#include "game/data/item_type.h"
#include "game/data/model_data.h"
#include "game/frontend/quality_setting.h"
#include "game/menu/character_detail_controllor.h"
#include "game/menu/level_info_controllor.h"
#include "game/menu/main_interface_controllor.h"
#include "game/menu/slide_area.h"
#include "game/raceflow/game_ui_manager.h"
#include "game/sceneflow/global_const.h"
#include "tests/game/scenes/menu_fixture.h"

namespace game::testing {
namespace {

// The first segment has to be the root's own name, since At looks it up separately from the rest.
// Both dialog stages hang under FirstCanvas and render on layer 16, while the main menu's stage
// has layer 15 to itself.
constexpr char kMainStage[] = "UIRoot/UICanvas/MainInterface/HeroArea/Stage";
constexpr char kInfoStage[] = "UIRoot/FirstCanvas/LevelInfo/RightContent/Stage";
constexpr char kGarageStage[] = "UIRoot/FirstCanvas/CharacterDetail/RightContent/Stage";

// The object at the path from the root "UIRoot", hidden or not.
engine::GameObject* At(const std::string& path) {
  // Splits at the first slash: "UIRoot/UICanvas/MainInterface" gives the root "UIRoot" and the
  // child path "UICanvas/MainInterface". The path needs at least one slash, because npos + 1 wraps
  // to 0 and the whole path would then be searched for below the root. The result is null when the
  // root is not there.
  const size_t slash = path.find('/');
  engine::GameObject* root = engine::GameObject::Find(path.substr(0, slash));
  return root ? root->FindChild(path.substr(slash + 1)) : nullptr;
}

// The tests name heroes by their place in the stage's container: index i is type i + 1, and a
// model id is type * 100 + level. So 302 is type 3 at level 2 and stands at index 2.
class MenuStage : public MenuTest {
 protected:
  // Blaze at level 1 selected, Viper at level 2; the others not owned.
  void SetUp() override {
    // The profile is filled before the test body calls StartMenu, so the menu is built from these
    // heroes. A test that needs other data has to set it before StartMenu as well.
    Profile().SetModelState(std::vector<int>{101, 302});
    Profile().SetSelectedModel(101);
  }
  // Keeps the container's child order, which is the order the indices refer to. A missing
  // container gives an empty list rather than a crash, so a test should check the size before it
  // reads anything into an empty result.
  static std::vector<engine::GameObject*> Models(const char* stage) {
    std::vector<engine::GameObject*> models;
    engine::GameObject* container = At(std::string(stage) + "/ModelListContainer");
    if (!container) return models;
    for (engine::Transform* child : container->GetTransform().Children())
      models.push_back(&child->GetGameObject());
    return models;
  }
  // The indices of the models shown now.
  static std::vector<int> Shown(const char* stage) {
    std::vector<int> shown;
    const std::vector<engine::GameObject*> models = Models(stage);
    for (size_t i = 0; i < models.size(); ++i) {
      // Asks for activity in the whole hierarchy, so a model that is switched on under a closed
      // dialog does not count as shown.
      if (models[i]->ActiveInHierarchy()) shown.push_back(static_cast<int>(i));
    }
    return shown;
  }
  // Child 0 of a display model is the car and child 1 the robot. Both the child and its Animator
  // are dereferenced unchecked, so the model must have them.
  static engine::Animator& Robot(engine::GameObject& model) {
    return *model.GetTransform().Children()[1]->GetGameObject().GetComponent<engine::Animator>();
  }
  // Counts over everything in the play log, not since the last call. An exact count is therefore
  // only meaningful for a sound that nothing earlier in the test could have played.
  static int Played(SoundName sound) {
    const auto& played = AudioManger::Instance()->playedSounds;
    return static_cast<int>(std::count(played.begin(), played.end(), sound));
  }
};

TEST_F(MenuStage, EveryStageHoldsOneModelPerHeroOnItsLayerWithOnlyTheRobotShown) {
  StartMenu();
  const int heroes = ModelData::Instance().GetUseModelDataCount();
  struct Case {
    const char* stage;
    int layer;
  };
  for (const Case& c : {Case{kMainStage, 15}, Case{kInfoStage, 16}, Case{kGarageStage, 16}}) {
    SCOPED_TRACE(c.stage);
    const std::vector<engine::GameObject*> models = Models(c.stage);
    ASSERT_EQ(static_cast<int>(models.size()), heroes);
    for (size_t i = 0; i < models.size(); ++i) {
      // The expected name is built from level 1 of each type: index 0 asks for 101, index 2 for
      // 301. Viper is owned as 302, so this holds only while 301 and 302 share a show prefab.
      engine::GameObject& model = *models[i];
      // Not owned heroes show their first level's model: every one has one.
      EXPECT_EQ(model.Name(), ModelData::Instance().GetShowPrefabName(static_cast<int>(i + 1) * 100 + 1));
      const auto children = model.GetTransform().Children();
      // Stops the test here if the pair is incomplete, since the next lines index both children.
      ASSERT_EQ(children.size(), 2u);
      EXPECT_FALSE(children[0]->GetGameObject().ActiveSelf()) << "the car stays hidden";
      EXPECT_TRUE(children[1]->GetGameObject().ActiveSelf());
      EXPECT_FLOAT_EQ(children[0]->LocalScale().x, 46.0f);
      EXPECT_FLOAT_EQ(children[1]->LocalScale().x, 66.0f);
      // The true takes in inactive children; without it the renderers of the hidden car would be
      // skipped.
      for (const auto* renderer : model.GetComponentsInChildren<engine::MeshRenderer>(true))
        EXPECT_EQ(renderer->GetGameObject()->Layer(), c.layer);
    }
    // The stage's camera sees its layer alone.
    engine::GameObject* viewNode = At(std::string(c.stage) + "/ModelView");
    ASSERT_NE(viewNode, nullptr);
    auto* view = viewNode->GetComponent<engine::UIModelView>();
    ASSERT_NE(view->GetCamera(), nullptr);
    // Compares the whole mask instead of testing one bit, so a camera that also saw another layer
    // would fail: layer 15 must give exactly 32768.
    EXPECT_EQ(view->GetCamera()->CullingMask(), 1 << c.layer);
  }
  // Type 3 stands where its type's place says.
  EXPECT_EQ(Models(kMainStage)[2]->GetTransform().Children()[1]->LocalPosition(),
            (engine::Vector3{45, 1, 87}));
  // The main menu shows the selected hero alone; the dialogs' models wait hidden.
  EXPECT_EQ(Shown(kMainStage), std::vector<int>{0});
  // An empty list would also come from a missing container, but the loop above has already
  // asserted that each stage holds all its models.
  EXPECT_TRUE(Shown(kInfoStage).empty());
  EXPECT_TRUE(Shown(kGarageStage).empty());
  EXPECT_GE(Played(SoundName::HeroVoice1), 1) << "the shown hero speaks";
}

TEST_F(MenuStage, TurningTheMainMenusCarouselSwitchesTheModelVoicePageAndEffect) {
  StartMenu();
  MainInterfaceControllor& main = *MainInterfaceControllor::Instance;
  engine::GameObject* marker = main.pagePoint.tranCurPage.Get();
  ASSERT_NE(marker, nullptr);
  // One dot per hero; the size is asserted first because front(), back() and the indexing below
  // rely on it.
  ASSERT_EQ(main.pagePoint.backPos.size(), Models(kMainStage).size());
  EXPECT_EQ(marker->GetTransform().LocalPosition(), main.pagePoint.backPos[0]);
  // The dots stand centred in a row.
  EXPECT_FLOAT_EQ(main.pagePoint.backPos.front().x, -main.pagePoint.backPos.back().x);

  // Run lets frames pass, so the entrance is already over when the position is read below.
  Run("press MainInterface/Buttons/RightButton");
  EXPECT_EQ(Shown(kMainStage), std::vector<int>{1});
  EXPECT_EQ(Played(SoundName::HeroVoice2), 1);
  EXPECT_EQ(marker->GetTransform().LocalPosition(), main.pagePoint.backPos[1]);
  EXPECT_EQ(Models(kMainStage)[1]->GetTransform().LocalPosition(), engine::Vector3::Zero()) << "arrived";
  EXPECT_TRUE(main.ChangePlayerParticle->IsAlive());

  // Left from the first wraps to the last; the model enters from above in 0.1 s.
  main.SetModelIndex(0);
  // Called directly instead of through Run, so no frame passes and the model can still be caught
  // at its starting point.
  main.TurnToLeft();
  const int last = static_cast<int>(Models(kMainStage).size()) - 1;
  EXPECT_EQ(Shown(kMainStage), std::vector<int>{last});
  EXPECT_EQ(Models(kMainStage)[static_cast<size_t>(last)]->GetTransform().LocalPosition(),
            (engine::Vector3{0, 50, 0}));
  // At 30 frames a second the 0.1 s entrance takes about 3 frames, so 5 leave some room.
  Frames(5);
  EXPECT_EQ(Models(kMainStage)[static_cast<size_t>(last)]->GetTransform().LocalPosition(),
            engine::Vector3::Zero());
  EXPECT_EQ(marker->GetTransform().LocalPosition(), main.pagePoint.backPos[static_cast<size_t>(last)]);
}

TEST_F(MenuStage, ASwipeOfMoreThanThirtyPixelsTurnsTheCarousel) {
  struct Case {
    float from, to;
    int step;
  };
  for (const Case& c : {Case{0, 30, 0}, Case{0, -30, 0}, Case{0, 31, -1}, Case{100, 40, 1}}) {
    // The limit is strict and the sign is opposite to the movement: 0 to 30 gives 0, 0 to 31 gives
    // -1, and 100 to 40 moves by -60 and gives 1. The differing y values must not matter.
    EXPECT_EQ(SwipeStep({c.from, 0}, {c.to, 5}), c.step) << c.from << " to " << c.to;
  }
  StartMenu();
  auto* slide = At(std::string(kMainStage) + "/SlideArea")->GetComponent<SlideArea>();
  ASSERT_NE(slide, nullptr);
  // A swipe to the right turns left: from the first hero to the last.
  slide->HandlePress(true, {-400, 0});
  // The turn happens on release, from the distance to the press point: -400 to -300 is +100, so
  // step -1, which wraps index 0 to modelCount - 1.
  slide->HandlePress(false, {-300, 0});
  EXPECT_EQ(MainInterfaceControllor::Instance->carousel.modelIndex,
            MainInterfaceControllor::Instance->carousel.modelCount - 1);
  slide->HandlePress(true, {-300, 0});
  // Only 20 pixels to the left. Had it counted, step 1 would have wrapped the last hero round to
  // index 0.
  slide->HandlePress(false, {-320, 0});
  EXPECT_EQ(MainInterfaceControllor::Instance->carousel.modelIndex,
            MainInterfaceControllor::Instance->carousel.modelCount - 1)
      << "a short swipe";
}

TEST_F(MenuStage, TheShownRobotPlaysItsShowcasesInTurn) {
  StartMenu();
  engine::Animator& robot = Robot(*Models(kMainStage)[0]);
  // Starting the menu has already shown this hero, so its earlier triggers are dropped before Show
  // starts the sequence again.
  robot.ClearHistory();
  MainInterfaceControllor::Instance->Show();
  Frames(1);
  EXPECT_EQ(robot.FiredTriggers(), std::vector<std::string>{"ShowTrigger1"}) << "at once";
  // The next comes after 3.5 to 5 s.
  Frames(30 * 3);
  EXPECT_EQ(robot.FiredTriggers().size(), 1u);
  // With the frames above this makes 1 + 90 + 65 = 156, or 5.2 s at 30 frames a second. That is
  // past the longest wait of 5 s but short of 7 s, the earliest time for a third showcase, so
  // exactly two triggers are expected.
  Frames(30 * 2 + 5);
  EXPECT_EQ(robot.FiredTriggers(), (std::vector<std::string>{"ShowTrigger1", "ShowTrigger2"}));
}

TEST_F(MenuStage, TheLevelInfoAndGarageShowTheirHeroAndTurnWithTheirOwnEntrances) {
  StartMenu();
  Run("press MainInterface/Buttons/LevelGameButton");
  Frames(15);
  ASSERT_EQ(menu->curBoxType, M::LevelInfo);
  EXPECT_EQ(Shown(kInfoStage), std::vector<int>{0});
  engine::Animator& first = Robot(*Models(kInfoStage)[0]);
  // The dialog opens with the second showcase, unlike the main menu, which starts with
  // ShowTrigger1.
  EXPECT_EQ(first.FiredTriggers().front(), "ShowTrigger2");
  LevelInfoControllor& info = *LevelInfoControllor::Instance;
  // Left enters from (0, 100, 0), right from (0, 10, 0), both over 0.3 s.
  info.LeftOnClick();
  const size_t last = Models(kInfoStage).size() - 1;
  EXPECT_EQ(Shown(kInfoStage), std::vector<int>{static_cast<int>(last)});
  EXPECT_EQ(Models(kInfoStage)[last]->GetTransform().LocalPosition(), (engine::Vector3{0, 100, 0}));
  // No frame has passed since the left turn, so this also checks that a new turn replaces an
  // entrance still under way. It wraps from the last hero back to index 0.
  info.RightOnClick();
  EXPECT_EQ(Models(kInfoStage)[0]->GetTransform().LocalPosition(), (engine::Vector3{0, 10, 0}));
  // 12 frames are 0.4 s, enough for the 0.3 s entrance of about 9 frames.
  Frames(12);
  EXPECT_EQ(Models(kInfoStage)[0]->GetTransform().LocalPosition(), engine::Vector3::Zero());
  EXPECT_EQ(info.pagePoint.curPageIndex, 0);
  // The start button's effect plays as the race is asked for.
  info.StartOnClick();
  // Read straight after the direct call, with no frames in between; pressing the same button
  // through Run ends up outside the menu, as the race test below shows.
  EXPECT_TRUE(info.OnClickParticle->IsAlive());
}

TEST_F(MenuStage, InARaceTheGarageShowsItsHeroOnItsStageAndTheRoadsCameraLeavesItBe) {
  StartMenu();
  Run("press MainInterface/Buttons/LevelGameButton");
  Run("press LevelInfo/RightContent/StartButton");
  // From here on the race's GameUIManager opens the modules, so the test no longer goes through
  // the menu pointer.
  ASSERT_FALSE(MenuScript::InMenu());
  ASSERT_NE(GameUIManager::Instance, nullptr);
  GameUIManager::Instance->ShowModule(M::CharacterDetail);
  Frames(15);
  CharacterDetailControllor& garage = *CharacterDetailControllor::Instance;
  engine::GameObject* shown = garage.stage.Model(garage.carousel.modelIndex);
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->ActiveInHierarchy());
  EXPECT_EQ(shown->GetTransform().Children()[1]->GetGameObject().Layer(), HeroModelStage::kDialogLayer);
  ASSERT_NE(engine::Camera::Main(), nullptr);
  // A road camera that included this layer would draw the garage's hero into the race view as
  // well.
  EXPECT_FALSE(engine::Camera::Main()->SeesLayer(HeroModelStage::kDialogLayer));
}

TEST_F(MenuStage, TheGaragesUpgradeBurstsOnTheStageAndTheButton) {
  Profile().SetItemNum(ItemType::Coin, ModelData::Instance().GetUpgradeCost(101));
  StartMenu();
  Run("press MainInterface/Buttons/ZaohuanButton");
  ASSERT_EQ(menu->curBoxType, M::CharacterDetail);
  EXPECT_EQ(Shown(kGarageStage), std::vector<int>{0});
  CharacterDetailControllor& garage = *CharacterDetailControllor::Instance;
  // Checked before the press so that the later true can only come from the upgrade itself.
  EXPECT_FALSE(garage.upgradeParticle->IsAlive());
  Run("press CharacterDetail/RightContent/ZaohuanButton");
  EXPECT_TRUE(garage.upgradeParticle->IsAlive());
  EXPECT_TRUE(garage.upgradeBtnParticle->IsAlive());
  // The campaign and endless buttons of the main menu burst when pressed.
  Run("key Escape");
  MainInterfaceControllor& main = *MainInterfaceControllor::Instance;
  main.ClassicGameOnClick();
  EXPECT_TRUE(main.classGameBtnParticle->IsAlive());
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

class MenuBadges : public MenuTest {
 protected:
  static std::string Badge(const std::string& button) {
    engine::GameObject* menuPanel = engine::GameObject::Find("UIRoot/UICanvas/MainInterface");
    engine::GameObject* badge = menuPanel->FindChild("Buttons/" + button + "/Badge");
    if (!badge) return "<none>";
    return badge->ActiveSelf() ? badge->FindChild("CountText")->GetComponent<engine::UILabel>()->Text()
                               : "hidden";
  }
};

TEST_F(MenuBadges, EachFeatureBadgeShowsItsCountFromOneAndTheWheelCapsAt99) {
  StartMenu();
  MainInterfaceControllor& main = *MainInterfaceControllor::Instance;
  struct Case {
    const char* button;
    void (MainInterfaceControllor::*set)(int);
    const char* at100;
  };
  const Case cases[] = {
      {"AchieveButton", &MainInterfaceControllor::SetAchievementCount, "100"},
      {"MissionButton", &MainInterfaceControllor::SetTaskCount, "100"},
      {"ConversionButton", &MainInterfaceControllor::SetConvertCount, "100"},
      {"TurnplateButton", &MainInterfaceControllor::SetTurnplateCount, "99+"},
      {"ExchangeActivityButton", &MainInterfaceControllor::SetExchangeActivityCount, "100"},
      {"SmashEggButton", &MainInterfaceControllor::SetSmashEggCount, "100"},
  };
  // The values run in this order on purpose: 0 hides, 1 and 99 show as they are, 100 separates the
  // capped wheel from the plain counts, and -3 comes while the badge is visible, so it must
  // actively hide it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    (main.*c.set)(0);
    EXPECT_EQ(Badge(c.button), "hidden");
    (main.*c.set)(1);
    EXPECT_EQ(Badge(c.button), "1");
    (main.*c.set)(99);
    EXPECT_EQ(Badge(c.button), "99");
    (main.*c.set)(100);
    EXPECT_EQ(Badge(c.button), c.at100);
    (main.*c.set)(-3);
    EXPECT_EQ(Badge(c.button), "hidden");
  }
}

TEST_F(MenuBadges, EarningCoinsLightsTheUpgradeBadgesOfTheMenuAndTheGarage) {
  // With Blaze as the only hero owned, the badge can count nobody else's upgrades, and no coins at
  // the start keep it hidden.
  Profile().SetModelState(std::vector<int>{101});
  Profile().SetSelectedModel(101);
  Profile().SetItemNum(ItemType::Coin, 0);
  StartMenu();
  EXPECT_EQ(Badge("ZaohuanButton"), "hidden");
  // Enough for the next two levels of Blaze, each paid from what the first left.
  const ModelData& heroes = ModelData::Instance();
  // The coins arrive while the menu is already open, so the badge has to follow the change. The
  // sum pays for 102 and what remains pays for 103, which makes 2.
  Profile().AddItemNum(ItemType::Coin, heroes.GetUpgradeCost(102) + heroes.GetUpgradeCost(103));
  Frames(1);
  EXPECT_EQ(Badge("ZaohuanButton"), "2");
  Run("press MainInterface/Buttons/ZaohuanButton");
  ASSERT_EQ(menu->curBoxType, M::CharacterDetail);
  Run("expect text CharacterDetail/RightContent/ZaohuanButton/Badge/CountText 2");
  // Leaves exactly the cost of 102, so one level is still affordable and the count falls to 1.
  Profile().ReduceItemNum(ItemType::Coin, heroes.GetUpgradeCost(103));
  Frames(1);
  Run("expect text CharacterDetail/RightContent/ZaohuanButton/Badge/CountText 1");
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// On a high-quality device the level info's and the garage's halves slide in
// and out; the level info's first levels and the guided fourth stand at once.
class MenuHalves : public MenuTest {
 protected:
  void SetUp() override { QualitySetting::deviceQualityLevel = DeviceQualityLevel::High; }
  // The quality level is static and outlives the test, so it is put back for the tests that expect
  // no sliding.
  void TearDown() override { QualitySetting::deviceQualityLevel = DeviceQualityLevel::Low; }
  // Within this class the name hides the free At that takes a path; here it reads where a half
  // stands relative to its parent.
  static engine::Vector3 At(engine::Ref<engine::GameObject>& half) {
    return half.Get()->GetTransform().LocalPosition();
  }
  // The menu with what opened over its main screen (the day's sign-in) closed.
  void StartAtMainScreen() {
    StartMenu();
    // Bounded, so a screen that refuses to close ends in the assertion below instead of an endless
    // loop.
    for (int i = 0; i < 5 && menu->curBoxType != M::MainInterface; ++i) Close(menu->curBoxType);
    ASSERT_EQ(menu->curBoxType, M::MainInterface);
  }
};

TEST_F(MenuHalves, SlideInAndOutOnAHighQualityDevice) {
  Profile().SetCurrentChallengeLevel(5);
  StartAtMainScreen();
  LevelInfoControllor& info = *LevelInfoControllor::Instance;
  // The level is set before the module is shown because it decides whether the halves slide; 5
  // lies beyond the levels that stand at once.
  info.InitData(5);
  menu->ShowModule(M::LevelInfo);
  Frames(2);
  // After 2 frames the left half must still be more than 10 units outside its resting place, left
  // of -195, and the right half beyond 220.
  EXPECT_LT(At(info.LeftContent).x, -185.0f - 10.0f) << "on its way in";
  EXPECT_GT(At(info.RightContent).x, 210.0f + 10.0f);
  Frames(15);
  EXPECT_EQ(At(info.LeftContent), (engine::Vector3{-185, 0, 0}));
  EXPECT_EQ(At(info.RightContent), (engine::Vector3{210, 0, 0}));
  info.Hide();
  // The module stack goes back at once, although the panel itself stays active until its halves
  // have left.
  EXPECT_EQ(menu->curBoxType, M::MainInterface);
  Frames(2);
  EXPECT_TRUE(info.GetGameObject()->ActiveSelf()) << "the halves are still going";
  Frames(15);
  EXPECT_FALSE(info.GetGameObject()->ActiveSelf());
  EXPECT_EQ(At(info.RightContent), GlobalConst::RightHidePos);

  // The garage the same way; its panel goes once its right half is out.
  Run("press MainInterface/Buttons/ZaohuanButton");
  CharacterDetailControllor& garage = *CharacterDetailControllor::Instance;
  EXPECT_EQ(At(garage.RightContent), (engine::Vector3{210, 0, 0}));
  garage.Hide();
  Frames(2);
  EXPECT_TRUE(garage.GetGameObject()->ActiveSelf());
  Frames(15);
  EXPECT_FALSE(garage.GetGameObject()->ActiveSelf());
}

TEST_F(MenuHalves, TheFirstLevelsInfoStandsAtOnce) {
  StartAtMainScreen();
  LevelInfoControllor& info = *LevelInfoControllor::Instance;
  info.InitData(1);
  menu->ShowModule(M::LevelInfo);
  // No frame runs between ShowModule and this check, so even a very short slide would be noticed.
  EXPECT_EQ(At(info.LeftContent), (engine::Vector3{-185, 0, 0}));
  EXPECT_EQ(At(info.RightContent), (engine::Vector3{210, 0, 0}));
}

}  // namespace
}  // namespace game::testing
