// The race controller's phases around a recording field: the start from the
// loading page, pause and resume, death and revive, the finish in its order
// and the banner, standings and result that follow, and the restart.
#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/core/tween.h"
#include "engine/host/desktop_host.h"
#include "engine/host/host_bridge.h"
#include "engine/host/local_ad_provider.h"
#include "game/frontend/event_layer.h"
#include "game/platform/ads_manager.h"
#include "game/raceflow/game_rank_controler.h"
#include "game/raceflow/game_reborn_controllor.h"
#include "game/raceflow/hint_in_game_controllor.h"
#include "game/sceneflow/loading_page.h"
#include "tests/game/scenes/race_screens_fixture.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using M = UISceneModuleType;

// Each test begins with a race already built and running: the fixture shows the playing screen,
// lifts the pause and empties the recorded calls. A test then calls the controller directly and
// reads the effect from gameData, screens, uiCamera and field.calls. Where a step is delayed,
// Frames or Seconds moves the time on first.
class RaceController : public RaceScreensTest {
 protected:
  void SetUp() override {
    RaceScreensTest::SetUp();
    BuildRace();
    // The tests compare the whole call list with ElementsAre, so calls recorded during the set-up
    // would make them fail.
    field.calls.clear();
    screens->ShowModule(M::GamePlayerUI);
    // Dead() does nothing while the race is paused, so the death test needs a running race to
    // start from.
    gameData->SetIsPause(false);
  }
  // Counts each time the module was shown, so a screen opened twice is noticed. curBoxType tells
  // only which one is in front now.
  int Shown(M module) const {
    return static_cast<int>(std::count(screens->shownModules.begin(), screens->shownModules.end(), module));
  }
};

TEST_F(RaceController, TheSceneSetsItselfUpAndReportsReady) {
  EXPECT_TRUE(GlobalConst::IsReady);
  EXPECT_TRUE(GlobalConst::IsUIReady);
  EXPECT_EQ(gameData->selectedModelId, PlayerData::Instance().GetSelectedModel());
  EXPECT_EQ(gameData->RewardDic.size(), 8u);  // six fruits, coins and speed-ups of level 1
}

TEST_F(RaceController, TheStartReportsTheLevelSweepsTheCameraAndBlocksTouches) {
  for (const bool endless : {false, true}) {
    SCOPED_TRACE(endless);
    PlayerData::Instance().SetGameMode(endless ? "WuJin" : "Level");
    PlayerData::Instance().SetSelectedLevel(4);
    field.calls.clear();
    // Each pass expects exactly one host call. With the host of the first pass kept, the second
    // would find two StartLevel calls.
    engine::SetHost(nullptr);
    controller->StartFromLoading();
    EXPECT_THAT(field.calls, ElementsAre("ShowStartAnim"));
    EXPECT_EQ(uiCamera->EventMask(), 0);
    // The cast to a reference throws std::bad_cast if the host is of another type, so the test
    // fails here instead of reading a wrong object.
    const auto& host = dynamic_cast<engine::DesktopHost&>(engine::Host());
    ASSERT_EQ(host.Calls().size(), 1u);
    EXPECT_EQ(host.Calls()[0].method, "StartLevel");
    // Level 4 is selected in both passes, yet an endless run reports 0: the selected level counts
    // in level mode only.
    EXPECT_THAT(host.Calls()[0].args, ElementsAre(endless ? "0" : "4"));
  }
}

TEST_F(RaceController, PauseHoldsTheRaceAndItsSoundsUntilResumed) {
  AudioManger& audio = *AudioManger::Instance();
  // Music and a sound effect are both started, because the pause has to reach each of them and the
  // resume has to bring each back.
  audio.PlayMusic(MusicName::GameBackground);
  audio.PlaySound(SoundName::Engine_High);
  const engine::AudioSystem& package = engine::AudioSystem::Instance();
  controller->PauseGame();
  EXPECT_TRUE(gameData->IsPause());
  EXPECT_TRUE(package.IsMusicPaused());
  EXPECT_TRUE(package.IsPaused("Engine_High"));
  controller->ResumeGame();
  EXPECT_FALSE(gameData->IsPause());
  EXPECT_FALSE(package.IsMusicPaused());
  EXPECT_TRUE(package.IsPlaying("Engine_High"));
}

TEST_F(RaceController, DeathStopsEverythingAndOffersTheReviveOnceAfterAMoment) {
  float tweened = 0.0f;
  // This tween, from 0 to 10 over 5 seconds, is the witness that death stops everything: it must
  // stand still from Dead() until the revive and then go on from the same value.
  engine::Tween::Value(nullptr, 0.0f, 10.0f, 5.0f, [&](float value) { tweened = value; });
  Frames(3);
  const float before = tweened;
  // Without some progress here, the later check for an unchanged value could pass on a tween that
  // never ran.
  ASSERT_GT(before, 0.0f);

  controller->Dead();
  EXPECT_TRUE(gameData->IsPause());
  EXPECT_EQ(uiCamera->EventMask(), 0);
  EXPECT_THAT(AudioManger::Instance()->playedSounds, ElementsAre(SoundName::HeroDeath));
  // A second rule check while stopped changes nothing.
  controller->Dead();
  EXPECT_EQ(controller->deadCount, 1);

  // Stopping 0.1 s short of the delay and then stepping the last 0.1 s pins the offer from both
  // sides: not before its time, and not later.
  Seconds(GameController::kRebornOfferDelay - 0.1f);
  EXPECT_EQ(Shown(M::GameReborn), 0);
  Seconds(0.1f);
  EXPECT_EQ(Shown(M::GameReborn), 1);
  EXPECT_EQ(screens->curBoxType, M::GameReborn);
  // Death had set the mask to 0. The offer gives touches back to the dialog layer alone, so the
  // race below it stays out of reach.
  EXPECT_EQ(uiCamera->EventMask(), EventLayerMask(EventLayer::FirstDialog));
  // The tween has not moved although the offer appeared, so the wait for the offer must not depend
  // on the stopped tweens.
  EXPECT_FLOAT_EQ(tweened, before);

  // A granted revive lets everything go on.
  GameRebornControllor::Instance->RebornBtnOnClick();
  EXPECT_FALSE(gameData->IsPause());
  // Reborn is the only entry, which also shows that Dead() itself asked nothing of the field.
  EXPECT_THAT(field.calls, ElementsAre("Reborn"));
  EXPECT_EQ(screens->curBoxType, M::GamePlayerUI);
  Frames(3);
  EXPECT_GT(tweened, before);
  EXPECT_EQ(Shown(M::GameReborn), 1);
}

TEST_F(RaceController, DeathDuringAPauseScreenIsIgnored) {
  controller->PauseGame();
  // The pause has to be checked before any effect of a death: the count, the offer and the sound
  // all stay untouched.
  controller->Dead();
  Seconds(1.0f);
  EXPECT_EQ(controller->deadCount, 0);
  EXPECT_EQ(Shown(M::GameReborn), 0);
  EXPECT_THAT(AudioManger::Instance()->playedSounds, IsEmpty());
}

TEST_F(RaceController, TheFinishFixesThePlaceBeforeTheOutcomeAndThenShowsTheBanner) {
  // Every network fills at once, so that each finish finds an ad ready.
  engine::LocalAdBehaviours::AddOverride({"all", "load:0"});
  AdsManager* ads = AdsManager::Create();
  engine::World::Instance().StepFrame();
  // A loss first: a fail banner keeps the time of the banner before it.
  for (const bool win : {false, true}) {
    SCOPED_TRACE(win);
    gameData->IsWin = false;
    field.calls.clear();
    // The two passes use different places, 4 for the loss and 2 for the win, so a rank left over
    // from the first pass cannot satisfy the second.
    field.finalRank = win ? 2 : 4;
    // Cleared in each pass, or the placement shown at the loss would also satisfy the check at the
    // win.
    ads->lastShown = {};
    // Level 1 asks for third place or better: the second place is a star, judged at a win only.
    const int stars = gameData->StarCount;
    // Switched on first, so that finding it off below is the work of FinishGame.
    PublicSceneObject::Instance()->SetIsReceiveAndroidBackKeyEvent(true);
    controller->FinishGame(win);
    EXPECT_EQ(ads->lastShown.placement, "ShowAdds");
    EXPECT_FALSE(PublicSceneObject::Instance()->IsReceiveAndroidBackKeyEvent());
    // The place was written while the outcome was still open.
    EXPECT_EQ(gameData->rank(), field.finalRank);
    EXPECT_EQ(gameData->IsWin, win);
    // SetFinalRank has to come first, because the star for the place is judged from it: a win in
    // place 2 meets the limit of 3 and adds one star, while the loss adds none.
    EXPECT_THAT(field.calls, ElementsAre("SetFinalRank", "StopPickups", win ? "PlayerWin" : "PlayerFail"));
    EXPECT_EQ(gameData->StarCount, stars + (win ? 1 : 0));
    EXPECT_FLOAT_EQ(HintInGameControllor::Instance->modelDelayHideTime, win ? 3.0f : 2.0f);
    EXPECT_EQ(screens->curBoxType, M::HintInGame);
    // The cars drive on behind the banner.
    EXPECT_FALSE(gameData->IsPause());
    // The banner is put away by hand, so the next pass has to show it again to make HintInGame the
    // current box.
    HintInGameControllor::Instance->GetGameObject()->SetActive(false);
    screens->HideModule(M::HintInGame);
  }
}

TEST_F(RaceController, AWonRaceGoesBannerStandingsResult) {
  field.cars = {RaceField::Car{{1, 1}, 101, 900.0f, true, RaceTime::FromSeconds(60), true}};
  const float finished = Now();
  controller->FinishGame(true);
  // Three seconds is the time of the win banner. The standings follow for kShowTime, and the whole
  // way to the result takes about 8 seconds.
  Seconds(3.0f);
  EXPECT_EQ(screens->curBoxType, M::GameRank);
  EXPECT_FALSE(gameData->IsPause());
  Seconds(GameRankControler::kShowTime);
  EXPECT_EQ(screens->curBoxType, M::GameEndingScore);
  // The race keeps running behind the banner and the standings, and is paused only when the result
  // appears.
  EXPECT_TRUE(gameData->IsPause());
  EXPECT_NEAR(Now() - finished, 8.0f, 0.2f);
  EXPECT_THAT(controller->finishResults, ElementsAre(true));
}

TEST_F(RaceController, AnEndlessRunSkipsTheStandings) {
  PlayerData::Instance().SetGameMode("WuJin");
  controller->FinishGame(false);
  // Two seconds is the time of the fail banner; the result follows it directly.
  Seconds(2.0f);
  EXPECT_EQ(screens->curBoxType, M::GameEndingScore);
  EXPECT_EQ(Shown(M::GameRank), 0);
}

TEST_F(RaceController, ARestartReloadsTheRaceUnlessTheDoubleCoinOfferWaitsInTheMenu) {
  struct Case {
    const char* mode;
    bool offerDue;
    int levelSelectVisits;
    SceneType scene;
  };
  // The second row is the one that leads to the menu. Each other row changes just one of its three
  // conditions: no offer due, a visit already made to the level selection, or endless mode.
  const Case cases[] = {{"Level", false, 0, SceneType::GameScene},
                        {"Level", true, 0, SceneType::UIScene},
                        {"Level", true, 1, SceneType::GameScene},
                        {"WuJin", true, 0, SceneType::GameScene}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.mode << " " << c.offerDue << " " << c.levelSelectVisits);
    PlayerData::Instance().SetGameMode(c.mode);
    // The gift set and the visit count are static and outlive a pass, so each case sets both anew.
    AutoGiftChecker::dueGifts.clear();
    if (c.offerDue) AutoGiftChecker::dueGifts.insert(AutomaticGiftName::DoubleCoin);
    AutoGiftChecker::iEnterLevelSelectTimes = c.levelSelectVisits;
    // Set to a known value, so that LevelSelect below can only come from the restart, and a direct
    // reload is seen to leave it alone.
    GlobalConst::ShowModuleType = M::MainInterface;
    const int loads = LoadingPage::Instance()->loadSceneCount;
    controller->RestartGame();
    EXPECT_EQ(GlobalConst::SceneName, c.scene);
    EXPECT_EQ(GlobalConst::ShowModuleType, c.scene == SceneType::UIScene ? M::LevelSelect : M::MainInterface);
    EXPECT_EQ(LoadingPage::Instance()->loadSceneCount, loads + 1);
  }
}

}  // namespace
}  // namespace game::testing
