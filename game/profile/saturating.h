// Counter arithmetic of the profile. Stocks and counters add up over years of
// play and from outside input (rewards, purchases); a sum past the 32-bit range
// stops at its end instead of wrapping to a large negative count.
#pragma once

#include <cstdint>
#include <limits>

namespace game {

constexpr int SaturatingAdd(int a, int b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

constexpr int SaturatingSubtract(int a, int b) {
  const std::int64_t difference = static_cast<std::int64_t>(a) - b;
  if (difference > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (difference < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(difference);
}

}  // namespace game
