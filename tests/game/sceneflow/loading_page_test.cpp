// The loading page that carries every scene change: the first entry's progress
// animation, the save and the listeners dropped at a change, the readiness
// handshake, and the first screens of the scene entered. The test registers
// two small scenes of its own and the menu's entry; either scene reports ready
// when the test says so.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_progress_bar.h"
#include "game/audio/audio_manger.h"
#include "game/frontend/public_scene_object.h"
#include "game/profile/player_data.h"
#include "game/sceneflow/global_const.h"
#include "game/sceneflow/loading_page.h"
#include "tests/support/profile_sandbox.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using M = UISceneModuleType;
using State = LoadingPage::State;

// 10 steps of 5 and 50 of 1 fill the bar, one a frame; then 0.2 s (6 frames at 30 per second).
constexpr int kProgressFrames = 60;
constexpr int kSettleFrames = 6;

class LoadingPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    menuBuilds = raceEntries = raceStarts = 0;
    menuEntries.clear();
    GlobalConst::Reset();
    AudioManger::Instance()->ResetForTesting();
    engine::SceneManager::RegisterScene("UIScene", [this] {
      ++menuBuilds;
      menuEntries.clear();
    });
    engine::SceneManager::RegisterScene("GameScene", [this] { ++raceEntries; });
    LoadingPage::RegisterGameSceneStart([this] { ++raceStarts; });
    LoadingPage::RegisterUISceneStart([this] { menuEntries.push_back(GlobalConst::ShowModuleType); });
    engine::Templates::Register("UIScene/LoadingPage", [](engine::GameObject& root) {
      auto* page = root.AddComponent<LoadingPage>();
      engine::GameObject* panel = engine::GameObject::Create("Page", &root);
      panel->SetActive(false);
      page->pagePanel = panel;
      page->ProgressBar =
          engine::GameObject::Create("ProgressBar", panel)->AddComponent<engine::UIProgressBar>();
      page->ProgressText = engine::GameObject::Create("ProgressText", panel)->AddComponent<engine::UILabel>();
    });
  }
  void TearDown() override {
    LoadingPage::RegisterGameSceneStart({});
    LoadingPage::RegisterUISceneStart({});
  }

  // The game's start: the engine opens the menu, whose module manager runs the first entry.
  LoadingPage& StartInMenu() {
    engine::SceneManager::LoadScene("UIScene");
    return *LoadingPage::RunFirstEntry(SceneType::UIScene);
  }
  static void Ready() {
    GlobalConst::IsReady = true;
    GlobalConst::IsUIReady = true;
  }
  static void Step(int frames) { engine::World::Instance().StepFrames(frames); }
  // Steps until the page is idle; false when it is not within `frames`.
  static bool StepUntilIdle(const LoadingPage& page, int frames = 200) {
    return engine::World::Instance().StepUntil([&page] { return !page.IsLoading(); }, frames);
  }
  static bool PageShown(const LoadingPage& page) { return page.pagePanel->ActiveSelf(); }
  // The screen asked for at each run of the menu's entry since the menu was built.
  const std::vector<M>& MenuEntries() const { return menuEntries; }
  std::string ProfileBytes() const {
    return engine::ReadFileBytes(sandbox.SaveFolder() / "PlayerData").value_or("<no file>");
  }

  int menuBuilds = 0;
  std::vector<M> menuEntries;
  int raceEntries = 0;
  int raceStarts = 0;
  test_support::ProfileSandbox sandbox;
};

TEST_F(LoadingPageTest, TheFirstEntryAnimatesWithoutLoadingAndWaitsForTheMenu) {
  LoadingPage& page = StartInMenu();
  EXPECT_FALSE(GlobalConst::FirstIn);
  EXPECT_EQ(&page, LoadingPage::Instance());
  EXPECT_EQ(page.GetGameObject()->Name(), "LoadingPage");
  EXPECT_TRUE(PageShown(page));
  EXPECT_FALSE(PublicSceneObject::Instance()->IsReceiveAndroidBackKeyEvent());
  // The first step is taken at once; the bar is full after its 60 frames.
  EXPECT_EQ(page.curProgress, 5.0f);
  Step(9);
  EXPECT_EQ(page.curProgress, 50.0f);
  EXPECT_EQ(page.ProgressText->Text(), "50%");
  Step(kProgressFrames - 10);
  EXPECT_EQ(page.curProgress, 100.0f);
  EXPECT_EQ(page.ProgressText->Text(), "100%");
  EXPECT_FLOAT_EQ(page.ProgressBar->Value(), 1.0f);
  Step(1);
  EXPECT_EQ(page.state, State::Settling);
  Step(kSettleFrames + 1);
  EXPECT_EQ(page.state, State::WaitingForReady);
  // Waiting for the menu loads nothing and opens nothing.
  Step(100);
  EXPECT_EQ(menuBuilds, 1);
  EXPECT_EQ(page.loadSceneCount, 0);
  EXPECT_THAT(MenuEntries(), IsEmpty());
  EXPECT_TRUE(PageShown(page));

  Ready();
  ASSERT_TRUE(StepUntilIdle(page, 7));
  EXPECT_FALSE(PageShown(page));
  EXPECT_TRUE(PublicSceneObject::Instance()->IsReceiveAndroidBackKeyEvent());
  EXPECT_THAT(MenuEntries(), ElementsAre(M::MainInterface));
  EXPECT_EQ(AudioManger::Instance()->currentMusic, MusicName::UIBackground);
}

TEST_F(LoadingPageTest, TheHandshakeWaitsForBothFlags) {
  struct Case {
    bool isReady;
    bool isUIReady;
  };
  for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(::testing::Message() << c.isReady << c.isUIReady);
    sandbox.Restart();
    SetUp();
    LoadingPage& page = StartInMenu();
    GlobalConst::IsReady = c.isReady;
    GlobalConst::IsUIReady = c.isUIReady;
    Step(kProgressFrames + kSettleFrames + 300);
    EXPECT_EQ(page.state, State::WaitingForReady);
    EXPECT_THAT(MenuEntries(), IsEmpty());
    // The other flag arrives: the menu opens at the next look, 0.2 s later at the most.
    Ready();
    EXPECT_TRUE(StepUntilIdle(page, 7));
    EXPECT_THAT(MenuEntries(), ElementsAre(M::MainInterface));
  }
}

TEST_F(LoadingPageTest, AChangeSavesTheProfileOnceAndDropsTheSceneListeners) {
  LoadingPage& page = StartInMenu();
  Ready();
  ASSERT_TRUE(StepUntilIdle(page));
  PlayerData& profile = PlayerData::Instance();
  int coinsHeard = 0;
  int eggsHeard = 0;
  int backKeys = 0;
  profile.CoinChangeEvent.Add([&](int) { ++coinsHeard; });
  profile.EggChangeEvent.Add([&](int) { ++eggsHeard; });
  PublicSceneObject::Instance()->AddAndroidBackKeyEvent([&] { ++backKeys; });
  profile.SetItemNum(ItemType::Coin, 4321);
  const std::string beforeChange = ProfileBytes();

  GlobalConst::SceneName = SceneType::GameScene;
  page.LoadScene();
  // At once: saved, the flags down, the listeners of the menu gone (the egg's stay).
  const std::string atChange = ProfileBytes();
  EXPECT_NE(atChange, beforeChange);
  EXPECT_FALSE(GlobalConst::IsReady);
  EXPECT_FALSE(GlobalConst::IsUIReady);
  EXPECT_TRUE(PublicSceneObject::Instance()->AndroidBackKeyEvent.empty());
  profile.SetItemNum(ItemType::Coin, 1);
  profile.SetItemNum(ItemType::ColorEgg, 1);
  EXPECT_EQ(coinsHeard, 1);
  EXPECT_EQ(eggsHeard, 1);
  EXPECT_EQ(backKeys, 0);

  // Loading, waiting and starting the race write nothing more.
  Step(kProgressFrames + kSettleFrames + 20);
  EXPECT_EQ(raceEntries, 1);
  EXPECT_EQ(raceStarts, 0);
  Ready();
  ASSERT_TRUE(StepUntilIdle(page, 7));
  EXPECT_EQ(raceStarts, 1);
  EXPECT_EQ(ProfileBytes(), atChange);
  EXPECT_EQ(page.loadSceneCount, 1);
  EXPECT_EQ(AudioManger::Instance()->currentMusic, MusicName::GameBackground);
  // The page outlived the menu it unloaded.
  EXPECT_EQ(LoadingPage::Instance(), &page);
}

TEST_F(LoadingPageTest, TheMenuEntryRunsOncePerMenuWithTheScreenAskedFor) {
  LoadingPage& page = StartInMenu();
  Ready();
  ASSERT_TRUE(StepUntilIdle(page));
  for (const M asked : {M::LevelInfo, M::LockTip}) {
    GlobalConst::ShowModuleType = asked;
    GlobalConst::SceneName = SceneType::UIScene;
    page.LoadScene();
    Ready();
    ASSERT_TRUE(StepUntilIdle(page));
    EXPECT_THAT(MenuEntries(), ElementsAre(asked));
  }
  EXPECT_EQ(menuBuilds, 3);
}

TEST_F(LoadingPageTest, AnotherChangeDuringTheWaitRunsItsOwnAnimationFirst) {
  LoadingPage& page = StartInMenu();
  Ready();
  ASSERT_TRUE(StepUntilIdle(page));
  GlobalConst::SceneName = SceneType::GameScene;
  page.LoadScene();
  Step(kProgressFrames + kSettleFrames + 10);
  ASSERT_EQ(page.state, State::WaitingForReady);
  // The race never gets ready; the player is sent back to the menu, which is
  // ready as soon as it is built.
  GlobalConst::SceneName = SceneType::UIScene;
  page.LoadScene();
  ASSERT_TRUE(engine::World::Instance().StepUntil([this] { return menuBuilds == 2; }, 5));
  Ready();
  Step(kProgressFrames - 5);
  EXPECT_EQ(page.state, State::Progressing);
  EXPECT_THAT(MenuEntries(), IsEmpty());
  ASSERT_TRUE(StepUntilIdle(page));
  EXPECT_EQ(raceStarts, 0);
  EXPECT_THAT(MenuEntries(), ElementsAre(M::MainInterface));
}

TEST_F(LoadingPageTest, AFailedSaveIsToldAndTheChangeGoesOn) {
  LoadingPage& page = StartInMenu();
  Ready();
  ASSERT_TRUE(StepUntilIdle(page));
  const std::string before = ProfileBytes();
  PlayerData::Instance().SetItemNum(ItemType::Coin, 4321);
  engine::testing::SetWriteFailureAfter(0);
  engine::LogCapture log;
  GlobalConst::SceneName = SceneType::GameScene;
  page.LoadScene();
  engine::testing::SetWriteFailureAfter(-1);
  EXPECT_TRUE(log.Contains("The profile could not be saved"));
  EXPECT_EQ(ProfileBytes(), before);
  Step(kProgressFrames + kSettleFrames + 1);
  Ready();
  ASSERT_TRUE(StepUntilIdle(page, 7));
  EXPECT_EQ(raceStarts, 1);
  // Nothing was lost: the next change saves what the failed one could not.
  EXPECT_EQ(PlayerData::Instance().GetItemNum(ItemType::Coin), 4321);
  GlobalConst::SceneName = SceneType::UIScene;
  page.LoadScene();
  EXPECT_NE(ProfileBytes(), before);
}

TEST_F(LoadingPageTest, AnUnknownSceneChangesNothing) {
  LoadingPage& page = StartInMenu();
  Ready();
  ASSERT_TRUE(StepUntilIdle(page));
  engine::SceneManager::ClearRegistrations();
  const std::string before = ProfileBytes();
  GlobalConst::SceneName = SceneType::GameScene;
  engine::LogCapture log;
  page.LoadScene();
  EXPECT_TRUE(log.Contains("there is no scene \"GameScene\" to load"));
  EXPECT_FALSE(page.IsLoading());
  EXPECT_TRUE(GlobalConst::IsReady);
  EXPECT_EQ(ProfileBytes(), before);
}

TEST(GlobalConst, DerivedValuesFollowTheProfileAndTheTables) {
  test_support::ProfileSandbox sandbox;
  GlobalConst::Reset();
  PlayerData& profile = PlayerData::Instance();
  struct Case {
    int level;
    bool newPlayer;
    bool signedIn;
    bool detailGuide;
    bool leftRoleGuide;
    bool startGame;
    bool characterDetail;
    bool leftRole;
  };
  const Case cases[] = {
      {1, true, false, true, true, true, false, false},   {1, false, false, true, true, false, false, false},
      {2, true, false, true, true, false, false, false},  {3, true, true, true, true, false, true, false},
      {3, true, false, true, true, false, false, false},  {3, true, true, false, true, false, false, false},
      {4, false, false, false, true, false, false, true}, {4, false, true, true, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level << " new " << c.newPlayer << " signed in "
                                      << c.signedIn << " guides " << c.detailGuide << c.leftRoleGuide);
    profile.SetCurrentChallengeLevel(c.level);
    profile.SetProperty("IsNewPlayer", ProfileValue(c.newPlayer));
    profile.SetProperty("UIGuide", "CharaterDetailGuide", ProfileValue(c.detailGuide));
    profile.SetProperty("UIGuide", "LeftRoleGuide", ProfileValue(c.leftRoleGuide));
    GlobalConst::IsSignIn = c.signedIn;
    EXPECT_EQ(GlobalConst::StartGameGuideEnabled(), c.startGame);
    EXPECT_EQ(GlobalConst::CharaterDetailGuideEnabled(), c.characterDetail);
    EXPECT_EQ(GlobalConst::LeftRoleGuideEnabled(), c.leftRole);
  }
  EXPECT_EQ(GlobalConst::UnlockWujinLevel, 8);
  EXPECT_EQ(GlobalConst::MaxLevel(), 40);
}

}  // namespace
}  // namespace game::testing
