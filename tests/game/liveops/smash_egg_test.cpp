/*
 * Tests the egg-smashing screen and its data, from reading the settings to paying awards and
 * starting afresh the next day. Resource builds the JSON, which a test either hands to
 * SmashEggData::InitFromText or writes as an asset for the screen to load. A smash raises the use
 * counter in the profile, and that counter selects the next wait. Frames plays the hammer
 * animation, Clock moves the waiting time, and the tests call Show after moving the clock to have
 * the state worked out again.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/errors.h"
#include "engine/core/random.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "game/data/reward_data.h"
#include "game/liveops/daily_turns.h"
#include "game/liveops/smash_egg_controllor.h"
#include "game/liveops/smash_egg_data.h"
#include "tests/game/liveops/liveops_fixture.h"

namespace {

using game::SmashEggControllor;
using game::SmashEggData;

// Every setting is wrapped in an object of its own name and numbers are written as strings, so a
// test can pass a word where a number belongs. The awards are inserted without quotes because they
// are already a JSON array.
std::string Resource(const char* intervals, const char* total, const std::string& awards) {
  return std::string(R"({"isOpen":{"isOpen":"True"},"title":{"title":"Eggs"},"Des":{"Des":"Smash one"},)") +
         R"("IntervalTime":{"IntervalTime":")" + intervals + R"("},"TotalTime":{"TotalTime":")" + total +
         R"("},"AwardItem":)" + awards + "}";
}

// Coins at weight 1, jewels at weight 3 and a real gift at weight 100.
const std::string kAwards =
    R"([{"name":"Coins","rewardId":"1","rewardCount":"100","weight":"1","isTrueGift":"False"},)"
    R"({"name":"Jewels","rewardId":"2","rewardCount":"2","weight":"3","isTrueGift":"False"},)"
    R"({"name":"Kart","rewardId":"10","rewardCount":"1","weight":"100","isTrueGift":"True"}])";

class SmashEggTest : public liveops_test::LiveOpsTest {
 protected:
  // The resource is written before the screen is opened, so neither Init nor Show can meet an
  // earlier text.
  SmashEggControllor& Screen(const char* intervals, const char* total) {
    WriteAsset("Data/SmashEggData.json", Resource(intervals, total, kAwards));
    SmashEggControllor& screen = Open<SmashEggControllor>("SmashEgg");
    screen.Show();
    return screen;
  }
  static std::string TimeText(SmashEggControllor& screen) { return screen.timeText.Get()->Text(); }
};

TEST_F(SmashEggTest, RealGiftsAreDroppedAndTheOthersShareTheWeight) {
  SmashEggData::InitFromText(Resource("0", "3", kAwards));
  SmashEggData& data = *SmashEggData::Instance();
  const auto items = data.GetItemList();
  ASSERT_EQ(items.size(), 2u);
  // The gift's weight of 100 is left out of the total: 1 + 3 = 4, which gives 1/4 and 3/4.
  EXPECT_FLOAT_EQ(data.totalWeight, 4.0f);
  EXPECT_EQ(data.GetProbabilityList(), (std::vector<float>{0.25f, 0.75f}));

  engine::Random::Seed(5);
  std::map<int, int> drawn;
  constexpr int kDraws = 20000;
  for (int i = 0; i < kDraws; ++i) ++drawn[game::DrawByProbability(data.GetProbabilityList(), 0)];
  EXPECT_EQ(drawn.size(), 2u) << "the real gift is never drawn";
  EXPECT_NEAR(drawn[0], kDraws * 0.25, kDraws * 0.25 * 0.06);
}

TEST_F(SmashEggTest, SettingsAreReadOneLevelDownAndBadOnesRaiseParseErrors) {
  SmashEggData::InitFromText(Resource("0|300|600", "3", kAwards));
  SmashEggData& data = *SmashEggData::Instance();
  EXPECT_TRUE(data.GetIsOpen());
  EXPECT_EQ(data.GetTitle(), "Eggs");
  EXPECT_EQ(data.GetTotalTime(), 3);
  // Five uses lie past the three entries of 0|300|600, so the last wait, 600, applies.
  Profile().SetUseSmashTime(5);
  EXPECT_EQ(data.GetIntervalTime(), 600);

  // A bad number passes InitFromText and raises when its getter reads it; text that is not valid
  // JSON already raises in InitFromText.
  SmashEggData::InitFromText(Resource("0", "three", kAwards));
  EXPECT_THROW(data.GetTotalTime(), engine::ParseError);
  SmashEggData::InitFromText(R"({"title":"flat"})");
  EXPECT_THROW(data.GetTitle(), engine::ParseError);
  EXPECT_THROW(SmashEggData::InitFromText("[1, 2"), engine::ParseError);
}

TEST_F(SmashEggTest, ThreeSmashesADayWithWaitsBetweenThenComeBackTomorrow) {
  SmashEggControllor& screen = Screen("0|300", "3");
  ASSERT_TRUE(screen.isCanSmash) << "no wait before the first smash";
  EXPECT_EQ(TimeText(screen), SmashEggControllor::kReadyText);
  const int coins = Profile().GetItemNum(game::ItemType::Coin);
  const int jewels = Profile().GetItemNum(game::ItemType::Jewel);
  for (int smash = 1; smash <= 3; ++smash) {
    ASSERT_TRUE(screen.isCanSmash) << "smash " << smash;
    screen.SmashEggOnCick();
    EXPECT_EQ(Profile().GetUseSmashTime(), smash);
    EXPECT_FALSE(screen.isCanSmash);
    screen.SmashEggOnCick();  // greyed: nothing
    EXPECT_EQ(Profile().GetUseSmashTime(), smash);
    // 240 frames of 1/60 s are four seconds, enough for the hammer to finish.
    Frames(4 * 60);
    EXPECT_FALSE(screen.isSmashing);
    // After the first smash the list 0|300 stays on its last entry, so 300 seconds end the wait
    // before every further smash.
    engine::Clock::Advance(300);
    screen.Show();
  }
  // The draw is not seeded, so the mix is unknown. Dividing coins by 100 and jewels by 2 turns
  // both gains into numbers of awards, which must add up to 3.
  const int paid = (Profile().GetItemNum(game::ItemType::Coin) - coins) / 100 +
                   (Profile().GetItemNum(game::ItemType::Jewel) - jewels) / 2;
  EXPECT_EQ(paid, 3) << "one award per smash";
  EXPECT_EQ(TimeText(screen), SmashEggControllor::kExhaustedText);
  // The counter returns to 0 when Show finds a new date, and the first wait of 0 makes the egg
  // ready at once.
  engine::Clock::SetFixed({2026, 3, 10, 8, 0, 0});
  screen.Show();
  EXPECT_TRUE(screen.isCanSmash);
  EXPECT_EQ(Profile().GetUseSmashTime(), 0);
}

TEST_F(SmashEggTest, TheWaitCountsDownAndTheCloseButtonWaitsForTheHammer) {
  SmashEggControllor& screen = Screen("0|125", "5");
  screen.SmashEggOnCick();
  // One use selects the second entry of 0|125. The short frame that follows writes the text
  // without using up a second.
  EXPECT_EQ(screen.leftSecond, 125);
  Frames(1, 0.01);
  EXPECT_EQ(TimeText(screen), "2:05");
  EXPECT_TRUE(screen.isSmashing);
  screen.CloseOnClick();
  EXPECT_TRUE(screen.GetGameObject()->ActiveSelf()) << "closing is ignored while the hammer swings";
  Frames(4 * 60);
  EXPECT_FALSE(screen.isSmashing);
  screen.CloseOnClick();
  Frames(60);
  EXPECT_FALSE(screen.GetGameObject()->ActiveSelf());
}

TEST_F(SmashEggTest, AResourceThatDoesNotReadLeavesTheScreenAsItWas) {
  // The total "many" cannot be read as a number. Show has to absorb that error and leave
  // isCanSmash false, so the click below spends no turn.
  WriteAsset("Data/SmashEggData.json", Resource("0", "many", kAwards));
  SmashEggControllor& screen = Open<SmashEggControllor>("SmashEgg");
  EXPECT_NO_THROW(screen.Show());
  EXPECT_FALSE(screen.isCanSmash);
  screen.SmashEggOnCick();
  EXPECT_EQ(Profile().GetUseSmashTime(), 0);
}

}  // namespace
