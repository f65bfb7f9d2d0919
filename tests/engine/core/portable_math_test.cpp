// The portable trigonometry: within an ulp of the true value everywhere the
// race uses it, the C library's answers at the edges, and the same bits on
// every CPU (the sweep's fingerprint below is checked by the x86-64 and the
// arm64 builds alike).
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/portable_math.h"

namespace {

namespace pm = engine::portable;

struct Function {
  std::string name;
  std::function<float(float)> portable;
  std::function<double(double)> reference;
  float from;
  float to;
};

const Function kFunctions[] = {
    {"Sin", pm::Sin, [](double x) { return std::sin(x); }, -1000.0f, 1000.0f},
    {"Cos", pm::Cos, [](double x) { return std::cos(x); }, -1000.0f, 1000.0f},
    {"Tan", pm::Tan, [](double x) { return std::tan(x); }, -1.5f, 1.5f},
    {"Asin", pm::Asin, [](double x) { return std::asin(x); }, -1.0f, 1.0f},
    {"Acos", pm::Acos, [](double x) { return std::acos(x); }, -1.0f, 1.0f},
    {"Atan", pm::Atan, [](double x) { return std::atan(x); }, -100.0f, 100.0f},
    {"Exp2", pm::Exp2, [](double x) { return std::exp2(x); }, -30.0f, 30.0f},
};

// Distance in float steps between a and the double b rounded to float.
int64_t UlpsApart(float a, double b) {
  const auto order = [](float f) {
    const int32_t bits = std::bit_cast<int32_t>(f);
    return bits < 0 ? int64_t{std::numeric_limits<int32_t>::min()} - bits : int64_t{bits};
  };
  return std::llabs(order(a) - order(static_cast<float>(b)));
}

TEST(PortableMath, EachFunctionIsWithinAnUlpAcrossItsRange) {
  constexpr int kSamples = 200001;
  for (const Function& f : kFunctions) {
    SCOPED_TRACE(f.name);
    int64_t worst = 0;
    float worstAt = 0.0f;
    for (int i = 0; i < kSamples; ++i) {
      const float x = f.from + (f.to - f.from) * static_cast<float>(i) / (kSamples - 1);
      const int64_t apart = UlpsApart(f.portable(x), f.reference(x));
      if (apart > worst) {
        worst = apart;
        worstAt = x;
      }
    }
    EXPECT_LE(worst, 1) << "at " << worstAt;
  }
  // Atan2 around the circle, including the axes and the far quadrants.
  int64_t worst = 0;
  for (int i = 0; i < 20000; ++i) {
    const float angle = -3.2f + 6.4f * static_cast<float>(i) / 19999.0f;
    const float y = 3.0f * std::sin(angle), x = 2.0f * std::cos(angle);
    worst = std::max(worst, UlpsApart(pm::Atan2(y, x), std::atan2(double{y}, double{x})));
  }
  EXPECT_LE(worst, 1);
}

TEST(PortableMath, TheEdgesAnswerAsTheCLibraryDoes) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(std::signbit(pm::Sin(-0.0f)));
  EXPECT_EQ(pm::Cos(0.0f), 1.0f);
  EXPECT_TRUE(std::isnan(pm::Sin(inf)));
  EXPECT_TRUE(std::isnan(pm::Cos(nan)));
  EXPECT_TRUE(std::isnan(pm::Asin(1.0001f)));
  EXPECT_TRUE(std::isnan(pm::Acos(-2.0f)));
  EXPECT_EQ(pm::Acos(1.0f), 0.0f);
  EXPECT_EQ(pm::Asin(1.0f), static_cast<float>(M_PI / 2));
  EXPECT_EQ(pm::Acos(-1.0f), static_cast<float>(M_PI));
  EXPECT_EQ(pm::Atan(inf), static_cast<float>(M_PI / 2));
  struct Case {
    float y, x, expected;
  };
  const Case cases[] = {
      {0.0f, 1.0f, 0.0f},
      {0.0f, -1.0f, static_cast<float>(M_PI)},
      {-0.0f, -1.0f, static_cast<float>(-M_PI)},
      {1.0f, 0.0f, static_cast<float>(M_PI / 2)},
      {-1.0f, 0.0f, static_cast<float>(-M_PI / 2)},
      {inf, inf, static_cast<float>(M_PI / 4)},
      {-inf, -inf, static_cast<float>(-3 * M_PI / 4)},
      {1.0f, -inf, static_cast<float>(M_PI)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Atan2(" << c.y << ", " << c.x << ")");
    EXPECT_EQ(pm::Atan2(c.y, c.x), c.expected);
  }
  EXPECT_TRUE(std::signbit(pm::Atan2(-0.0f, 1.0f)));
  EXPECT_TRUE(std::isnan(pm::Atan2(nan, 1.0f)));
  EXPECT_EQ(pm::Exp2(10.0f), 1024.0f);
  EXPECT_EQ(pm::Exp2(-1.0f), 0.5f);
  EXPECT_EQ(pm::Exp2(200.0f), inf);
  EXPECT_EQ(pm::Exp2(-200.0f), 0.0f);
}

// SinCos reduces the angle once and must still give Sin's and Cos's bits, the
// signed zero, the far quarter turns and NaN included.
TEST(PortableMath, SinCosGivesTheBitsOfSinAndCos) {
  const float inf = std::numeric_limits<float>::infinity();
  std::vector<float> angles = {0.0f,
                               -0.0f,
                               1e-30f,
                               -1e-30f,
                               0.785398f,
                               1.5707964f,
                               3.1415927f,
                               -2.3561945f,
                               1e6f,
                               -7.5e9f,
                               4.6e18f,
                               -4.7e18f,
                               3e30f,
                               -3.4e38f,
                               inf,
                               -inf,
                               std::numeric_limits<float>::quiet_NaN()};
  for (int i = 0; i < 20000; ++i) angles.push_back(-2000.0f + 0.2f * static_cast<float>(i) + 0.013f);
  for (const float angle : angles) {
    SCOPED_TRACE(testing::Message() << "angle " << angle);
    float sine = 2.0f;
    float cosine = 2.0f;
    pm::SinCos(angle, sine, cosine);
    EXPECT_EQ(std::bit_cast<uint32_t>(sine), std::bit_cast<uint32_t>(pm::Sin(angle)));
    EXPECT_EQ(std::bit_cast<uint32_t>(cosine), std::bit_cast<uint32_t>(pm::Cos(angle)));
  }
}

// Every result of a sweep through every function, folded into one number:
// a CPU, compiler or library that rounds one of them differently changes it.
TEST(PortableMath, TheSameInputsGiveTheSameBitsOnEveryCpu) {
  uint64_t hash = 14695981039346656037ull;
  const auto fold = [&hash](float value) {
    hash ^= std::bit_cast<uint32_t>(value);
    hash *= 1099511628211ull;
  };
  for (const Function& f : kFunctions) {
    for (int i = 0; i < 50000; ++i)
      fold(f.portable(f.from + (f.to - f.from) * static_cast<float>(i) / 49999.0f));
  }
  for (int i = 0; i < 50000; ++i) {
    const float angle = -3.2f + 6.4f * static_cast<float>(i) / 49999.0f;
    fold(pm::Atan2(3.0f * pm::Sin(angle), 2.0f * pm::Cos(angle)));
  }
  EXPECT_EQ(hash, 0x4d733629e0edf8a0u) << std::hex << hash;
}

}  // namespace
