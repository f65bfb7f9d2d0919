#include "engine/core/portable_math.h"

#include <array>
#include <cmath>
#include <limits>

namespace engine::portable {
namespace {

constexpr double kPi = 3.14159265358979311600e+00;
constexpr double kHalfPi = 1.57079632679489655800e+00;
// pi / 2 in three parts, each with trailing zero bits, so that k * part is
// exact for the k that float arguments give.
constexpr double kHalfPi1 = 1.57079632673412561417e+00;
constexpr double kHalfPi2 = 6.07710050630396597660e-11;
constexpr double kHalfPi3 = 2.02226624879595063154e-21;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;

// divisor(n) for n = 1 ... N as doubles (whole numbers, so exact): the
// divisors that take each term of a series to the next. With them in a
// table the loops below unroll into multiplies and divides by constants.
template <int N, typename Divisor>
constexpr std::array<double, N> Divisors(Divisor divisor) {
  std::array<double, N> divisors{};
  for (int n = 1; n <= N; ++n) divisors[n - 1] = static_cast<double>(divisor(n));
  return divisors;
}

// Taylor series on [-pi/4, pi/4]; the first dropped term is below 2e-17.
// Each term is the one before times -r^2 / ((2n)(2n + 1)) for the sine and
// -r^2 / ((2n - 1)(2n)) for the cosine.
constexpr auto kSinDivisors = Divisors<8>([](int n) { return (2 * n) * (2 * n + 1); });
constexpr auto kCosDivisors = Divisors<9>([](int n) { return (2 * n - 1) * (2 * n); });

double SinKernel(double r) {
  const double r2 = r * r;
  double term = r;
  double sum = r;
#pragma GCC unroll 8
  for (const double divisor : kSinDivisors) {
    term = -term * r2 / divisor;
    sum += term;
  }
  return sum;
}

double CosKernel(double r) {
  const double r2 = r * r;
  double term = 1.0;
  double sum = 1.0;
#pragma GCC unroll 9
  for (const double divisor : kCosDivisors) {
    term = -term * r2 / divisor;
    sum += term;
  }
  return sum;
}

// x reduced to r in [-pi/4, pi/4] and the quarter turns k taken off (mod 4).
// Inline: every sine and cosine starts here.
inline double Reduce(double x, int& quarter) {
  const double k = std::floor(x * kTwoOverPi + 0.5);
  // k is a whole number; below 2^62 its two low bits are the quarter, as
  // fmod(k, 4) gives it (a negative k's remainder taken up by 4).
  if (std::fabs(k) < 0x1p62) {
    quarter = static_cast<int>(static_cast<long long>(k) & 3);
  } else {
    quarter = static_cast<int>(std::fmod(k, 4.0));
    if (quarter < 0) quarter += 4;
  }
  return ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
}

double SinD(double x) {
  int quarter = 0;
  const double r = Reduce(x, quarter);
  switch (quarter) {
    case 0:
      return SinKernel(r);
    case 1:
      return CosKernel(r);
    case 2:
      return -SinKernel(r);
    default:
      return -CosKernel(r);
  }
}

double CosD(double x) {
  int quarter = 0;
  const double r = Reduce(x, quarter);
  switch (quarter) {
    case 0:
      return CosKernel(r);
    case 1:
      return -SinKernel(r);
    case 2:
      return -CosKernel(r);
    default:
      return SinKernel(r);
  }
}

// atan for |x| <= 1: two halvings, atan(x) = 2 atan(x / (1 + sqrt(1 + x^2))),
// bring x under tan(pi / 16) < 0.2, where the series needs 12 terms.
double AtanSmall(double x) {
  for (int i = 0; i < 2; ++i) x = x / (1.0 + std::sqrt(1.0 + x * x));
  const double x2 = x * x;
  double power = x;
  double sum = x;
  // The n-th term is x^(2n + 1) / (2n + 1), with alternating signs.
  constexpr auto kDivisors = Divisors<12>([](int n) { return 2 * n + 1; });
#pragma GCC unroll 12
  for (const double divisor : kDivisors) {
    power = -power * x2;
    sum += power / divisor;
  }
  return 4.0 * sum;
}

double AtanD(double x) {
  if (std::isnan(x)) return x;
  if (x > 1.0) return kHalfPi - AtanSmall(1.0 / x);
  if (x < -1.0) return -kHalfPi - AtanSmall(1.0 / x);
  return AtanSmall(x);
}

double Atan2D(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return x + y;
  if (y == 0.0) {
    if (std::signbit(x)) return std::copysign(kPi, y);
    return y;  // +0 or -0
  }
  if (x == 0.0) return std::copysign(kHalfPi, y);
  if (std::isinf(x) || std::isinf(y)) {
    const double ax = std::isinf(x) ? (x > 0 ? 1.0 : -1.0) : 0.0;
    const double ay = std::isinf(y) ? (y > 0 ? 1.0 : -1.0) : 0.0;
    if (ax != 0.0 && ay != 0.0) return std::copysign(ax > 0 ? kPi / 4 : 3 * kPi / 4, y);
    if (ay != 0.0) return std::copysign(kHalfPi, y);
    return x > 0 ? std::copysign(0.0, y) : std::copysign(kPi, y);
  }
  // |y / x| of two floats stays far inside the double range.
  const double a = AtanD(y / x);
  if (x > 0.0) return a;
  return y >= 0.0 ? a + kPi : a - kPi;
}

}  // namespace

float Sin(float radians) {
  if (!std::isfinite(radians)) return std::numeric_limits<float>::quiet_NaN();
  if (radians == 0.0f) return radians;
  return static_cast<float>(SinD(radians));
}

float Cos(float radians) {
  if (!std::isfinite(radians)) return std::numeric_limits<float>::quiet_NaN();
  if (radians == 0.0f) return 1.0f;  // what the series gives
  return static_cast<float>(CosD(radians));
}

void SinCos(float radians, float& sine, float& cosine) {
  if (!std::isfinite(radians)) {
    sine = cosine = std::numeric_limits<float>::quiet_NaN();
    return;
  }
  // Angles of nothing are common (an Euler angle left at zero); the series
  // gives exactly these.
  if (radians == 0.0f) {
    sine = radians;
    cosine = 1.0f;
    return;
  }
  int quarter = 0;
  const double r = Reduce(radians, quarter);
  const double s = SinKernel(r);
  const double c = CosKernel(r);
  // The quarter turns as SinD and CosD take them.
  const double sines[4] = {s, c, -s, -c};
  const double cosines[4] = {c, -s, -c, s};
  sine = static_cast<float>(sines[quarter]);
  cosine = static_cast<float>(cosines[quarter]);
}

float Tan(float radians) {
  if (!std::isfinite(radians)) return std::numeric_limits<float>::quiet_NaN();
  if (radians == 0.0f) return radians;
  return static_cast<float>(SinD(radians) / CosD(radians));
}

float Asin(float x) {
  if (!(x >= -1.0f && x <= 1.0f)) return std::numeric_limits<float>::quiet_NaN();
  if (x == 0.0f) return x;
  const double d = x;
  // 1 - d * d is exact for a float d: its square has at most 48 bits.
  return static_cast<float>(Atan2D(d, std::sqrt(1.0 - d * d)));
}

float Acos(float x) {
  if (!(x >= -1.0f && x <= 1.0f)) return std::numeric_limits<float>::quiet_NaN();
  const double d = x;
  return static_cast<float>(Atan2D(std::sqrt(1.0 - d * d), d));
}

float Atan(float x) {
  if (x == 0.0f) return x;
  if (std::isinf(x)) return static_cast<float>(std::copysign(kHalfPi, x));
  return static_cast<float>(AtanD(x));
}

float Atan2(float y, float x) {
  return static_cast<float>(Atan2D(y, x));
}

float Exp2(float y) {
  if (std::isnan(y)) return y;
  if (y > 128.0f) return std::numeric_limits<float>::infinity();
  if (y < -150.0f) return 0.0f;
  const double whole = std::floor(static_cast<double>(y));
  // 2^f = e^(f ln 2) for f in [0, 1), whose series needs 18 terms.
  const double t = (static_cast<double>(y) - whole) * 6.93147180559945286227e-01;
  double term = 1.0;
  double sum = 1.0;
  constexpr auto kDivisors = Divisors<18>([](int n) { return n; });
#pragma GCC unroll 18
  for (const double divisor : kDivisors) {
    term = term * t / divisor;
    sum += term;
  }
  return static_cast<float>(std::ldexp(sum, static_cast<int>(whole)));
}

}  // namespace engine::portable
