// A race with a gift pack on the road: the pack pauses the race under the
// level gift screen, whose buttons answer it; the headless race presses them
// as a player would, so the race runs on to its end.
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_press.h"
#include "game/props/behaviour_base.h"
#include "game/props/fly_bmob_behaviour.h"
#include "game/raceflow/game_data.h"
#include "game/raceflow/game_ui_manager.h"
#include "game/raceflow/level_gift_controllor.h"
#include "game/scenes/headless_race.h"
#include "tests/support/game_sandbox.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;
using M = UISceneModuleType;

constexpr char kPanel[] = "UIRoot/FirstCanvas/LevelGift";

// Make writes the tables and therefore has to run before a race starts. The first two tests start
// the race, wait for the gift screen and press its button themselves, reading the texts through
// LabelText. The parameterised test leaves the answer to RunHeadlessRace and looks at the result
// of the whole race.
class GiftRace : public ::testing::Test {
 protected:
  // A one-lap level 1 whose road holds a gift pack 80 ahead of the start, in
  // the middle of the road; the level offers its gift free or for sale.
  void Make(bool freeGift) {
    // The copy comes first, so that the tables written below replace those of the sandbox and not
    // the shipped ones.
    sandbox.UseCopyOfShippedAssets();
    sandbox.WriteTable(
        "GameLevelData",
        "Id,Note,Content,UseTime,CircleCount,OpponentList,GameLevelModel,SceneType,RoadModelName,RoadPointID",
        {"1,,1,0,1,201|301,Rank,City,Road1,1"});
    // In the first group the pack stands at 80 along the road and the small coin at 300, so the
    // race meets the pack first.
    sandbox.WriteTable("ItemGroupData", "Id,Note,Content",
                       {"1,,LiBao^0*0*80|CoinSmall^0*0*300", "5000,,CoinBig^0*0*10"});
    // The two open places fill YizeGiftState and FreeYizeGiftState. A free gift gives 0 and 1, a
    // gift for sale 1 and 0, so exactly one of them is on.
    sandbox.WriteTable(
        "LevelData",
        "Id,DropItemRewardIdList,DropItemRewardIdListCount,MissionIdList,MissionNumList,"
        "LevelAward1Star,LevelAward2Star,LevelAward3Star,LevelIcon,AheadDis,LastDis,"
        "YizeGiftState,FreeYizeGiftState,PassGameGiftState",
        {fmt::format("1,1|10|7,50|3|2,2|3|5,3|40|1,1=250,1=400|2=2,1=550|2=4|7=1,LevelIcon1,120,"
                     "220,{},{},0",
                     freeGift ? 0 : 1, freeGift ? 1 : 0)});
  }

  static HeadlessRaceOptions Options(HeadlessGiftAnswer answer) {
    HeadlessRaceOptions options;
    options.level = 1;
    options.hero = 101;
    options.gift = answer;
    options.maxSeconds = 600.0f;
    return options;
  }

  static std::string LabelText(const std::string& name) {
    const engine::GameObject* object = engine::GameObject::Find(std::string(kPanel) + "/" + name);
    const engine::UILabel* label = object ? object->GetComponent<engine::UILabel>() : nullptr;
    return label ? label->Text() : "<none>";
  }

  test_support::GameSandbox sandbox;
};

TEST_F(GiftRace, ThePackOpensTheScreenOverThePausedRaceAndTakingTheGiftFiresTheAttack) {
  Make(true);
  // StartHeadlessRace does not answer the screen, even with Take in the options: the screen is
  // still open after 30 more frames. That leaves the press to the test.
  StartHeadlessRace(Options(HeadlessGiftAnswer::Take));
  GameUIManager& screens = *GameUIManager::Instance;
  // The limit is 60 seconds' worth of frames at the default rate. ASSERT ends the test there,
  // since the checks below mean nothing without the screen.
  ASSERT_TRUE(engine::World::Instance().StepUntil([&] { return screens.curBoxType == M::LevelGift; },
                                                  60 * engine::World::kDefaultTargetFrameRate));
  EXPECT_TRUE(GameData::Instance->IsPause());
  EXPECT_EQ(LabelText("TitleText"), "Gift pack: Free gift");
  EXPECT_FALSE(LabelText("DescText").empty());
  EXPECT_EQ(LabelText("BuyBtn/BuyBtnText"), "Take");
  // The race stands still under the screen.
  engine::World::Instance().StepFrames(30);
  EXPECT_EQ(screens.curBoxType, M::LevelGift);
  // The attack must wait for the button; merely driving into the pack launches nothing.
  EXPECT_TRUE(BehaviourBase::Active<FlyBmobBehaviour>().empty());

  // No frame is stepped between the press and the checks, so the press itself must end the pause,
  // bring back the playing screen and launch the attack.
  ASSERT_TRUE(engine::UIPress::ByPath(std::string(kPanel) + "/BuyBtn"));
  EXPECT_FALSE(GameData::Instance->IsPause());
  EXPECT_EQ(screens.curBoxType, M::GamePlayerUI);
  EXPECT_FALSE(BehaviourBase::Active<FlyBmobBehaviour>().empty());
}

TEST_F(GiftRace, TheGiftForSaleSaysBuyAndIsNotAvailableOnTheDesktop) {
  Make(false);
  StartHeadlessRace(Options(HeadlessGiftAnswer::Take));
  GameUIManager& screens = *GameUIManager::Instance;
  ASSERT_TRUE(engine::World::Instance().StepUntil([&] { return screens.curBoxType == M::LevelGift; },
                                                  60 * engine::World::kDefaultTargetFrameRate));
  EXPECT_EQ(LabelText("TitleText"), "Gift pack: Level gift");
  EXPECT_EQ(LabelText("BuyBtn/BuyBtnText"), "Buy");
  ASSERT_TRUE(engine::UIPress::ByPath(std::string(kPanel) + "/BuyBtn"));
  // Pressing Buy here completes no purchase. The race must still go on, without the attack, or the
  // player would be stuck under the screen.
  EXPECT_EQ(LevelGiftControllor::Instance->lastResult, "not-available");
  EXPECT_FALSE(GameData::Instance->IsPause());
  EXPECT_TRUE(BehaviourBase::Active<FlyBmobBehaviour>().empty());
}

// One offer with one answer. The name becomes part of the test's name, so it must be unique and
// hold only letters and digits.
struct AnswerCase {
  const char* name;
  bool freeGift;
  HeadlessGiftAnswer answer;
  const char* result;
  // A lower bound, because the race may use other items as well.
  int usesFromTheGift;
};

// GiftRace is already a Test, so only the parameter interface is added; TestWithParam would bring
// in a second Test base.
class GiftRaceAnswer : public GiftRace, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(GiftRaceAnswer, TheHeadlessRaceAnswersTheScreenOnceAndRunsToTheEnd) {
  const AnswerCase& c = GetParam();
  Make(c.freeGift);
  const HeadlessRaceResult result = RunHeadlessRace(Options(c.answer));
  // Exactly one entry is expected, so a second answer to the same pack would fail here as well as
  // a wrong one.
  EXPECT_THAT(result.gifts, ElementsAre(c.result)) << "one pack per race";
  EXPECT_NE(result.outcome, "unfinished");
  // A granted gift must show at least one use. For the other cases the bound is 0, which makes no
  // demand.
  EXPECT_GE(result.itemUseCount, c.usesFromTheGift);
}

// Both offers are crossed with both answers. Only the free gift that is taken is granted;
// declining gives the same result whether the gift is free or for sale.
INSTANTIATE_TEST_SUITE_P(
    Answers, GiftRaceAnswer,
    ::testing::Values(AnswerCase{"FreeTaken", true, HeadlessGiftAnswer::Take, "granted", 1},
                      AnswerCase{"FreeDeclined", true, HeadlessGiftAnswer::Decline, "declined", 0},
                      AnswerCase{"ForSaleTaken", false, HeadlessGiftAnswer::Take, "not-available", 0},
                      AnswerCase{"ForSaleDeclined", false, HeadlessGiftAnswer::Decline, "declined", 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::testing
