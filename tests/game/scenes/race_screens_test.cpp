// The race screens: their creation one per frame, the module stack with its
// input layers and the back key, the start countdown, the finish banner and
// the standings with their row order and texts.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "game/data/model_data.h"
#include "game/frontend/event_layer.h"
#include "game/raceflow/game_ending_score_controllor.h"
#include "game/raceflow/game_player_ui_controllor.h"
#include "game/raceflow/game_rank_controler.h"
#include "game/raceflow/game_rank_item.h"
#include "game/raceflow/game_reborn_controllor.h"
#include "game/raceflow/game_skill_control.h"
#include "game/raceflow/hint_in_game_controllor.h"
#include "game/raceflow/race_time_text.h"
#include "tests/game/scenes/race_screens_fixture.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;
using M = UISceneModuleType;

// Timing checks below give their tolerance in frames, because the tests see a change only once the
// frame that made it is over.
constexpr float kFrame = 1.0f / engine::World::kDefaultTargetFrameRate;

TEST(RaceTimeText, ReadsMinutesSecondsAndTruncatedHundredths) {
  // Digits are cut, not rounded: 59.999 must stay 0:59:99 and not turn into 1:00:00. Plain
  // truncation is not enough either, since 0.0599999986 times 100 is just under 6 and would read
  // 05.
  const std::pair<float, const char*> cases[] = {
      {75.5f, "1:15:50"},
      {9.25f, "0:09:25"},
      {0.0f, "0:00:00"},
      {59.999f, "0:59:99"},
      {600.5f, "10:00:50"},
      // Floats a little below their hundredths: 0.0599999986, 0.289999992, 2.29999995.
      {0.06f, "0:00:06"},
      {0.29f, "0:00:29"},
      {2.3f, "0:02:30"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(RaceTimeText(seconds), text) << seconds;
}

class RaceScreens : public RaceScreensTest {
 protected:
  // Also false for a screen that has not been created, so a test that means "built but hidden" has
  // to check BoxOf first.
  bool Active(M module) const {
    const UIBoxBase* box = screens->BoxOf(module);
    return box && box->GetGameObject()->ActiveSelf();
  }
};

TEST_F(RaceScreens, TheHudAndTheCountdownAreReadyFirstAndTheOthersFollowOnePerFrame) {
  BuildScreens();
  screens->Init();
  // Two frames bring the HUD but not yet the countdown. The ready flag may rise only with the
  // third, since the loading wait goes by it and the race needs both screens.
  Frames(2);
  EXPECT_FALSE(GlobalConst::IsUIReady);
  EXPECT_NE(screens->BoxOf(M::GamePlayerUI), nullptr);
  Frames(1);
  EXPECT_TRUE(GlobalConst::IsUIReady);
  EXPECT_NE(screens->BoxOf(M::GameSkill), nullptr);
  EXPECT_EQ(screens->BoxOf(M::HintInGame), nullptr);
  // The banner is the 6th row; the dialog panel and the tutorial before it
  // have no registered panel and leave their frames empty.
  Frames(3);
  EXPECT_NE(screens->BoxOf(M::HintInGame), nullptr);
  // Six frames have run by now. The standings still being absent shows that the banner's frame
  // built no further screen.
  EXPECT_EQ(screens->BoxOf(M::GameRank), nullptr);
  Frames(20);
  for (const M built : {M::GameResume, M::GamePause, M::GameRank, M::GameReborn, M::GameEndingScore}) {
    // Without this assertion a missing screen would pass the next check, because Active returns
    // false for it.
    ASSERT_NE(screens->BoxOf(built), nullptr);
    EXPECT_FALSE(Active(built));
  }
  EXPECT_EQ(screens->BoxOf(M::Shop), nullptr);
  // Nothing was shown explicitly here, so the creation sequence itself has to leave the HUD
  // current, however many screens it builds after it.
  EXPECT_EQ(screens->curBoxType, M::GamePlayerUI);
}

// The stack is a chain: each box keeps in preBoxType the module that was current when it opened,
// and hiding it makes that module current again. The touch mask has to follow curBoxType on the
// way down as well as on the way up.
TEST_F(RaceScreens, EachScreenOnTopChoosesTheInputLayerAndHidingGivesTheOneBelowBack) {
  BuildRace();
  const auto mask = [&] { return uiCamera->EventMask(); };
  screens->ShowModule(M::GamePlayerUI);
  EXPECT_EQ(mask(), EventLayerMask(EventLayer::UI));

  screens->ShowModule(M::GameRank);
  EXPECT_EQ(screens->curBoxType, M::GameRank);
  EXPECT_EQ(screens->BoxOf(M::GameRank)->preBoxType, M::GamePlayerUI);
  EXPECT_EQ(mask(), EventLayerMask(EventLayer::FirstDialog));

  screens->ShowModule(M::GameReborn);
  EXPECT_EQ(screens->BoxOf(M::GameReborn)->preBoxType, M::GameRank);
  // Closed through the screen's own Hide this time, which must step back along the chain just as
  // HideModule does further down.
  GameRebornControllor::Instance->Hide();
  EXPECT_EQ(screens->curBoxType, M::GameRank);
  EXPECT_EQ(mask(), EventLayerMask(EventLayer::FirstDialog));

  // The property bar and a screen without a panel leave the stack alone.
  screens->ShowModule(M::PropertyDisplay);
  engine::LogCapture log;
  screens->ShowModule(M::Shop);
  EXPECT_TRUE(log.Contains("\"Shop\" does not exist yet"));
  EXPECT_EQ(screens->curBoxType, M::GameRank);

  screens->HideModule(M::GameRank);
  EXPECT_EQ(screens->curBoxType, M::GamePlayerUI);
  EXPECT_EQ(mask(), EventLayerMask(EventLayer::UI));

  // A module without a race screen becomes current but shows nothing, and
  // hiding it keeps it current.
  screens->ShowModule(M::HintInGame);
  // An empty mask: while the banner is up, no layer receives touches.
  EXPECT_EQ(mask(), 0);
  screens->HideModule(M::HintInGame);
  screens->ShowModule(M::LevelSelect);
  EXPECT_EQ(screens->curBoxType, M::LevelSelect);
  screens->HideModule(M::LevelSelect);
  EXPECT_EQ(screens->curBoxType, M::LevelSelect);
}

TEST_F(RaceScreens, TheBackKeyReachesTheScreenOnTopOnly) {
  BuildRace();
  const auto backKey = [] {
    for (const auto& handler : PublicSceneObject::Instance()->AndroidBackKeyEvent) handler();
  };
  // A single handler takes the key for all the screens, so one press cannot be acted on twice.
  ASSERT_EQ(PublicSceneObject::Instance()->AndroidBackKeyEvent.size(), 1u);
  screens->ShowModule(M::GamePlayerUI);
  screens->ShowModule(M::GameReborn);
  backKey();
  // Giving up the revive offer leads to the result screen.
  EXPECT_FALSE(Active(M::GameReborn));
  // Hide alone would lead back to the HUD below. The back key counts as declining the offer and
  // ends on the result screen instead.
  EXPECT_EQ(screens->curBoxType, M::GameEndingScore);
  EXPECT_TRUE(Active(M::GameEndingScore));
  // The lost race's result follows.
  EXPECT_THAT(AudioManger::Instance()->playedSounds, ElementsAre(SoundName::CloseBtClick, SoundName::Lose));
}

TEST_F(RaceScreens, TheCountdownShowsThreeTwoOneGoAndThenStartsTheRace) {
  BuildRace();
  screens->ShowModule(M::GamePlayerUI);
  // Drops the sounds played during the setup, so that the list checked at the end starts with the
  // countdown.
  AudioManger::Instance()->ResetForTesting();
  const engine::UISprite& sprite = *GameSkillControl::Instance->CountDownSprite;
  const float opened = Now();
  screens->ShowModule(M::GameSkill);
  // Opening the screen already sets the first image, so it is entered by hand at time 0; the loop
  // records only changes.
  std::vector<std::pair<std::string, float>> images = {{sprite.SpriteName(), 0.0f}};
  float started = -1.0f;
  // The limit keeps a countdown that never ends from hanging the test; started then stays at -1
  // and fails its check below.
  for (int frame = 0; frame < 150 && started < 0.0f; ++frame) {
    EXPECT_TRUE(gameData->IsPause());
    Frames(1);
    if (sprite.SpriteName() != images.back().first) images.emplace_back(sprite.SpriteName(), Now() - opened);
    if (!gameData->IsPause()) started = Now() - opened;
  }
  // Must stop the test on a wrong count, because the loop below indexes the four expected names by
  // the images' positions.
  ASSERT_EQ(images.size(), 4u);
  const char* expected[] = {"Countdown_3", "Countdown_2", "Countdown_1", "Countdown_go"};
  for (size_t i = 0; i < images.size(); ++i) {
    EXPECT_EQ(images[i].first, expected[i]);
    // The images are due at 0, 0.85, 1.7 and 2.55 s. Each step can overrun by up to a frame and
    // the next one starts from there, so the tolerance grows by one frame per image.
    EXPECT_NEAR(images[i].second, 0.85f * static_cast<float>(i), (static_cast<float>(i) + 0.5f) * kFrame);
  }
  // Four steps of 0.85 s make 3.4 s, and the tolerance is the same formula with i = 4.
  EXPECT_NEAR(started, 3.4f, 4.5f * kFrame);
  EXPECT_THAT(AudioManger::Instance()->playedSounds,
              ElementsAre(SoundName::StartGo, SoundName::CountDown, SoundName::CountDown,
                          SoundName::CountDown, SoundName::CountDown));
  EXPECT_FALSE(Active(M::GameSkill));
  EXPECT_EQ(screens->curBoxType, M::GamePlayerUI);
  EXPECT_EQ(uiCamera->EventMask(), EventLayerMask(EventLayer::UI));
}

TEST_F(RaceScreens, AWinBannerStaysThreeSecondsAndAFailBannerTwo) {
  BuildRace();
  struct Case {
    HintInGameControllor::HintType type;
    float shown;
  };
  // The fail banner first: it keeps the time of the banner before it, 2 s in a fresh race.
  for (const Case c :
       {Case{HintInGameControllor::HintType::Fail, 2.0f}, Case{HintInGameControllor::HintType::Win, 3.0f}}) {
    SCOPED_TRACE(c.shown);
    screens->ShowModule(M::GamePlayerUI);
    AudioManger::Instance()->ResetForTesting();
    HintInGameControllor& banner = *HintInGameControllor::Instance;
    int afterBanner = 0;
    float hiddenAt = -1.0f;
    // Type and callback are handed over before the banner is shown. The callback notes its own
    // time, as the test looks again only much later.
    banner.InitData(c.type, [&] {
      ++afterBanner;
      hiddenAt = Now();
    });
    const float opened = Now();
    screens->ShowModule(M::HintInGame);
    EXPECT_EQ(uiCamera->EventMask(), 0);
    // One second is inside both display times, so either banner is still up for the next checks.
    Seconds(1.0f);
    const bool win = c.type == HintInGameControllor::HintType::Win;
    EXPECT_EQ(banner.psLihua->IsPlaying(), win);
    EXPECT_TRUE(win || banner.failGO->ActiveSelf());
    // Together with the second above this ends one second after the banner should have gone, which
    // leaves time for a wrong second callback to show up in the count.
    Seconds(c.shown);
    EXPECT_EQ(afterBanner, 1);
    EXPECT_NEAR(hiddenAt - opened, c.shown, 1.5f * kFrame);
    EXPECT_EQ(screens->curBoxType, M::GamePlayerUI);
    if (win) {
      EXPECT_THAT(AudioManger::Instance()->playedSounds,
                  ElementsAre(SoundName::WinCheer, SoundName::CompleteLevel));
    } else {
      EXPECT_EQ(banner.failGO->GetTransform().LocalScale().x, 1.0f);
    }
  }
}

// ---- standings

RaceField::Car MakeCar(int carId, float moveLen, bool isFinish, float runningTime, bool isPlayer = false) {
  RaceField::Car car;
  car.id = engine::ObjectId{static_cast<uint32_t>(carId), 1};
  car.carId = carId;
  car.moveLen = moveLen;
  car.isFinish = isFinish;
  // The tests use seconds that a float holds exactly, such as 70.25 or 75.5, so the standings can
  // be compared without a tolerance.
  car.runningTime = RaceTime::FromSeconds(runningTime);
  car.isPlayer = isPlayer;
  return car;
}

std::vector<int> Ids(const std::vector<RaceField::Car>& cars) {
  std::vector<int> ids;
  for (const auto& car : cars) ids.push_back(car.carId);
  return ids;
}

TEST(RaceStandings, OrderByTimeOrInAnEliminationByDistanceWithThePlayersTime) {
  // Last first, as the car manager sorts them.
  const std::vector<RaceField::Car> field = {MakeCar(501, 100, false, 80), MakeCar(101, 250, true, 55, true),
                                             MakeCar(301, 250, false, 80), MakeCar(201, 300, true, 50),
                                             MakeCar(401, 400, true, 52)};
  // Unfinished cars share the running clock; they stay in distance order.
  const auto byTime = GameRankControler::Standings(GameLevelModel::Rank, field, RaceTime::FromSeconds(80));
  // Car 401 drove farther than 201 but ranks below it, with 52 s against 50 s. Cars 301 and 501
  // tie at 80 s, and the tie is settled by reversing the input order, which puts 250 before 100.
  EXPECT_THAT(Ids(byTime), ElementsAre(201, 401, 101, 301, 501));

  const auto weedout =
      GameRankControler::Standings(GameLevelModel::Weedout, field, RaceTime::FromSeconds(42));
  // Distance alone counts here: 400, 300, 250, 250, 100. Cars 301 and 101 are level and again come
  // out in reverse input order.
  EXPECT_THAT(Ids(weedout), ElementsAre(401, 201, 301, 101, 501));
  for (const auto& car : weedout) {
    // The mark is worked out anew from the player's 250: car 301 came in unfinished and leaves
    // finished.
    SCOPED_TRACE(car.carId);
    // Level with the player counts as not behind.
    EXPECT_EQ(car.isFinish, car.moveLen >= 250.0f);
    if (car.isFinish) {
      // The time passed in replaces the car's own, so 201 shows 42 s and not its 50 s.
      EXPECT_EQ(car.runningTime.Seconds(), 42.0);
    }
  }
  // Car 501 is behind the player and keeps the time it came with.
  EXPECT_EQ(weedout.back().runningTime.Seconds(), 80.0);
}

class RaceStandingsScreen : public RaceScreens {
 protected:
  struct Row {
    std::string rank, name, text;
    bool timeShown, highlighted;
  };
  // Reads what a player would see: inactive rows are skipped, so an index is a visible place, and
  // the text comes from whichever of the two labels is switched on.
  std::vector<Row> Rows() const {
    std::vector<Row> rows;
    for (const auto& ref : GameRankControler::Instance->itemList) {
      const GameRankItem& item = *ref;
      if (!item.GetGameObject()->ActiveSelf()) continue;
      const bool timeShown = item.timeText->GetGameObject()->ActiveSelf();
      rows.push_back({item.rankIndexText->Text(), item.nameText->Text(),
                      timeShown ? item.timeText->Text() : item.unFinishText->Text(), timeShown,
                      item.particleGO->ActiveSelf()});
    }
    return rows;
  }
};

TEST_F(RaceStandingsScreen, RowsShowPlaceNameAndTimeAndOnlyAsManyAsThereAreCars) {
  BuildRace();
  field.cars = {MakeCar(301, 900, false, 90.0f), MakeCar(101, 1000, true, 75.5f, true),
                MakeCar(201, 1000, true, 70.25f)};
  field.useTime = RaceTime::FromSeconds(90);
  screens->ShowModule(M::GamePlayerUI);
  screens->ShowModule(M::GameRank);
  // No frame has run since the standings were opened, so showing them has to fill the rows at
  // once.
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].rank, "1");
  EXPECT_EQ(rows[0].text, "1:10:25");
  EXPECT_EQ(rows[1].text, "1:15:50");
  EXPECT_TRUE(rows[1].highlighted);
  EXPECT_FALSE(rows[0].highlighted);
  EXPECT_EQ(rows[2].text, "Un Finish");
  EXPECT_FALSE(rows[2].timeShown);
  EXPECT_EQ(rows[2].name, ModelData::Instance().GetName(301));
  // Outside an elimination the finish marks stay as the race set them, and nothing is written
  // back.
  EXPECT_TRUE(field.results.empty());
  // The HUD makes way for the standings.
  EXPECT_FALSE(GamePlayerUIControllor::Instance->GetGameObject()->ActiveSelf());
}

TEST_F(RaceStandingsScreen, AnEliminationLabelsTheCarsBehindThePlayerFinishedAndWritesTheMarksBack) {
  BuildRace();
  field.mode = GameLevelModel::Weedout;
  field.useTime = RaceTime::FromSeconds(61.5);
  // The cars' own times are all zero, so the 1:01:50 in the rows can only come from the 61.5 s
  // race clock.
  field.cars = {MakeCar(501, 300, false, 0.0f), MakeCar(101, 700, true, 0.0f, true),
                MakeCar(201, 900, true, 0.0f)};
  screens->ShowModule(M::GameRank);
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].text, "1:01:50");
  EXPECT_EQ(rows[1].text, "1:01:50");
  EXPECT_EQ(rows[2].text, "Finished");
  ASSERT_EQ(field.results.size(), 3u);
  // The results follow the standings, not the field: index 2 is car 501, at 300 against the
  // player's 700, although it was entered first.
  EXPECT_FALSE(field.results[2].isFinish);
}

TEST_F(RaceStandingsScreen, AfterFiveSecondsTheResultScreenOpensAndTheRaceWorldGoes) {
  BuildRace();
  engine::GameObject* cars = engine::GameObject::Create("Car");
  field.cars = {MakeCar(101, 1000, true, 60.0f, true)};
  // The race has to be running, or the pause expected after the standings would prove nothing.
  gameData->SetIsPause(false);
  screens->ShowModule(M::GamePlayerUI);
  screens->ShowModule(M::GameRank);
  // Stops 0.1 s before the standings end; the next wait crosses that point by another 0.1 s.
  Seconds(GameRankControler::kShowTime - 0.1f);
  EXPECT_TRUE(Active(M::GameRank));
  EXPECT_FALSE(gameData->IsPause());
  Seconds(0.2f);
  EXPECT_FALSE(Active(M::GameRank));
  EXPECT_EQ(screens->curBoxType, M::GameEndingScore);
  EXPECT_TRUE(gameData->IsPause());
  // The cars go only after a further delay, so shortly after the result has opened they are still
  // there.
  EXPECT_TRUE(cars->ActiveSelf());
  Seconds(GameController::kHide3DObjectDelay);
  EXPECT_FALSE(cars->ActiveSelf());
  // This is the Manager object, which also carries the controller; it is switched off together
  // with the cars.
  EXPECT_FALSE(gameData->GetGameObject()->ActiveInHierarchy());
}

TEST_F(RaceStandingsScreen, TheBackKeyClosesThemAtOnce) {
  BuildRace();
  field.cars = {MakeCar(101, 1000, true, 60.0f, true)};
  screens->ShowModule(M::GameRank);
  AudioManger::Instance()->ResetForTesting();
  screens->AndroidBackOnClick();
  EXPECT_EQ(screens->curBoxType, M::GameEndingScore);
  // The result of a race that was not won follows.
  EXPECT_THAT(AudioManger::Instance()->playedSounds, ElementsAre(SoundName::ButtonClick, SoundName::Lose));
  // The timer of the closed standings opens nothing more.
  Seconds(GameRankControler::kShowTime);
  // Opening the result twice would leave curBoxType unchanged, so the log of shown modules is
  // counted instead.
  EXPECT_EQ(std::count(screens->shownModules.begin(), screens->shownModules.end(), M::GameEndingScore), 1);
}

}  // namespace
}  // namespace game::testing
