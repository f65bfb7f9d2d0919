/*
 * Maps a progress value from 0 to 1 onto an easing curve and translates between curves and their
 * names. Evaluate clamps its input and computes the simpler curves in place; the elastic and
 * bounce families are built from a single out curve by mirroring. The name table is tied to the
 * Ease enumerators by position.
 */
#include "engine/core/easing.h"

#include <array>
#include <cmath>

#include "engine/core/math.h"
#include "engine/core/portable_math.h"

namespace engine {
namespace {

// Overshoot of the back curves (about 10 %).
constexpr float kBack = 1.70158f;
// The in-out curve draws each half at half height, so it needs a larger constant to keep an
// overshoot of about 10 %.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas that meet at height 1. As n is d squared, the first reaches 7.5625 / 7.5625 = 1
// at t = 1/d; the second starts there at 0.25 + 0.75 = 1 and dips to 0.75.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float OutElastic(float t) {
  // The end is returned exactly, since the fading wave would still be about 0.0005 off at t = 1.
  if (t == 0.0f || t == 1.0f) return t;
  constexpr float c = 2.0f * kPi / 3.0f;
  return portable::Exp2(-10.0f * t) * portable::Sin((t * 10.0f - 0.75f) * c) + 1.0f;
}

// Builds the in and in-out variants from an out curve.
float InFromOut(float (*out)(float), float t) {
  // Turns the curve half a turn about its centre: the start of one is the end of the other.
  return 1.0f - out(1.0f - t);
}
float InOutFromOut(float (*out)(float), float t) {
  // The first half is the in variant and the second the out variant, each at half size; they meet
  // at 0.5.
  return t < 0.5f ? (1.0f - out(1.0f - 2.0f * t)) * 0.5f : (1.0f + out(2.0f * t - 1.0f)) * 0.5f;
}

// The order must match the Ease enumerators, because EaseFromName casts the index and EaseName
// indexes with the value.
constexpr std::array<std::string_view, 28> kNames = {
    "Linear",    "InQuad",    "OutQuad",    "InOutQuad",    "InCubic",   "OutCubic",  "InOutCubic",
    "InQuart",   "OutQuart",  "InOutQuart", "InSine",       "OutSine",   "InOutSine", "InExpo",
    "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",      "InOutCirc", "InBack",    "OutBack",
    "InOutBack", "InElastic", "OutElastic", "InOutElastic", "InBounce",  "OutBounce", "InOutBounce"};

}  // namespace

float Evaluate(Ease ease, float t) {
  // Keeps the square roots of the circular curves from getting negative arguments.
  t = Clamp01(t);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2.0f - t);
    case Ease::InOutQuad:
      // Both halves give 0.5 in the middle: 2 * 0.25 and 1 - 2 * 0.25.
      return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    case Ease::InOutCubic: {
      const float u = 1.0f - t;
      return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
    }
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart: {
      const float u = 1.0f - t;
      return 1.0f - u * u * u * u;
    }
    case Ease::InOutQuart: {
      const float u = 1.0f - t;
      return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - 8.0f * u * u * u * u;
    }
    case Ease::InSine:
      return 1.0f - portable::Cos(t * kPi * 0.5f);
    case Ease::OutSine:
      return portable::Sin(t * kPi * 0.5f);
    case Ease::InOutSine:
      return 0.5f * (1.0f - portable::Cos(t * kPi));
    case Ease::InExpo:
      // The power alone would start at 2^-10, about 0.001, so zero is set by hand; OutExpo does
      // the same at its end.
      return t == 0.0f ? 0.0f : portable::Exp2(10.0f * (t - 1.0f));
    case Ease::OutExpo:
      return t == 1.0f ? 1.0f : 1.0f - portable::Exp2(-10.0f * t);
    case Ease::InOutExpo:
      if (t == 0.0f || t == 1.0f) return t;
      return t < 0.5f ? 0.5f * portable::Exp2(20.0f * t - 10.0f)
                      : 1.0f - 0.5f * portable::Exp2(-20.0f * t + 10.0f);
    case Ease::InCirc:
      return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
      return std::sqrt(1.0f - (1.0f - t) * (1.0f - t));
    case Ease::InOutCirc:
      return t < 0.5f ? 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t))
                      : 0.5f * (1.0f + std::sqrt(1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t)));
    case Ease::InBack:
      // Goes below zero first: at t = 0.5 it is about -0.088.
      return t * t * ((kBack + 1.0f) * t - kBack);
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return 1.0f + u * u * ((kBack + 1.0f) * u + kBack);
    }
    case Ease::InOutBack: {
      if (t < 0.5f) {
        const float u = 2.0f * t;
        return 0.5f * u * u * ((kBackInOut + 1.0f) * u - kBackInOut);
      }
      // u runs from -1 to 0 here; at -1 the bracket is -1 + 2 = 1, so this half starts at 0.5.
      const float u = 2.0f * t - 2.0f;
      return 0.5f * (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f);
    }
    case Ease::InElastic:
      return InFromOut(OutElastic, t);
    case Ease::OutElastic:
      return OutElastic(t);
    case Ease::InOutElastic:
      return InOutFromOut(OutElastic, t);
    case Ease::InBounce:
      return InFromOut(OutBounce, t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return InOutFromOut(OutBounce, t);
  }
  // Reached only by a value outside the enumerators, which acts as Linear, the name EaseName gives
  // beyond its table.
  return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i) {
    // The match is exact, including case: "linear" finds nothing.
    if (kNames[i] == name) return static_cast<Ease>(i);
  }
  return std::nullopt;
}

std::string_view EaseName(Ease ease) {
  const auto index = static_cast<size_t>(ease);
  return index < kNames.size() ? kNames[index] : std::string_view("Linear");
}

}  // namespace engine
