// The race clock's readings: whole microseconds that add up steps exactly and
// read floats as the decimals they were written as.
#include "game/raceflow/race_time.h"

#include <cstdint>
#include <ostream>

#include <gtest/gtest.h>

namespace game {
// Readable readings in failure messages.
void PrintTo(RaceTime time, std::ostream* out) {
  *out << time.Microseconds() << " us";
}
}  // namespace game

namespace game::testing {
namespace {

TEST(RaceTime, FloatsReadAsTheirDecimalsAndDoublesRoundToTheMicrosecond) {
  struct FloatCase {
    float seconds;
    int64_t microseconds;
  };
  // The floats themselves are 0.0199999996, 60.0999985, 0.100000001, 2.29999995.
  for (const FloatCase c : {FloatCase{0.02f, 20'000}, FloatCase{60.1f, 60'100'000}, FloatCase{0.1f, 100'000},
                            FloatCase{2.3f, 2'300'000}, FloatCase{-1.5f, -1'500'000}, FloatCase{0.0f, 0}}) {
    EXPECT_EQ(RaceTime::FromSeconds(c.seconds).Microseconds(), c.microseconds) << c.seconds;
  }
  struct DoubleCase {
    double seconds;
    int64_t microseconds;
  };
  for (const DoubleCase c : {DoubleCase{61.5, 61'500'000}, DoubleCase{0.0000004, 0}, DoubleCase{0.0000006, 1},
                             DoubleCase{1e-3, 1'000}}) {
    EXPECT_EQ(RaceTime::FromSeconds(c.seconds).Microseconds(), c.microseconds) << c.seconds;
  }
  EXPECT_EQ(RaceTime::FromSeconds(20).Microseconds(), 20'000'000);
}

TEST(RaceTime, StepsAddUpToExactlyTheLimit) {
  struct Case {
    float step;
    int steps;
    double seconds;
  };
  for (const Case c :
       {Case{0.02f, 3000, 60.0}, Case{0.02f, 3775, 75.5}, Case{0.01f, 6001, 60.01}, Case{0.05f, 2, 0.1}}) {
    SCOPED_TRACE(::testing::Message() << c.steps << " steps of " << c.step << " s");
    RaceTime clock;
    for (int i = 0; i < c.steps; ++i) clock += RaceTime::FromSeconds(c.step);
    EXPECT_EQ(clock.Seconds(), c.seconds);
    EXPECT_EQ(clock, RaceTime::FromSeconds(c.seconds));
    EXPECT_GT(clock + RaceTime::FromSeconds(c.step), RaceTime::FromSeconds(c.seconds));
  }
}

}  // namespace
}  // namespace game::testing
