// The rules that the lucky wheel and the smash egg share: a number of turns
// per calendar day, a waiting time after each turn taken from a "|" list, the
// countdown text, and the weighted draws of their prizes. Every draw goes
// through the engine's seeded random source.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clock.h"

namespace game {

// Ticks (100 ns) per second of the local clock's tick count.
inline constexpr std::int64_t kTicksPerSecond = 10'000'000;

// Element min(used, size - 1) of a "|" list of integers; the last waiting time
// applies to every later turn. engine::ParseError when the text is no such
// list or is empty.
int IntervalAt(std::string_view intervalList, int used);

// Whether a day counter stamped with lastDate (a date text of the profile)
// must restart: an empty or unreadable text, or a calendar date before today.
bool IsNewDay(std::string_view lastDate, const engine::LocalDateTime& now);

// Whole seconds of now minus whole seconds of the tick mark.
std::int64_t WholeSecondsSince(std::int64_t markTicks, const engine::LocalDateTime& now);

// "2:05" for 125 seconds: minutes without a leading zero, seconds with two digits.
std::string SecondsToTimeStr(int sec);

// A draw over integer weights: the running sums of the weights, a ticket drawn
// uniformly from 1 to the last sum, and the first index whose sum reaches it.
// A zero weight is never drawn. With no positive weight there is nothing to
// draw: index -1 and ticket 0.
struct WeightedDraw {
  int index = -1;
  int ticket = 0;
  std::vector<int> runningSums;
};
WeightedDraw DrawByWeight(const std::vector<int>& weights);

// A draw over probabilities: r uniform in [0, 1], then the first index whose
// running sum of probabilities is at least r; previous when none is.
int DrawByProbability(const std::vector<float>& probabilities, int previous);

}  // namespace game
