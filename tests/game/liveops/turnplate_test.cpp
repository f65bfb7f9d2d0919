/*
 * Follows the prize wheel from its configuration to the payout, including the daily limit and the
 * waits. Configure has to run before Wheel, which opens the award window and then the wheel
 * itself. StartTurnplate draws the sector, takes the price and counts the turn at once; the frames
 * that follow only turn the wheel until the prize is paid and bIsRolling falls. Closing the award
 * window with GetButtonOnClick then frees the start button for the next spin.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/random.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "game/liveops/turnplate_award_controllor.h"
#include "game/liveops/turnplate_controllor.h"
#include "game/liveops/turnplate_data.h"
#include "tests/game/liveops/liveops_fixture.h"

namespace {

using game::ItemType;
using game::TurnplateControllor;

class TurnplateTest : public liveops_test::LiveOpsTest {
 protected:
  // Both weight lists get the same values, so the result does not depend on which of them the
  // wheel draws from.
  void Configure(const std::string& weights, const char* intervals, const char* total) {
    WriteAsset("Data/TurnplateJsonData.json",
               std::string(R"({"NoMoneyProbability":)") + weights + R"(,"MoneyProbability":)" + weights +
                   R"(,"IntervalTime":")" + intervals + R"(","TotalTime":")" + total + R"("})");
  }
  // The award window is opened first so that it exists by the time a spin pays out.
  TurnplateControllor& Wheel() {
    award_ = &Open<game::TurnplateAwardControllor>("TurnplateAward");
    return Open<TurnplateControllor>("Turnplate");
  }
  static std::string Status(TurnplateControllor& wheel) { return wheel.CurCoinText.Get()->Text(); }

  // Runs frames until the spin has paid out (at most a minute of frames).
  static void SpinToTheEnd(TurnplateControllor& wheel) {
    for (int i = 0; i < 60 * 60 && wheel.bIsRolling; ++i) Frames(1);
    // ASSERT leaves only this helper, so after a failure the calling test still runs on.
    ASSERT_FALSE(wheel.bIsRolling) << "the wheel did not stop";
  }

  // Points at the window opened by Wheel and does not own it; null until Wheel has run.
  game::TurnplateAwardControllor* award_ = nullptr;
};

TEST_F(TurnplateTest, DailyLimitAndWaitingTimesOverAMovedClock) {
  Configure("[1,1,1,1,1,1,1,1]", "60|300", "3");
  TurnplateControllor& wheel = Wheel();
  // The day's first check starts the minute's wait.
  EXPECT_FALSE(wheel.isCanTurnplate);
  EXPECT_EQ(wheel.leftSecond, 60);
  EXPECT_EQ(Profile().GetUseTurnplateTime(), 0);
  // 59 of the 60 seconds leave one, and the wheel becomes ready exactly when the last second has
  // passed.
  engine::Clock::Advance(59);
  wheel.Show();
  EXPECT_FALSE(wheel.isCanTurnplate);
  EXPECT_EQ(wheel.leftSecond, 1);
  engine::Clock::Advance(1);
  wheel.Show();
  EXPECT_TRUE(wheel.isCanTurnplate);
  EXPECT_EQ(Status(wheel), TurnplateControllor::kReadyText);

  for (int spin = 1; spin <= 3; ++spin) {
    ASSERT_TRUE(wheel.isCanTurnplate) << "spin " << spin;
    wheel.StartTurnplate();
    EXPECT_TRUE(wheel.bIsRolling);
    EXPECT_EQ(Profile().GetUseTurnplateTime(), spin);
    if (spin < 3) {
      // The last waiting time repeats.
      EXPECT_EQ(wheel.leftSecond, 300) << "spin " << spin;
    } else {
      // The third start uses up the day's turns, so the status changes while the wheel is still
      // turning.
      EXPECT_EQ(Status(wheel), TurnplateControllor::kExhaustedText);
    }
    SpinToTheEnd(wheel);
    // The prize has to be taken before the next round, because the start button stays disabled
    // until then.
    award_->GetButtonOnClick();
    engine::Clock::Advance(300);
    wheel.Show();
  }
  EXPECT_FALSE(wheel.isCanTurnplate);
  EXPECT_EQ(Status(wheel), TurnplateControllor::kExhaustedText);
  engine::Clock::Advance(6 * 3600);
  wheel.Show();
  EXPECT_EQ(Status(wheel), TurnplateControllor::kExhaustedText) << "still the same day";

  // The next calendar day resets the counter and starts the first wait again.
  engine::Clock::SetFixed({2026, 3, 10, 0, 0, 1});
  wheel.Show();
  EXPECT_EQ(Profile().GetUseTurnplateTime(), 0);
  EXPECT_FALSE(wheel.isCanTurnplate);
  EXPECT_EQ(wheel.leftSecond, 60);
}

TEST_F(TurnplateTest, TheCountdownTicksOnceASecondUntilTheSpinIsReady) {
  Configure("[1,1,1,1,1,1,1,1]", "3", "5");
  TurnplateControllor& wheel = Wheel();
  ASSERT_EQ(wheel.leftSecond, 3);
  Frames(1, 0.01);
  EXPECT_EQ(Status(wheel), "0:03");
  // 0.01 s and 21 steps of 0.1 s make 2.11 s, so two of the three seconds are gone. Ten more steps
  // reach 3.11 s and end the wait.
  Frames(21, 0.1);
  EXPECT_EQ(Status(wheel), "0:01");
  EXPECT_FALSE(wheel.isCanTurnplate);
  Frames(10, 0.1);
  EXPECT_TRUE(wheel.isCanTurnplate);
  EXPECT_EQ(Status(wheel), TurnplateControllor::kReadyText);
}

TEST_F(TurnplateTest, ASpinStopsOnTheDrawnSectorAndPaysItOnce) {
  // Sector 2 alone has a weight, so the draw is certain, and the total of 5 limits the ticket to 1
  // to 5.
  Configure("[0,0,5,0,0,0,0,0]", "0", "5");
  TurnplateControllor& wheel = Wheel();
  ASSERT_TRUE(wheel.isCanTurnplate);
  const game::TurnplateData& sectors = game::TurnplateData::Instance();
  ASSERT_EQ(sectors.GetItemType(2), "FlyBomb") << "the shipped sector 2";
  const int before = Profile().GetItemNum(ItemType::FlyBomb);
  Profile().SetItemNum(ItemType::Score, 100);

  wheel.StartTurnplate();
  EXPECT_EQ(wheel.AwardId, 2);
  EXPECT_GE(wheel.temp_id, 1);
  EXPECT_LE(wheel.temp_id, 5);
  // Entry 11 lies beyond the eight sectors and still holds 5: the running sum is carried on past
  // the last weight.
  EXPECT_EQ(wheel.AwardIdRandomSum[11], 5);
  // The spin is paid without looking at the stock.
  EXPECT_EQ(Profile().GetItemNum(ItemType::Score), 100 - wheel.turnPrice);
  EXPECT_FALSE(wheel.goStartTurnplateBt.Get()->IsEnabled());
  wheel.StartTurnplate();  // a tap while it turns changes nothing
  EXPECT_EQ(Profile().GetUseTurnplateTime(), 1);
  wheel.Back();
  EXPECT_TRUE(wheel.GetGameObject()->ActiveSelf()) << "the back key waits for the prize";

  SpinToTheEnd(wheel);
  // Eight sectors take 45 degrees each, so sector 2 stops at 2 x 45 = 90.
  EXPECT_NEAR(wheel.WheelAngle(), 90.0f, 0.01f);
  EXPECT_EQ(Profile().GetItemNum(ItemType::FlyBomb), before + sectors.GetAwardCount(2));
  EXPECT_EQ(award_->textCount.Get()->Text(), "X" + std::to_string(sectors.GetAwardCount(2)));
  // Two more seconds of frames would reveal a prize that is paid again after the wheel has
  // stopped.
  Frames(120);
  EXPECT_EQ(Profile().GetItemNum(ItemType::FlyBomb), before + sectors.GetAwardCount(2));
  award_->GetButtonOnClick();
  EXPECT_TRUE(wheel.goStartTurnplateBt.Get()->IsEnabled());
}

TEST_F(TurnplateTest, ATapWhileWaitingShowsTheHintAndSpendsNothing) {
  Configure("[1,1,1,1,1,1,1,1]", "60", "5");
  TurnplateControllor& wheel = Wheel();
  // With a large stock, the wait of 60 seconds is what stands in the way of the spin.
  Profile().SetItemNum(ItemType::Score, 50000);
  wheel.StartTurnplateBtOnClick();
  EXPECT_FALSE(wheel.bIsRolling);
  EXPECT_TRUE(wheel.CoinLessHint.Get()->ActiveSelf());
  EXPECT_EQ(Profile().GetItemNum(ItemType::Score), 50000);
  EXPECT_EQ(Profile().GetUseTurnplateTime(), 0);
  // 70 frames are about 1.17 s, just past the second for which the hint stays.
  Frames(70);
  EXPECT_FALSE(wheel.CoinLessHint.Get()->ActiveSelf()) << "hidden a second after it appeared";
}

TEST_F(TurnplateTest, PhoneCreditPrizesAddToTheCreditAndHideTheCount) {
  Configure("[0,0,0,9,0,0,0,0]", "0", "5");
  TurnplateControllor& wheel = Wheel();
  const game::TurnplateData& sectors = game::TurnplateData::Instance();
  ASSERT_TRUE(sectors.IsHuaFei(3)) << "the shipped sector 3";
  wheel.StartTurnplate();
  SpinToTheEnd(wheel);
  // The amount is compared directly, without a value taken before the spin, which relies on the
  // fresh profile starting with no credit.
  EXPECT_FLOAT_EQ(Profile().GetHuaFeiAmount(), static_cast<float>(sectors.GetAwardCount(3)));
  EXPECT_FALSE(award_->textCount.Get()->GetGameObject()->ActiveSelf());
}

TEST_F(TurnplateTest, TheSameSeedGivesTheSamePrizes) {
  Configure("[3,1,4,1,5,9,2,6]", "0", "50");
  TurnplateControllor& wheel = Wheel();
  // GetProbability makes the draw without a spin, so twenty draws need no frames and use no turns.
  // Sector numbers have one digit, so the joined string keeps the draws apart.
  const auto draws = [&wheel] {
    engine::Random::Seed(2026);
    std::string drawn;
    for (int i = 0; i < 20; ++i) {
      wheel.GetProbability();
      drawn += std::to_string(wheel.AwardId);
    }
    return drawn;
  };
  EXPECT_EQ(draws(), draws());
}

}  // namespace
