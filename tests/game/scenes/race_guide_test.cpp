// The tutorial in the race: a road trigger touched by the player pauses the
// race and shows its step over the HUD; the step's button performs the HUD's
// action and lets the race go on.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_press.h"
#include "engine/ui/ui_sprite.h"
#include "game/guide/ui_guide_controllor.h"
#include "game/profile/player_data.h"
#include "game/props/guide_item.h"
#include "game/props/prop_control.h"
#include "game/race/car_manager.h"
#include "game/race/player_car_control.h"
#include "game/raceflow/game_controller.h"
#include "game/raceflow/game_data.h"
#include "game/raceflow/game_player_ui_controllor.h"
#include "game/raceflow/game_ui_manager.h"
#include "game/sceneflow/global_const.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/race_autopilot.h"
#include "tests/game/scenes/race_scene_loading.h"
#include "tests/support/game_sandbox.h"

namespace game::testing {
namespace {

using M = UISceneModuleType;

// Loads a whole race scene, steps it past the countdown and hands tutorial triggers to a car by
// calling GetItem directly, so no car has to be driven into one. The tests then follow the pause
// flag, the module on top and whether the trigger is still active, and press the step's own button
// to go on. Race must come before any helper that reads a scene singleton, and frames must be
// stepped between a touch and the check that the step is showing.
class RaceGuide : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Random::Seed(3);
    sandbox.UseCopyOfShippedAssets();
    // Written before any scene loads. The two levels differ only in their Id, so a difference in
    // behaviour between them comes from the level number and not from the road or the mode.
    sandbox.WriteTable(
        "GameLevelData",
        "Id,Note,Content,UseTime,CircleCount,OpponentList,GameLevelModel,SceneType,RoadModelName,RoadPointID",
        {"1,,1,0,1,201|301,Rank,City,Road1,1", "2,,1,0,1,201|301,Rank,City,Road1,1"});
  }

  // The race of a level, past its countdown.
  void Race(int level) {
    ASSERT_TRUE(LoadLevelRaceScene(level));
    GameUIManager::Instance->ShowModule(M::GamePlayerUI);
    GameController::Instance->StartFromLoading();
    ASSERT_TRUE(engine::World::Instance().StepUntil([] { return !GameData::Instance->IsPause(); }, 600));
    // Sorts the cars' prop controls into the two pointers. With several opponents the last one in
    // the list is kept, which is enough because the tests need just some car that is not the
    // player's.
    for (const auto& ref : CarManager::Instance->propConList) {
      PropControl* props = ref.Get();
      if (!props) continue;
      (props->isPlayer ? player : opponent) = props;
    }
    ASSERT_TRUE(player && opponent);
  }

  // The step has to be set before GetItem is called on the result. Each call makes a new trigger,
  // so one that has been spent does not affect the next.
  GuideItem* Trigger(GameGuideStep step) {
    engine::GameObject* object = engine::Templates::Instantiate("ItemPool/GuideItem");
    auto* item = object->GetComponent<GuideItem>();
    item->curStep = step;
    return item;
  }

  static std::string PathOf(engine::GameObject* object) {
    // Climbs from the object to its root and puts each parent's name in front: for C under B under
    // A the path grows from "C" to "B/C" to "A/B/C", the form UIPress::ByPath is given.
    std::string path;
    for (engine::GameObject* at = object; at; at = at->Parent())
      path = at->Name() + (path.empty() ? "" : "/") + path;
    return path;
  }
  // The enum's value is the index into the controller's steps, so the button pressed is the one
  // the guide itself holds for that step.
  static std::string ButtonOf(UIGuideType step) {
    return PathOf(UIGuideControllor::Instance->steps[static_cast<size_t>(step)].button->GetGameObject());
  }
  static bool Paused() { return GameData::Instance->IsPause(); }
  static bool Top(M module) { return GameUIManager::Instance->curBoxType == module; }
  static void Seconds(float seconds) {
    // The cast drops a part frame: at 30 frames a second, 0.25 seconds is 7.5 and steps 7 frames.
    engine::World::Instance().StepFrames(static_cast<int>(seconds * engine::World::kDefaultTargetFrameRate));
  }

  PropControl* player = nullptr;
  PropControl* opponent = nullptr;
  test_support::GameSandbox sandbox;
};

TEST_F(RaceGuide, TheSteerLeftStepPausesTheRaceAndItsButtonSteersLeftForHalfASecond) {
  Race(1);
  GuideItem* trigger = Trigger(GameGuideStep::Left);
  // An opponent passes through it.
  trigger->GetItem(*opponent);
  // An opponent must neither spend the trigger nor stop the race, otherwise the player would
  // arrive to find the step gone.
  EXPECT_TRUE(trigger->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(Paused());

  trigger->GetItem(*player);
  // The trigger goes at once, but the pause and the guide are checked only after some frames.
  // Frames can still be stepped during a pause, since it is a flag in GameData and not a halt of
  // the world.
  EXPECT_FALSE(trigger->GetGameObject()->ActiveSelf());
  Seconds(0.5f);
  EXPECT_TRUE(Paused());
  EXPECT_TRUE(Top(M::UIGuide));
  // The back key does not open the pause screen, and the HUD takes no press.
  engine::Input::SimulateKeyPress(engine::Key::Escape);
  Seconds(0.5f);
  EXPECT_TRUE(Top(M::UIGuide));
  EXPECT_TRUE(Paused());

  ASSERT_TRUE(engine::UIPress::ByPath(ButtonOf(UIGuideType::GamePlayerUILeftGuide)));
  // Checked without stepping a frame: the press itself ends the pause, brings the HUD back and
  // starts the steering. The 0.6 seconds that follow outlast the half-second steer, which must end
  // with no release from the player.
  EXPECT_FALSE(Paused());
  EXPECT_TRUE(Top(M::GamePlayerUI));
  EXPECT_TRUE(GamePlayerUIControllor::Instance->isLeft);
  Seconds(0.6f);
  EXPECT_FALSE(GamePlayerUIControllor::Instance->isLeft);
}

TEST_F(RaceGuide, TheFlyBombStepNeedsLevelTwoAndAFlyBomb) {
  PlayerData::Instance().SetCurrentChallengeLevel(2);
  PlayerData::Instance().SetItemNum(ItemType::FlyBomb, 0);
  Race(2);
  GuideItem* none = Trigger(GameGuideStep::UseFlyBmob);
  none->GetItem(*player);
  // With no bomb in stock the trigger is still spent, although no step appears and the race runs
  // on.
  EXPECT_FALSE(none->GetGameObject()->ActiveSelf());
  Seconds(0.3f);
  EXPECT_FALSE(Paused());
  EXPECT_FALSE(Top(M::UIGuide));
  // The steer steps belong to level 1 only.
  Trigger(GameGuideStep::Left)->GetItem(*player);
  Seconds(0.3f);
  EXPECT_FALSE(Paused());

  // Stock is raised in the middle of the race, and a new trigger must see it. The button then does
  // the HUD's real action, so the count falls from 2 to 1.
  PlayerData::Instance().SetItemNum(ItemType::FlyBomb, 2);
  Trigger(GameGuideStep::UseFlyBmob)->GetItem(*player);
  Seconds(0.3f);
  EXPECT_TRUE(Paused());
  ASSERT_TRUE(Top(M::UIGuide));
  ASSERT_TRUE(engine::UIPress::ByPath(ButtonOf(UIGuideType::GamePlayerUIUseFlyBmobGuide)));
  Seconds(0.1f);
  EXPECT_FALSE(Paused());
  EXPECT_EQ(PlayerData::Instance().GetItemNum(ItemType::FlyBomb), 1);
  EXPECT_TRUE(GamePlayerUIControllor::Instance->useFlyBombBtnGO->ActiveSelf());
}

TEST_F(RaceGuide, TheEndlessModeShowsNoStep) {
  Race(1);
  // The mode is switched after loading, so the scene is the same as in the steer-left test and
  // only the touch meets the endless mode. Here the trigger stays active, unlike the one touched
  // without a bomb.
  PlayerData::Instance().SetGameMode("WuJin");
  GuideItem* trigger = Trigger(GameGuideStep::Left);
  trigger->GetItem(*player);
  Seconds(0.3f);
  EXPECT_FALSE(Paused());
  EXPECT_TRUE(trigger->GetGameObject()->ActiveSelf());
}

TEST_F(RaceGuide, TheUsePropStepShowsTheHeldPropAndItsCountsOnTheBombAndBoostSteps) {
  Race(1);
  UIGuideControllor& guide = *UIGuideControllor::Instance;
  // Nothing held: the copy shows its caption alone.
  GamePlayerUIControllor::Instance->SetPropIcon("");
  Trigger(GameGuideStep::UseCurProp)->GetItem(*player);
  Seconds(0.3f);
  ASSERT_TRUE(Top(M::UIGuide));
  EXPECT_FALSE(guide.UseCurPropSprite->GetGameObject()->ActiveSelf());
  // Closes the step so that the next trigger starts from a running race.
  ASSERT_TRUE(engine::UIPress::ByPath(ButtonOf(UIGuideType::GamePlayerUIUseCurPropGuide)));
  Seconds(0.3f);

  // Only the HUD's icon is changed; the guide's copy must pick up the new sprite when the step is
  // shown again.
  GamePlayerUIControllor::Instance->SetPropIcon("prop_missile");
  Trigger(GameGuideStep::UseCurProp)->GetItem(*player);
  Seconds(0.3f);
  ASSERT_TRUE(Top(M::UIGuide));
  EXPECT_TRUE(guide.UseCurPropSprite->GetGameObject()->ActiveSelf());
  EXPECT_EQ(guide.UseCurPropSprite->SpriteName(), "prop_missile");
  ASSERT_TRUE(engine::UIPress::ByPath(ButtonOf(UIGuideType::GamePlayerUIUseCurPropGuide)));
  Seconds(0.3f);

  // Level and stock change without reloading the race, and the next trigger has to work with the
  // new values: a stock of 3 reads "X3" on the step.
  PlayerData::Instance().SetCurrentChallengeLevel(2);
  PlayerData::Instance().SetItemNum(ItemType::SpeedUp, 3);
  Trigger(GameGuideStep::UseSpeedup)->GetItem(*player);
  Seconds(0.3f);
  ASSERT_TRUE(Top(M::UIGuide));
  EXPECT_EQ(guide.useSpeedUpCountText->Text(), "X3");
}

}  // namespace
}  // namespace game::testing
