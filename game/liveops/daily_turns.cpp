/*
 * Turns table texts, saved dates and tick marks into waiting times, day resets and countdown text,
 * and draws prizes by integer weight or by probability, keeping no state of its own between calls.
 */
#include "game/liveops/daily_turns.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "engine/core/random.h"
#include "game/data/cell.h"

namespace game {

int IntervalAt(std::string_view intervalList, int used) {
  const auto values = cell::ParseIntList(intervalList, '|');
  if (!values || values->empty()) {
    throw engine::ParseError(
        fmt::format("\"{}\" is not a list of waiting times separated by \"|\"", intervalList));
  }
  // With "60|300|600", used 0 gives 60 and used 5 gives 600; negatives must be caught before the
  // cast to unsigned.
  const size_t index = used <= 0 ? 0 : std::min(static_cast<size_t>(used), values->size() - 1);
  return (*values)[index];
}

bool IsNewDay(std::string_view lastDate, const engine::LocalDateTime& now) {
  if (lastDate.empty()) return true;
  const auto last = engine::LocalDateTime::Parse(lastDate);
  if (!last) return true;
  return last->DaysSinceEpoch() < now.DaysSinceEpoch();
}

std::int64_t WholeSecondsSince(std::int64_t markTicks, const engine::LocalDateTime& now) {
  // Each time is cut to whole seconds first, so 1.9 s to 2.1 s counts as 1.
  return now.Ticks() / kTicksPerSecond - markTicks / kTicksPerSecond;
}

std::string SecondsToTimeStr(int sec) {
  const int minutes = sec / 60;
  const int seconds = sec % 60;
  return fmt::format("{}:{}{}", minutes, seconds < 10 ? "0" : "", seconds);
}

WeightedDraw DrawByWeight(const std::vector<int>& weights) {
  WeightedDraw draw;
  draw.runningSums.reserve(weights.size());
  int sum = 0;
  for (int weight : weights) {
    // Weights 10, 0, 30 give sums 10, 10, 40: ticket 10 picks index 0, ticket 11 index 2. Negative
    // weights count as 0, so the sums do not fall.
    sum += std::max(weight, 0);
    draw.runningSums.push_back(sum);
  }
  if (sum <= 0) return draw;
  draw.ticket = engine::Random::Range(1, sum + 1);
  for (size_t k = 0; k < draw.runningSums.size(); ++k) {
    if (draw.runningSums[k] >= draw.ticket) {
      draw.index = static_cast<int>(k);
      break;
    }
  }
  return draw;
}

int DrawByProbability(const std::vector<float>& probabilities, int previous) {
  const float r = engine::Random::Value();
  float sum = 0.0f;
  for (size_t i = 0; i < probabilities.size(); ++i) {
    sum += probabilities[i];
    // An award of no chance is never drawn, not even by r = 0.
    if (probabilities[i] > 0.0f && sum >= r) return static_cast<int>(i);
  }
  // Reached when the probabilities add up to less than r.
  return previous;
}

}  // namespace game
