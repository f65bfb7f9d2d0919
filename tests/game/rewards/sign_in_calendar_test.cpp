#include "game/rewards/sign_in_calendar.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/game/rewards/rewards_test_support.h"

namespace {

using engine::LocalDateTime;
using game::ItemType;
using game::SignInCalendar;
using rewards_test::At;

class SignInDays : public rewards_test::RewardsTest {
 protected:
  // A menu load at now and a sign-in there; the day paid (0: none).
  static int SignInAt(const LocalDateTime& now) { return SignInCalendar(now).SignIn(); }
  static LocalDateTime Hours(const LocalDateTime& from, int hours) { return from.AddSeconds(3600LL * hours); }
};

TEST_F(SignInDays, AFirstStartShowsDaysOneAndTwoAndPaysDayOne) {
  SignInCalendar calendar(At(10, 9));
  EXPECT_FALSE(calendar.IsSignIn);
  EXPECT_EQ(calendar.TodayIndex(), 1);
  EXPECT_EQ(calendar.TomorrowIndex(), 2);
  const int coins = Profile().GetItemNum(ItemType::Coin);
  EXPECT_EQ(calendar.SignIn(), 1);
  EXPECT_EQ(Profile().GetItemNum(ItemType::Coin), coins + SignInCalendar::RewardsOf(1).at(0).amount);
  EXPECT_EQ(Profile().GetSignInTimes(), 1);
  EXPECT_EQ(LocalDateTime::Parse(Profile().GetLastSignInDate()), At(10, 9));
  // The same screen again pays nothing.
  EXPECT_EQ(calendar.SignIn(), 0);
  EXPECT_EQ(Profile().GetItemNum(ItemType::Coin), coins + SignInCalendar::RewardsOf(1).at(0).amount);
}

TEST_F(SignInDays, EightConsecutiveDaysRunOneToSevenAndStartOver) {
  std::vector<int> paid;
  LocalDateTime now = At(1, 8);
  for (int day = 0; day < 8; ++day) {
    paid.push_back(SignInAt(now));
    // Reopened the same day: today's row is the day taken, and nothing more is paid.
    SignInCalendar again(Hours(now, 3));
    EXPECT_TRUE(again.IsSignIn);
    EXPECT_EQ(again.TodayIndex(), paid.back());
    EXPECT_EQ(again.SignIn(), 0);
    now = Hours(now, 25);
  }
  EXPECT_EQ(paid, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 1}));
}

TEST_F(SignInDays, TheGapSinceTheLastSignInDecidesTheDay) {
  struct Case {
    int hours;
    int paid;  // after day 3 was taken
  };
  for (const Case c :
       {Case{23, 0}, Case{24, 4}, Case{30, 4}, Case{47, 4}, Case{48, 1}, Case{50, 1}, Case{24 * 30, 1}}) {
    SCOPED_TRACE(testing::Message() << c.hours << " hours later");
    sandbox.Restart();
    for (int day = 0; day < 3; ++day) SignInAt(Hours(At(1, 8), 24 * day));
    ASSERT_EQ(Profile().GetSignInTimes(), 3);
    EXPECT_EQ(SignInAt(Hours(At(1, 8), 48 + c.hours)), c.paid);
  }
}

TEST_F(SignInDays, TwentyThreeHoursLaterIsTheSameDayEvenAcrossMidnight) {
  SignInAt(At(10, 1));
  SignInCalendar late(At(11, 0));
  EXPECT_TRUE(late.IsSignIn);
  EXPECT_EQ(late.TodayIndex(), 1);
  EXPECT_EQ(late.TomorrowIndex(), 2);
}

TEST_F(SignInDays, AClockMovedBackPaysNothingAndKeepsTheStreak) {
  SignInAt(At(10, 9));
  SignInAt(At(11, 9));
  const int coins = Profile().GetItemNum(ItemType::Coin);
  SignInCalendar back(At(5, 9));
  EXPECT_TRUE(back.IsSignIn);
  EXPECT_EQ(back.SignIn(), 0);
  EXPECT_EQ(Profile().GetItemNum(ItemType::Coin), coins);
  EXPECT_EQ(Profile().GetSignInTimes(), 2);
  // The clock put right again: the next day goes on with day 3.
  EXPECT_EQ(SignInAt(At(12, 10)), 3);
}

TEST_F(SignInDays, AStoredDateThatDoesNotReadOrADayOutsideTheWeekStartsOver) {
  for (const auto& [times, date] : {std::pair{4, std::string("not a date")},
                                    std::pair{12, At(9, 9).ToString()}, std::pair{-1, At(9, 9).ToString()}}) {
    SCOPED_TRACE(date);
    Profile().SetSignInTimes(times);
    Profile().SetLastSignInDate(date);
    SignInCalendar calendar(At(10, 9));
    EXPECT_FALSE(calendar.IsSignIn);
    EXPECT_EQ(calendar.TodayIndex(), 1);
    EXPECT_EQ(calendar.SignIn(), 1);
  }
}

TEST_F(SignInDays, AHeroRewardGrantsTheHeroOrItsSubstituteWhenOneOfItsTypeIsOwned) {
  const auto heroOf = [](const std::vector<game::SignInReward>& rewards) {
    for (const auto& reward : rewards) {
      if (reward.modelId != 0) return reward.modelId;
    }
    return 0;
  };
  const int hero = heroOf(SignInCalendar::RewardsOf(7));
  ASSERT_NE(hero, 0) << "day 7 ships a hero";
  EXPECT_EQ(SignInCalendar::RewardsOf(7).front().countText, "+1");
  const std::string text = SignInCalendar::PayRewards(SignInCalendar::RewardsOf(7));
  EXPECT_NE(text.find("Congratulations："), std::string::npos);
  EXPECT_NE(text.find("x1、"), std::string::npos);
  const auto heroes = Profile().GetModelState().value();
  EXPECT_NE(std::find(heroes.begin(), heroes.end(), hero), heroes.end());
  // Owned now: the same day pays its substitute instead.
  EXPECT_EQ(heroOf(SignInCalendar::RewardsOf(7)), 0);
  const int jewels = Profile().GetItemNum(ItemType::Jewel);
  SignInCalendar::PayRewards(SignInCalendar::RewardsOf(7));
  EXPECT_EQ(Profile().GetItemNum(ItemType::Jewel), jewels + SignInCalendar::RewardsOf(7).front().amount);
}

}  // namespace
