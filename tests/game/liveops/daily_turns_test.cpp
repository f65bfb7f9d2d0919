/*
 * Checks the rules behind a daily allowance of turns: weighted and probability draws, the wait
 * that belongs to each turn, the change of day and the time texts. The counting tests seed
 * engine::Random inside an EngineSandbox, so their totals are the same on every run and the
 * tolerances cannot fail by chance. The later tests pass dates, lists and seconds in as arguments
 * and need neither sandbox nor seed.
 */
#include "game/liveops/daily_turns.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/random.h"
#include "tests/support/engine_sandbox.h"

namespace {

using engine::LocalDateTime;

TEST(DrawByWeight, FollowsTheWeightsOverManySeededDraws) {
  test_support::EngineSandbox sandbox;
  engine::Random::Seed(7);
  // The weights add up to 100, so tickets run from 1 to 100 and a weight reads as a percentage.
  const std::vector<int> weights = {30, 10, 0, 15, 5, 40, 0, 0};
  constexpr int kDraws = 40000;
  std::vector<int> counts(weights.size(), 0);
  for (int i = 0; i < kDraws; ++i) {
    const game::WeightedDraw draw = game::DrawByWeight(weights);
    ASSERT_GE(draw.index, 0);
    ASSERT_GE(draw.ticket, 1);
    ASSERT_LE(draw.ticket, 100);
    ++counts[static_cast<size_t>(draw.index)];
  }
  for (size_t k = 0; k < weights.size(); ++k) {
    const double expected = kDraws * weights[k] / 100.0;
    if (weights[k] == 0) {
      EXPECT_EQ(counts[k], 0) << "sector " << k;
    } else {
      // The margin is 6 percent plus 30 draws: weight 5 expects 2000 and may be off by 150, weight
      // 40 expects 16000 and may be off by 990.
      EXPECT_NEAR(counts[k], expected, expected * 0.06 + 30) << "sector " << k;
    }
  }
}

TEST(DrawByWeight, RunningSumsTicketAndTheEdges) {
  test_support::EngineSandbox sandbox;
  const game::WeightedDraw one = game::DrawByWeight({0, 0, 5, 0, 0, 0, 0, 0});
  EXPECT_EQ(one.index, 2);
  // An entry is the sum of the weights up to and including its own sector. Tickets 1 to 5 are
  // first reached at index 2; sectors 3 to 7 repeat the 5 and must not win.
  EXPECT_EQ(one.runningSums, (std::vector<int>{0, 0, 5, 5, 5, 5, 5, 5}));
  for (int i = 0; i < 200; ++i) EXPECT_EQ(game::DrawByWeight({0, 0, 5, 0, 0, 0, 0, 0}).index, 2);

  // Without a positive weight there is nothing to draw, so a caller has to test for index -1
  // before using it.
  const game::WeightedDraw none = game::DrawByWeight({0, 0, 0});
  EXPECT_EQ(none.index, -1);
  EXPECT_EQ(none.ticket, 0);
  // A negative weight counts as none.
  for (int i = 0; i < 200; ++i) EXPECT_EQ(game::DrawByWeight({-5, 3}).index, 1);
}

TEST(DrawByWeight, TheSameSeedDrawsTheSameSectors) {
  test_support::EngineSandbox sandbox;
  // Seeding inside the lambda starts both runs from the same state; seeding once outside would let
  // the second run carry on the first one's sequence.
  const auto run = [] {
    engine::Random::Seed(99);
    std::vector<int> drawn;
    for (int i = 0; i < 50; ++i) drawn.push_back(game::DrawByWeight({1, 2, 3, 4, 5, 6, 7, 8}).index);
    return drawn;
  };
  EXPECT_EQ(run(), run());
}

TEST(DrawByProbability, FollowsTheProbabilitiesAndNeverDrawsAZeroChance) {
  test_support::EngineSandbox sandbox;
  engine::Random::Seed(11);
  constexpr int kDraws = 40000;
  std::map<int, int> counts;
  // The second argument is the index returned when no probability is reached. As -7 is no real
  // index, counting it shows whether the fallback was ever taken.
  for (int i = 0; i < kDraws; ++i) ++counts[game::DrawByProbability({0.0f, 0.25f, 0.75f}, -7)];
  EXPECT_EQ(counts.count(0), 0u);
  EXPECT_EQ(counts.count(-7), 0u);
  EXPECT_NEAR(counts[1], kDraws * 0.25, kDraws * 0.25 * 0.06);
  EXPECT_NEAR(counts[2], kDraws * 0.75, kDraws * 0.75 * 0.06);
  // Nothing reaches r: the previous index stays.
  EXPECT_EQ(game::DrawByProbability({}, 3), 3);
}

TEST(IntervalAt, IndexesByTurnsUsedAndRepeatsTheLast) {
  struct Case {
    const char* list;
    int used;
    int expected;
  };
  // The number of turns used is the position in the list: with 0|300|600, one turn used gives 300,
  // and five turns lie past the end, so 600 stays.
  const Case cases[] = {
      {"0|300|600", 0, 0},   {"0|300|600", 1, 300}, {"0|300|600", 2, 600},
      {"0|300|600", 5, 600}, {"60|300", 3, 300},    {"45", 9, 45},
  };
  for (const Case& c : cases)
    EXPECT_EQ(game::IntervalAt(c.list, c.used), c.expected) << c.list << " " << c.used;
  EXPECT_THROW(game::IntervalAt("", 0), engine::ParseError);
  // Entry 0 is readable here, but the whole list is parsed, so a bad later entry still raises.
  EXPECT_THROW(game::IntervalAt("10|x", 0), engine::ParseError);
}

TEST(IsNewDay, EmptyUnreadableAndEarlierDatesStartANewDay) {
  const LocalDateTime jan1{2027, 1, 1, 0, 0, 5};
  const LocalDateTime noon{2026, 12, 31, 12, 0, 0};
  EXPECT_TRUE(game::IsNewDay("", noon));
  EXPECT_TRUE(game::IsNewDay("yesterday-ish", noon));
  EXPECT_FALSE(game::IsNewDay("2026-12-31 00:00:01", noon));
  // This mark is later than now, yet the calendar date is the same: the date decides, not the
  // elapsed time.
  EXPECT_FALSE(game::IsNewDay("2026-12-31 23:59:59", noon));
  EXPECT_TRUE(game::IsNewDay("2026-12-30 23:59:59", noon));
  // The last turn on 31 December: the first check on 1 January is a new day.
  EXPECT_TRUE(game::IsNewDay("2026-12-31 23:59:59", jan1));
}

TEST(SecondsToTimeStr, MinutesAndTwoDigitSeconds) {
  EXPECT_EQ(game::SecondsToTimeStr(125), "2:05");
  EXPECT_EQ(game::SecondsToTimeStr(9), "0:09");
  EXPECT_EQ(game::SecondsToTimeStr(0), "0:00");
  EXPECT_EQ(game::SecondsToTimeStr(600), "10:00");
}

TEST(WholeSecondsSince, CountsWholeSecondsOfBothMarks) {
  const LocalDateTime now{2026, 5, 1, 10, 0, 0, 300};
  const std::int64_t mark = LocalDateTime{2026, 5, 1, 9, 59, 0, 900}.Ticks();
  // The mark has the larger fraction, so the real gap is a little under 60 seconds. Dropping the
  // fraction of both marks before subtracting gives 60; cutting the difference would give 59.
  EXPECT_EQ(game::WholeSecondsSince(mark, now), 60);
}

}  // namespace
