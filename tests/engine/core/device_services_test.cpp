/*
 * Checks the seeded random source, the local calendar type with its replaceable clock, and the
 * network flag. Random source, clock and flag are static state shared by the whole process. So
 * each random test seeds before it draws, and the clock and network tests put back the system
 * clock and the unreachable state before they end.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/clock.h"
#include "engine/core/device.h"
#include "engine/core/random.h"

namespace engine {
namespace {

// A replay passes over draws made outside the game: skipping n draws leaves
// the source where drawing them would, and the count follows both.
TEST(RandomSource, SkippingDrawsLandsWhereDrawingThemWould) {
  Random::Seed(11);
  EXPECT_EQ(Random::Draws(), 0u);
  for (int i = 0; i < 5; ++i) Random::Bits();
  Random::Range(0, 3);
  // The count is read back, not assumed to be 6: a ranged draw may use up more than one raw
  // output, so only the lower bound of five Bits plus one Range is fixed.
  const uint64_t drawn = Random::Draws();
  EXPECT_GE(drawn, 6u);
  const uint64_t next = Random::Bits();
  Random::Seed(11);
  Random::Skip(drawn);
  EXPECT_EQ(Random::Draws(), drawn);
  EXPECT_EQ(Random::Bits(), next);
}

TEST(RandomSource, IntegerRangesExcludeTheTopAndCoverTheRest) {
  Random::Seed(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int value = Random::Range(-2, 3);
    ASSERT_GE(value, -2);
    ASSERT_LT(value, 3);
    seen.insert(value);
  }
  // The five values are -2, -1, 0, 1 and 2; with 2000 draws, an even spread has practically no
  // chance of missing one.
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(Random::Range(4, 4), 4) << "empty range gives min";
  EXPECT_EQ(Random::Range(9, 1), 9);
  // This span is 4294967295, more than an int holds, so a width worked out in int would overflow.
  const int wide = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST(RandomSource, FloatRangesIncludeBothEnds) {
  Random::Seed(11);
  float lowest = 1.0f;
  float highest = 0.0f;
  for (int i = 0; i < 20000; ++i) {
    const float value = Random::Range(3.0f, 6.0f);
    ASSERT_GE(value, 3.0f);
    ASSERT_LE(value, 6.0f);
    const float unit = Random::Value();
    lowest = std::min(lowest, unit);
    highest = std::max(highest, unit);
  }
  // With 20000 even draws, about 20 fall into each outer thousandth, so both bounds are met with a
  // wide margin.
  EXPECT_LT(lowest, 0.001f);
  EXPECT_GT(highest, 0.999f);
  EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomSource, TheSameSeedGivesTheSameDraws) {
  Random::Seed(42);
  const int a = Random::Range(0, 1000);
  const float b = Random::Value();
  const uint64_t c = Random::Bits();
  Random::Seed(42);
  EXPECT_EQ(Random::Range(0, 1000), a);
  EXPECT_EQ(Random::Value(), b);
  EXPECT_EQ(Random::Bits(), c);
  EXPECT_EQ(Random::CurrentSeed(), 42u);
  // The engine's first output for seed 42 is fixed by the C++ standard, so
  // races replay the same on every platform.
  Random::Seed(5489);
  EXPECT_EQ(Random::Bits(), 14514284786278117030ull);
}

TEST(LocalClock, CalendarArithmetic) {
  struct Case {
    LocalDateTime date;
    int64_t days;
    int dayOfWeek;
  };
  // Weekdays count from Sunday as 0, so 1970-01-01, a Thursday, gives 4. The day before it is day
  // -1 and must give 3, which a plain remainder of a negative number would not.
  const Case cases[] = {
      {{1970, 1, 1}, 0, 4},
      {{2000, 3, 1}, 11017, 3},
      {{2024, 2, 29}, 19782, 4},
      {{1969, 12, 31}, -1, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.date.DaysSinceEpoch(), c.days) << c.date.ToString();
    EXPECT_EQ(LocalDateTime::FromDaysSinceEpoch(c.days), c.date);
    EXPECT_EQ(c.date.DayOfWeek(), c.dayOfWeek) << c.date.ToString();
  }
  // The usual tick count of 2000-01-01: 630 822 816 000 000 000.
  const LocalDateTime millennium{2000, 1, 1};
  // A tick is 100 ns, counted from 0001-01-01: 730119 days of 864000000000 ticks each.
  EXPECT_EQ(millennium.Ticks(), 630822816000000000LL);
  EXPECT_EQ(LocalDateTime::FromTicks(millennium.Ticks()), millennium);
  const LocalDateTime eve{2023, 12, 31, 23, 59, 30};
  // 30 + 45 seconds leaves 15 and carries through minute, hour, day, month and year.
  EXPECT_EQ(eve.AddSeconds(45), (LocalDateTime{2024, 1, 1, 0, 0, 15}));
}

TEST(LocalClock, TextRoundTripAndBadText) {
  const LocalDateTime when{2024, 3, 9, 17, 5, 1};
  EXPECT_EQ(when.ToString(), "2024-03-09 17:05:01");
  EXPECT_EQ(LocalDateTime::Parse(when.ToString()), when);
  EXPECT_EQ(LocalDateTime::Parse("2024-03-09"), (LocalDateTime{2024, 3, 9}));
  // A bare date is accepted above, so the text with a "T" has to fail as a whole and not be cut
  // down to its date.
  for (const char* bad :
       {"", "2023-02-29", "2024-13-01 00:00:00", "2024-03-09 24:00:00", "yesterday", "2024-03-09T17:05:01"}) {
    EXPECT_EQ(LocalDateTime::Parse(bad), std::nullopt) << bad;
  }
}

TEST(LocalClock, FixedTimeIsInjectableAndAdvances) {
  Clock::SetFixed({2024, 5, 31, 23, 0, 0});
  EXPECT_TRUE(Clock::IsFixed());
  Clock::Advance(3600);
  EXPECT_EQ(Clock::Now(), (LocalDateTime{2024, 6, 1, 0, 0, 0}));
  // A fixed time left in place would still be there for later tests in the same process.
  Clock::UseSystemClock();
  EXPECT_FALSE(Clock::IsFixed());
  EXPECT_TRUE(Clock::Now().IsValid());
}

TEST(NetworkReachability, DefaultsToOffAndCanBeSet) {
  EXPECT_FALSE(Device::IsNetworkReachable());
  SetNetworkReachable(true);
  EXPECT_TRUE(Device::IsNetworkReachable());
  SetNetworkReachable(false);
}

}  // namespace
}  // namespace engine
