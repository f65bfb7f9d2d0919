// The result screen and the star-reward screen over the race screens: what a
// won or lost campaign race and an endless run pay into the profile, the
// stars stored only on a better win, the campaign's advance, the star reveal,
// the endless lucky digits, and the ways out pressed by path.
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_press.h"
#include "engine/ui/ui_sprite.h"
#include "game/data/reward_data.h"
#include "game/guide/ui_guide_controllor.h"
#include "game/platform/platform_setting.h"
#include "game/raceflow/game_ending_score_controllor.h"
#include "game/raceflow/game_passed_gfit_controllor.h"
#include "game/rewards/achievement_check_manager.h"
#include "game/rewards/daily_mission_check_manager.h"
#include "game/sceneflow/loading_page.h"
#include "game/scenes/guide_templates.h"
#include "tests/game/scenes/race_screens_fixture.h"

namespace game::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using M = UISceneModuleType;
using Paid = std::vector<std::pair<ItemType, int>>;

// The result screen sits on the first canvas and the gift screen on the second. Buttons of the
// campaign result lie one node deeper, under LevelMode.
constexpr char kResult[] = "UIRoot/FirstCanvas/GameEndingScore/";
constexpr char kGifts[] = "UIRoot/SecondCanvas/GamePassedGfit/";
// Enough for the slide-in and the reveal of three stars.
constexpr float kRevealTime = 3.0f;

class RaceResult : public RaceScreensTest {
 protected:
  void SetUp() override {
    RaceScreensTest::SetUp();
    // Forty levels alike; level 3 has a pass gift.
    std::vector<std::string> rows;
    // The star columns hold item=amount pairs parted by bars. The third star's 1=550|2=4|7=1 is
    // 550 coins, 4 jewels and one speed-up, the amounts the star test expects. Forty rows also
    // make level 40 the last one, where the campaign cannot advance.
    for (int level = 1; level <= 40; ++level) {
      rows.push_back(
          fmt::format("{},1|10,50|3,2|3|5,3|40|1,1=250,1=400|2=2,1=550|2=4|7=1,LevelIcon,120,220,0,0,{}",
                      level, level == 3 ? 1 : 0));
    }
    WriteTable(
        "LevelData",
        "Id,DropItemRewardIdList,DropItemRewardIdListCount,MissionIdList,MissionNumList,LevelAward1Star,"
        "LevelAward2Star,LevelAward3Star,LevelIcon,AheadDis,LastDis,YizeGiftState,FreeYizeGiftState,"
        "PassGameGiftState",
        rows);
    // Both managers outlive a single test and gather reports, so they are emptied before the
    // screens are built.
    DailyMissionCheckManager::Instance()->ResetForTesting();
    AchievementCheckManager::Instance()->ResetForTesting();
    BuildRace();
    result = GameEndingScoreControllor::Instance;
    gifts = GamePassedGfitControllor::Instance;
    ASSERT_TRUE(result && gifts);
    screens->ShowModule(M::GamePlayerUI);
  }

  // The race on `level` is over: the result screen opens.
  void Finish(int level, bool win, int stars) {
    // The outcome has to be in place before the screen is shown, because opening it pays the
    // rewards and stores the stars. The stars are passed on for a lost race too, which lets a test
    // check that they are ignored.
    PlayerData::Instance().SetSelectedLevel(level);
    gameData->IsWin = win;
    gameData->StarCount = stars;
    screens->ShowModule(M::GameEndingScore);
  }
  std::string Text(const engine::Ref<engine::UILabel>& label) const { return label->Text(); }
  static int Coins() { return PlayerData::Instance().GetItemNum(ItemType::Coin); }
  static int Loads() { return LoadingPage::Instance()->loadSceneCount; }

  GameEndingScoreControllor* result = nullptr;
  GamePassedGfitControllor* gifts = nullptr;
};

TEST_F(RaceResult, StarsAreStoredOnlyOnAWinThatBeatsTheLevelsBest) {
  // What stepping from one star to two pays: the second star's reward alone. Going from none to
  // three pays all three rewards one after another, so coins and jewels appear several times and
  // are not added up.
  const Paid twoStars = {{ItemType::Coin, 400}, {ItemType::Jewel, 2}};
  const Paid allStars = {{ItemType::Coin, 250}, {ItemType::Coin, 400}, {ItemType::Jewel, 2},
                         {ItemType::Coin, 550}, {ItemType::Jewel, 4},  {ItemType::SpeedUp, 1}};
  struct Case {
    int level;
    int before;
    bool win;
    int stars;
    int stored;
    Paid rewards;
  };
  // Level 2 wins with fewer stars than its best and level 6 with just as many. Both keep the
  // stored value and pay nothing, so only a strictly better win counts.
  const Case cases[] = {
      {1, 1, true, 2, 2, twoStars}, {2, 3, true, 1, 3, {}}, {4, 0, false, 2, 0, {}},
      {5, 0, true, 3, 3, allStars}, {6, 2, true, 2, 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    PlayerData::Instance().SetLevelStarState(c.level, c.before);
    gifts->paid.clear();
    Finish(c.level, c.win, c.stars);
    EXPECT_EQ(PlayerData::Instance().GetLevelStarState(c.level), c.stored);
    // No frame has run since the screen opened. The rewards are in the profile before the stars
    // are revealed, and leaving early would not lose them.
    EXPECT_EQ(gifts->paid, c.rewards);
    result->Hide();
  }
}

TEST_F(RaceResult, AWinPaysTheCoinsEggsAndBonusItemsAndAdvancesTheCampaign) {
  struct Case {
    int challenge;
    int level;
    int advancedTo;
  };
  // Winning the current level 5 opens 6, replaying level 3 leaves the campaign at 5, and the last
  // level of the table stays at 40.
  for (const Case c : {Case{5, 5, 6}, Case{5, 3, 5}, Case{40, 40, 40}}) {
    SCOPED_TRACE(c.level);
    PlayerData::Instance().SetCurrentChallengeLevel(c.challenge);
    const int coins = Coins();
    const int eggs = PlayerData::Instance().GetItemNum(ItemType::ColorEgg);
    gameData->SetCurCoin(25);
    gameData->AddCoinPecent = 1.1f;
    gameData->curEggCount = 2;
    gameData->completeMissionIds = {3, 5};
    Finish(c.level, true, 0);
    EXPECT_EQ(PlayerData::Instance().GetCurrentChallengeLevel(), c.advancedTo);
    // 27.5 coins: halves go to the even neighbour.
    EXPECT_EQ(Text(result->textLevelCoinCount), "28");
    int bonusCoins = 0;
    // The bonus may itself hold coins. They are added up here because they reach the profile on
    // top of the 28 from the race.
    for (const auto& [type, amount] : gameData->RewardDic) bonusCoins += type == ItemType::Coin ? amount : 0;
    EXPECT_EQ(Coins(), coins + 28 + bonusCoins);
    // Each bonus slot pictures its own item, coins and stock items as well as fruit.
    size_t slot = 0;
    for (const auto& [type, amount] : gameData->RewardDic) {
      // Entries without an amount take no slot, and bonus items beyond the number of icons are not
      // pictured. The slot moves on only after an icon has been compared, so the pictures are
      // expected to close up without gaps.
      if (amount <= 0 || slot >= result->imageArrPropsIcon.size()) continue;
      EXPECT_EQ(result->imageArrPropsIcon[slot++]->SpriteName(),
                RewardData::Instance().GetIconName(static_cast<int>(type)));
    }
    // Without this check an empty bonus would let the loop above pass without comparing a single
    // icon.
    EXPECT_GT(slot, 0u) << "the race pays bonus items";
    EXPECT_EQ(PlayerData::Instance().GetItemNum(ItemType::ColorEgg), eggs + 2);
    EXPECT_THAT(result->paid, Contains(std::pair{ItemType::ColorEgg, 2}));
    EXPECT_TRUE(PlayerData::Instance().GetLevelMissionState(c.level, 5));
    EXPECT_EQ(Text(result->textNextLevelBtn), "Next level");
    EXPECT_EQ(result->titleSprite->SpriteName(), "text_crosslevel");
    result->Hide();
  }
  EXPECT_THAT(DailyMissionCheckManager::Instance()->reports,
              Contains(DailyMissionCheckManager::Report{DailyMissionType::LevelModel, 1}));
}

TEST_F(RaceResult, ALostRaceGrantsNothingAndCountsAFailure) {
  const int coins = Coins();
  gameData->SetCurCoin(30);
  gameData->curEggCount = 3;
  // The two stars, the coins and the eggs are all set although the race is lost. Each of them
  // would show up below if the screen paid without looking at the win.
  Finish(2, false, 2);
  EXPECT_EQ(Coins(), coins);
  EXPECT_THAT(result->paid, IsEmpty());
  EXPECT_EQ(Text(result->textLevelCoinCount), "0");
  EXPECT_EQ(Text(result->textNextLevelBtn), "Level info");
  EXPECT_EQ(result->titleSprite->SpriteName(), "again_word");
  EXPECT_EQ(PlayerData::Instance().GetEachLevelFailCount(), 1);
  EXPECT_EQ(PlayerData::Instance().GetLevelStarState(2), 0);
  for (const auto& star : result->transArrStarsFront) EXPECT_FALSE(star->ActiveSelf());
  // With no stars to reveal the buttons work at once, without a frame having run.
  EXPECT_TRUE(result->isButtonEnable);
}

TEST_F(RaceResult, TheScoreLineIsTheTimeOrThePlace) {
  struct Case {
    GameLevelModel mode;
    bool win;
    const char* text;
  };
  // The mode alone does not decide the line: a won LimitTime race shows its time, a lost one the
  // place. 73.9 seconds are cut to 73, not rounded.
  const Case cases[] = {{GameLevelModel::LimitTime, true, "73(s)"},
                        {GameLevelModel::Rank, true, "Rank 2"},
                        {GameLevelModel::Weedout, false, "73(s)"},
                        {GameLevelModel::LimitTime, false, "Rank 2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    field.mode = c.mode;
    field.useTime = RaceTime::FromSeconds(73.9);
    gameData->SetRank(2);
    Finish(1, c.win, 0);
    EXPECT_EQ(Text(result->textLevelScoreCount), c.text);
    result->Hide();
  }
}

TEST_F(RaceResult, CoinsAreRoundedHalfToEven) {
  // 27.5 goes up to 28 but 38.5 goes down to 38, as both ties end on the even number. Rounding
  // halves up would give 39 in the second line.
  EXPECT_EQ(GameEndingScoreControllor::PaidCoins(1.1f, 25), 28);
  EXPECT_EQ(GameEndingScoreControllor::PaidCoins(1.1f, 35), 38);
  EXPECT_EQ(GameEndingScoreControllor::PaidCoins(1.0f, 17), 17);
  EXPECT_EQ(GameEndingScoreControllor::PaidCoins(1.1f, 0), 0);
}

TEST_F(RaceResult, AnEndlessRunSetsTheLuckyNumberOfItsLastDigit) {
  struct Case {
    float distance;
    bool on;
    const char* shown;
    bool one, six, eight;
    // Has a default so that only the row ending in 168 needs to name it. That row sets the flag
    // for eight as well, since its last digit is 8.
    bool oneSixEight = false;
  };
  const Case cases[] = {
      {1236.7f, true, "1236 m", false, true, false},   {1238.0f, true, "1238 m", false, false, true},
      {1231.0f, true, "1231 m", true, false, false},   {1230.0f, true, "1230 m", false, false, false},
      {1236.0f, false, "1236 m", false, false, false}, {2168.0f, true, "2168 m", false, false, true, true},
      {2168.0f, false, "2168 m", false, false, false},
  };
  PlayerData::Instance().SetGameMode("WuJin");
  PlatformSetting::RegisterTemplate();
  PlatformSetting& platform =
      *engine::Templates::Instantiate(PlatformSetting::kTemplatePath)->GetComponent<PlatformSetting>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    PlayerData& profile = PlayerData::Instance();
    // The flags are stored in the profile and would carry over from row to row. Without the reset,
    // the rows that expect nothing would see the digit of an earlier run.
    profile.SetLuckyNumbersOneState(false);
    profile.SetLuckyNumbersSixState(false);
    profile.SetLuckyNumbersEightState(false);
    profile.SetLuckyNumbersOneSixEightState(false);
    platform.isOpenLuckyNumbersActivity = c.on;
    RaceField::Car player;
    player.carId = 101;
    player.moveLen = c.distance;
    player.isPlayer = true;
    field.cars = {player};
    gameData->curEggCount = 0;
    // An endless run has no win and no stars, yet its distance is still shown and its digit
    // counted. The fraction is cut first: 1236.7 counts as 1236 and sets the six.
    Finish(0, false, 0);
    EXPECT_EQ(Text(result->textClassDistance), c.shown);
    EXPECT_FALSE(result->goClassColorEgg->ActiveSelf());
    EXPECT_EQ(profile.GetLuckyNumbersOneState(), c.one);
    EXPECT_EQ(profile.GetLuckyNumbersSixState(), c.six);
    EXPECT_EQ(profile.GetLuckyNumbersEightState(), c.eight);
    EXPECT_EQ(profile.GetLuckyNumbersOneSixEightState(), c.oneSixEight);
    result->Hide();
  }
  EXPECT_THAT(DailyMissionCheckManager::Instance()->reports,
              Contains(DailyMissionCheckManager::Report{DailyMissionType::ClassModel, 1}));
}

TEST_F(RaceResult, TheStarsAreRevealedThenTheirRewardsShownAndOnlyThenTheButtonsWork) {
  // A best of one star leaves just the second star's box to open after the reveal. With no stars
  // before, there would be two boxes to go through.
  PlayerData::Instance().SetLevelStarState(2, 1);
  Finish(2, true, 2);
  EXPECT_FALSE(result->isButtonEnable);
  const int loads = Loads();
  // Accepts either way of blocking the button: the press may not arrive at all, or it may arrive
  // and start no load.
  EXPECT_FALSE(engine::UIPress::ByPath(std::string(kResult) + "LevelMode/NextLevelBtn") && Loads() != loads);
  EXPECT_EQ(Loads(), loads);
  Seconds(kRevealTime);
  EXPECT_TRUE(result->transArrStarsFront[0]->ActiveSelf());
  EXPECT_TRUE(result->transArrStarsFront[1]->ActiveSelf());
  EXPECT_FALSE(result->transArrStarsFront[2]->ActiveSelf());
  // One box: the star newly reached.
  ASSERT_EQ(screens->curBoxType, M::GamePassedGfit);
  EXPECT_EQ(Text(gifts->textTitleText), "2 Star reward");
  // The expected text is written as two literals on purpose. A hex escape takes in all hex digits
  // that follow it, so a 2 directly behind it would become part of the escape.
  EXPECT_EQ(Text(gifts->textHint2),
            "400Coin\xE3\x80\x81"
            "2Jewel");
  EXPECT_TRUE(engine::UIPress::ByPath(std::string(kGifts) + "GetBtn"));
  EXPECT_EQ(Text(gifts->textGiftCounts[0]), "+400");
  EXPECT_EQ(Text(gifts->textGiftCounts[1]), "+2");
  // Two rewards fill two places, and the third is switched off.
  EXPECT_FALSE(gifts->tranGifts[2]->ActiveSelf());
  // Nothing is pressed here. The opened box closes by itself after this time and gives the screen
  // back to the result, which only then enables its buttons.
  Seconds(GamePassedGfitControllor::kOpenedBoxTime);
  EXPECT_EQ(screens->curBoxType, M::GameEndingScore);
  EXPECT_TRUE(result->isButtonEnable);
  EXPECT_TRUE(engine::UIPress::ByPath(std::string(kResult) + "LevelMode/NextLevelBtn"));
  EXPECT_EQ(GlobalConst::ShowModuleType, M::LevelInfo);
  EXPECT_EQ(GlobalConst::SceneName, SceneType::UIScene);
  EXPECT_EQ(Loads(), loads + 1);
}

TEST_F(RaceResult, TheFirstWinBeforeTheEndlessUnlockSendsEveryWayOutToTheLockTip) {
  for (const char* button : {"CloseBtn", "RestartBtn", "NextLevelBtn"}) {
    SCOPED_TRACE(button);
    // Each win moves the campaign on to level 8, which would make the next one a replay. Setting
    // it back to 7 makes every round a first win.
    PlayerData::Instance().SetCurrentChallengeLevel(7);
    // Set to another screen first, so that LockTip below can only come from this round's press and
    // not from the one before.
    GlobalConst::ShowModuleType = M::MainInterface;
    Finish(7, true, 0);
    EXPECT_TRUE(result->showLockTip);
    Seconds(kRevealTime);
    ASSERT_TRUE(result->isButtonEnable);
    EXPECT_TRUE(engine::UIPress::ByPath(std::string(kResult) + "LevelMode/" + button));
    EXPECT_EQ(GlobalConst::ShowModuleType, M::LockTip);
    result->Hide();
  }
}

TEST_F(RaceResult, RestartTakesAStrengthOrOffersSome) {
  PlayerData& profile = PlayerData::Instance();
  profile.SetItemNum(ItemType::Strength, 1);
  Finish(1, false, 0);
  const int loads = Loads();
  EXPECT_TRUE(engine::UIPress::ByPath(std::string(kResult) + "LevelMode/RestartBtn"));
  EXPECT_EQ(profile.GetItemNum(ItemType::Strength), 0);
  EXPECT_EQ(GlobalConst::SceneName, SceneType::GameScene);
  EXPECT_EQ(Loads(), loads + 1);
  // Without strength nothing is taken and the strength offer is asked for.
  result->LevelModeRestartOnClick();
  EXPECT_EQ(profile.GetItemNum(ItemType::Strength), 0);
  EXPECT_EQ(Loads(), loads + 1);
  EXPECT_EQ(screens->shownModules.back(), M::GiftPackage);
  // The refused restart leaves a callback behind for the strength offer. Running it with two
  // strengths finishes the restart: one is taken and the scene is loaded once more.
  ASSERT_TRUE(result->onStrengthBought);
  profile.SetItemNum(ItemType::Strength, 2);
  result->onStrengthBought();
  EXPECT_EQ(profile.GetItemNum(ItemType::Strength), 1);
  EXPECT_EQ(Loads(), loads + 2);
}

// The same screens with the tutorial's overlay, as the race scene has it.
class RaceResultGuide : public RaceResult {
 protected:
  void SetUp() override {
    // The templates have to be registered before the base builds the race, since the overlay is
    // made from them during that build.
    RegisterGuideTemplates();
    RaceResult::SetUp();
  }
  // Builds the full path of the button that stands in for the real one at this step. It climbs
  // from the button to the root and puts each parent's name in front: C, then B/C, then A/B/C.
  // UIPress can then press it by path like any other.
  static std::string CopyOf(UIGuideType step) {
    std::string path;
    for (const engine::GameObject* at =
             UIGuideControllor::Instance->steps[static_cast<size_t>(step)].button->GetGameObject();
         at; at = at->Parent()) {
      path = at->Name() + (path.empty() ? "" : "/") + path;
    }
    return path;
  }
};

TEST_F(RaceResultGuide, AfterTheStarRewardTheResultPointsAtNextOnTheFirstLevelAndAtCloseOnTheNextTwo) {
  struct Case {
    int level;
    UIGuideType step;
    // The step's flag is cleared by its tap (the close step's only once the fourth level is reached).
    bool cleared;
    M menuModule;
  };
  using T = UIGuideType;
  PlayerData& profile = PlayerData::Instance();
  for (const Case c : {Case{1, T::GameEndingScoreNextGuide, true, M::LevelInfo},
                       Case{2, T::GameEndingScoreCloseGuide, false, M::MainInterface},
                       Case{3, T::GameEndingScoreCloseGuide, true, M::MainInterface}}) {
    SCOPED_TRACE(c.level);
    // Makes the win a first one on the current level, so the campaign advances. After level 3 it
    // stands at 4, which is why the close step is cleared there but not after level 2.
    profile.SetCurrentChallengeLevel(c.level);
    // The tap changes both globals, so they are put back to what the race scene has before each
    // case.
    GlobalConst::SceneName = SceneType::GameScene;
    GlobalConst::ShowModuleType = M::MainInterface;
    Finish(c.level, true, 1);
    Seconds(kRevealTime);
    // One star on a level without any gives one star box. It has to be opened and run out before
    // the guide appears.
    ASSERT_TRUE(engine::UIPress::ByPath(std::string(kGifts) + "GetBtn"));
    Seconds(GamePassedGfitControllor::kOpenedBoxTime);
    // The third level's pass gift is offered and turned down.
    if (screens->curBoxType == M::GamePassedGfit) {
      // Turning this gift down matters as much as opening the star box, because the guide waits
      // until no gift screen is left in front of the result.
      ASSERT_TRUE(engine::UIPress::ByPath(std::string(kGifts) + "CloseBtn"));
    }
    ASSERT_EQ(screens->curBoxType, M::UIGuide);
    EXPECT_EQ(UIGuideControllor::Instance->guideType, c.step);
    // The copy lies right over the button it stands for.
    const std::string real =
        std::string(kResult) +
        (c.step == T::GameEndingScoreNextGuide ? "LevelMode/NextLevelBtn" : "LevelMode/CloseBtn");
    const engine::Vector3 at = engine::GameObject::Find(real)->GetTransform().Position();
    const engine::Vector3 copy = engine::GameObject::Find(CopyOf(c.step))->GetTransform().Position();
    // The copy has its own place in the overlay's tree, so world positions are compared, with one
    // unit allowed for the conversion.
    EXPECT_NEAR(copy.x, at.x, 1.0f);
    EXPECT_NEAR(copy.y, at.y, 1.0f);
    const int loads = Loads();
    // While the guide is up the overlay holds back the result's other buttons: the press on
    // restart is not taken and nothing is loaded.
    EXPECT_FALSE(engine::UIPress::ByPath(std::string(kResult) + "LevelMode/RestartBtn"));
    EXPECT_EQ(Loads(), loads);

    // Pressing the copy has the effect of the real button, loading the menu with the screen that
    // belongs to next or close.
    ASSERT_TRUE(engine::UIPress::ByPath(CopyOf(c.step)));
    EXPECT_EQ(Loads(), loads + 1);
    EXPECT_EQ(GlobalConst::SceneName, SceneType::UIScene);
    EXPECT_EQ(GlobalConst::ShowModuleType, c.menuModule);
    EXPECT_EQ(profile.GetUIGuideState(c.step), !c.cleared);
    result->Hide();
  }
}

}  // namespace
}  // namespace game::testing
