// The game's scene flow as `mechakart race` runs it: the engine opens the menu
// first, the loading page carries the game to the race and back, the profile
// is saved at each of the two changes and nowhere else, and each change drops
// the listeners of the scene it leaves; and a process begun in the race scene.
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "game/frontend/ui_box_base.h"
#include "game/menu/ui_manager.h"
#include "game/profile/player_data.h"
#include "game/raceflow/game_data.h"
#include "game/raceflow/game_ui_manager.h"
#include "game/sceneflow/global_const.h"
#include "game/sceneflow/loading_page.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/headless_race.h"
#include "tests/support/game_sandbox.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;
using M = UISceneModuleType;

class SceneFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    sandbox.UseCopyOfShippedAssets();
    // A one-lap race on the first road.
    sandbox.WriteTable(
        "GameLevelData",
        "Id,Note,Content,UseTime,CircleCount,OpponentList,GameLevelModel,SceneType,RoadModelName,RoadPointID",
        {"1,,1,0,1,201|301,Rank,City,Road1,1", "2,,1,0,1,201|301,Rank,City,Road1,1"});
  }
  std::string ProfileBytes() const {
    return engine::ReadFileBytes(sandbox.SaveFolder() / "PlayerData").value_or("<no file>");
  }
  test_support::GameSandbox sandbox;
};

TEST_F(SceneFlow, AMenuScreenOpenedByNameLeavesANewPlayersTutorialStepBehind) {
  OpenMenuAtStart(1);
  engine::World::Instance().StepFrames(60);
  ASSERT_EQ(UIManager::Instance->curBoxType, M::UIGuide) << "a new player meets the campaign step";
  EXPECT_EQ(OpenMenuScreen(M::LevelInfo), M::LevelInfo);
  EXPECT_FALSE(UIManager::Instance->BoxOf(M::UIGuide)->GetGameObject()->ActiveSelf());
}

TEST_F(SceneFlow, ARaceGoesFromTheMenuToTheRaceAndBack) {
  HeadlessRaceOptions options;
  options.level = 1;
  options.hero = 101;
  std::string savedAtStart;
  int coinHandlers = -1;
  bool sameFileWhileRacing = true;
  HeadlessRaceEvents events;
  events.onStart = [&](const HeadlessRaceResult&) {
    // The menu was built first, by the engine; the one change so far took the game to the race.
    EXPECT_EQ(engine::SceneManager::LoadCount(), 2);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "GameScene");
    EXPECT_EQ(LoadingPage::Instance()->loadSceneCount, 1);
    EXPECT_FALSE(LoadingPage::Instance()->IsLoading());
    // The page opened the HUD before the race began; the countdown runs.
    ASSERT_NE(GameUIManager::Instance, nullptr);
    EXPECT_EQ(GameUIManager::Instance->shownModules.front(), M::GamePlayerUI);
    EXPECT_TRUE(GameData::Instance->IsPause());
    savedAtStart = ProfileBytes();
    PlayerData& profile = PlayerData::Instance();
    profile.CoinChangeEvent.Add([](int) {});
    profile.SetItemNum(ItemType::Coin, 4321);
    coinHandlers = static_cast<int>(profile.CoinChangeEvent.Count());
  };
  events.onLap = [&](const HeadlessLap&) { sameFileWhileRacing &= ProfileBytes() == savedAtStart; };

  const HeadlessRaceResult race = RunHeadlessRace(options, events);
  EXPECT_NE(race.outcome, "unfinished");
  EXPECT_EQ(race.lapsDriven, 1);
  EXPECT_TRUE(sameFileWhileRacing);
  EXPECT_EQ(coinHandlers, 1);
  // The race's listener went with the race; the menu's currency bar is the only one now.
  EXPECT_EQ(PlayerData::Instance().CoinChangeEvent.Count(), 1u);

  // Back in the menu, at its main screen, with the race's changes saved.
  EXPECT_EQ(engine::SceneManager::LoadCount(), 3);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "UIScene");
  EXPECT_EQ(LoadingPage::Instance()->loadSceneCount, 2);
  EXPECT_FALSE(LoadingPage::Instance()->IsLoading());
  // The won first level reached challenge level 2, so the sign-in screen
  // opens over the main menu.
  ASSERT_EQ(race.outcome, "won");
  ASSERT_NE(UIManager::Instance, nullptr);
  EXPECT_THAT(UIManager::Instance->shownModules, ::testing::Contains(M::MainInterface));
  EXPECT_EQ(UIManager::Instance->curBoxType, M::SignIn);
  EXPECT_NE(ProfileBytes(), savedAtStart);
  // The result screen paid the race's coins on top of those set at the start.
  const int coins = PlayerData::Instance().GetItemNum(ItemType::Coin);
  EXPECT_GT(coins, 4321);
  PlayerData::ResetInstanceForTesting();
  EXPECT_EQ(PlayerData::Instance().GetItemNum(ItemType::Coin), coins);
}

// Stopped once decided, a race tells the result it tells at the result
// screen, pays nothing and stays in the race scene.
TEST_F(SceneFlow, ARaceStoppedAtItsResultTellsTheSameResultAndPaysNothing) {
  // The second level's clock runs out long before the line.
  sandbox.WriteTable(
      "GameLevelData",
      "Id,Note,Content,UseTime,CircleCount,OpponentList,GameLevelModel,SceneType,RoadModelName,RoadPointID",
      {"1,,1,0,1,201|301,Rank,City,Road1,1", "2,,1,5,1,201|301,LimitTime,City,Road1,1"});
  for (const int level : {1, 2}) {
    SCOPED_TRACE(level);
    HeadlessRaceOptions options;
    options.level = level;
    options.hero = 101;
    options.seed = 3;
    PlayerData::ResetInstanceForTesting();
    const HeadlessRaceResult full = RunHeadlessRace(options);
    PlayerData::ResetInstanceForTesting();
    const int coins = PlayerData::Instance().GetItemNum(ItemType::Coin);
    options.stopAtResult = true;
    options.hashState = false;
    const HeadlessRaceResult stopped = RunHeadlessRace(options);
    EXPECT_EQ(stopped.outcome, level == 1 ? "won" : "out-of-time");
    EXPECT_EQ(stopped.outcome, full.outcome);
    EXPECT_EQ(stopped.finalPlace, full.finalPlace);
    EXPECT_EQ(stopped.raceTime, full.raceTime);
    EXPECT_EQ(stopped.coins, full.coins);
    EXPECT_EQ(stopped.starCount, full.starCount);
    // A won race skips the finish banner and the standings.
    EXPECT_LE(stopped.simulatedSeconds, full.simulatedSeconds);
    if (level == 1) {
      EXPECT_LT(stopped.simulatedSeconds, full.simulatedSeconds);
    }
    EXPECT_TRUE(stopped.paid.empty());
    EXPECT_TRUE(stopped.stateHash.empty());
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "GameScene");
    EXPECT_EQ(PlayerData::Instance().GetItemNum(ItemType::Coin), coins);
  }
}

TEST_F(SceneFlow, TheRaceSelectionIsSavedWhenTheRaceSceneIsLoaded) {
  HeadlessRaceOptions options;
  options.level = 2;
  options.hero = 201;
  StartHeadlessRace(options);
  const std::string saved = ProfileBytes();
  PlayerData::ResetInstanceForTesting();
  EXPECT_EQ(PlayerData::Instance().GetSelectedLevel(), 2);
  EXPECT_EQ(PlayerData::Instance().GetSelectedModel(), 201);
  EXPECT_EQ(ProfileBytes(), saved);
}

TEST_F(SceneFlow, AProcessBegunInTheRaceSceneStartsTheRaceThroughTheLoadingPage) {
  PlayerData::Instance().SetSelectedLevel(1);
  PlayerData::Instance().SetSelectedModel(101);
  PlayerData::Instance().SetGameMode("Level");
  RegisterGameScene();
  engine::SceneManager::LoadScene("GameScene");
  engine::World& world = engine::World::Instance();
  ASSERT_TRUE(world.StepUntil([] { return !GlobalConst::FirstIn; }, 10));
  LoadingPage& page = *LoadingPage::Instance();
  EXPECT_EQ(GlobalConst::SceneName, SceneType::GameScene);
  EXPECT_TRUE(page.IsLoading());
  EXPECT_TRUE(GameUIManager::Instance->shownModules.empty());
  ASSERT_TRUE(world.StepUntil([&page] { return !page.IsLoading(); }, 100));
  EXPECT_THAT(GameUIManager::Instance->shownModules, ElementsAre(M::GamePlayerUI));
  EXPECT_EQ(engine::SceneManager::LoadCount(), 1);
  EXPECT_EQ(page.loadSceneCount, 0);
}

}  // namespace
}  // namespace game::testing
