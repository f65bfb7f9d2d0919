#include "engine/core/random.h"

#include <limits>
#include <random>

namespace engine {
namespace {

struct Source {
  std::mt19937_64 engine{Random::kDefaultSeed};
  uint64_t seed = Random::kDefaultSeed;
  uint64_t draws = 0;
};

Source& TheSource() {
  static Source source;
  return source;
}

// 24 bits: exactly the resolution of a float in [0, 1].
constexpr uint32_t kFloatSteps = (1u << 24) - 1;

}  // namespace

void Random::Seed(uint64_t seed) {
  Source& source = TheSource();
  source.engine.seed(seed);
  source.seed = seed;
  source.draws = 0;
}

uint64_t Random::CurrentSeed() {
  return TheSource().seed;
}

uint64_t Random::Bits() {
  Source& source = TheSource();
  ++source.draws;
  return source.engine();
}

uint64_t Random::Draws() {
  return TheSource().draws;
}

void Random::Skip(uint64_t draws) {
  Source& source = TheSource();
  source.engine.discard(draws);
  source.draws += draws;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint64_t span =
      static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - static_cast<int64_t>(minInclusive));
  // Rejection keeps every value equally likely: draws in the incomplete last
  // block of `span` values are thrown away.
  const uint64_t limit = std::numeric_limits<uint64_t>::max() - std::numeric_limits<uint64_t>::max() % span;
  uint64_t draw = Bits();
  while (draw >= limit) draw = Bits();
  return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(draw % span));
}

float Random::Value() {
  const auto steps = static_cast<uint32_t>(Bits() >> 40);  // top 24 bits
  return static_cast<float>(steps) / static_cast<float>(kFloatSteps);
}

float Random::Range(float minInclusive, float maxInclusive) {
  const float t = Value();
  if (t >= 1.0f) return maxInclusive;  // exact at the top end despite rounding
  return minInclusive + (maxInclusive - minInclusive) * t;
}

}  // namespace engine
