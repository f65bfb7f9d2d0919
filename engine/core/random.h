// The one seeded random source of the process. Every random draw of the game
// goes through it, so the same seed gives the same race.
//
// The engine is std::mt19937_64, whose output the C++ standard fixes bit for
// bit; the ranges are mapped here rather than by the std distributions, whose
// results differ between standard libraries (the Android build uses another
// one). Seeded with kDefaultSeed until Seed is called.
#pragma once

#include <cstdint>

namespace engine {

class Random {
 public:
  static constexpr uint64_t kDefaultSeed = 20240601;

  static void Seed(uint64_t seed);
  static uint64_t CurrentSeed();

  // An integer in [minInclusive, maxExclusive), uniform and unbiased;
  // minInclusive when maxExclusive <= minInclusive.
  static int Range(int minInclusive, int maxExclusive);
  // A float in [min, max], both ends included (in either order).
  static float Range(float minInclusive, float maxInclusive);
  // A float in [0, 1], both ends included.
  static float Value();
  // 64 raw bits.
  static uint64_t Bits();

  // How many times 64 raw bits were drawn since the last Seed (a range may
  // draw more than once). With Skip, a replay passes over the draws that a
  // recorded run made outside the game, such as the autopilot's choices.
  static uint64_t Draws();
  static void Skip(uint64_t draws);
};

}  // namespace engine
