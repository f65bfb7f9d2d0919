// A reading of a race clock, or a span of one, in whole microseconds. Race
// clocks add up physics steps, and a float sum of 0.02 s steps drifts (3000
// steps read 60.0012 s, so a 60 s limit is passed one step early); whole
// microseconds add up exactly and compare exactly with a time limit.
#pragma once

#include <compare>
#include <cstdint>

namespace game {

class RaceTime {
 public:
  constexpr RaceTime() = default;

  static constexpr RaceTime FromMicroseconds(int64_t microseconds) { return RaceTime(microseconds); }
  static constexpr RaceTime FromSeconds(int seconds) { return RaceTime(int64_t{seconds} * kPerSecond); }
  // A float is read as the shortest decimal that gives it back, which is how
  // it was written in a table or in code: 0.02f is 20 ms, although the float
  // itself is 19.9999995 ms.
  static RaceTime FromSeconds(float seconds);
  // Rounded to the nearest microsecond.
  static RaceTime FromSeconds(double seconds);

  constexpr int64_t Microseconds() const { return microseconds_; }
  // The double nearest to the exact reading.
  constexpr double Seconds() const { return static_cast<double>(microseconds_) / kPerSecond; }

  constexpr RaceTime& operator+=(RaceTime other) {
    microseconds_ += other.microseconds_;
    return *this;
  }
  constexpr RaceTime& operator-=(RaceTime other) {
    microseconds_ -= other.microseconds_;
    return *this;
  }
  friend constexpr RaceTime operator+(RaceTime a, RaceTime b) { return a += b; }
  friend constexpr RaceTime operator-(RaceTime a, RaceTime b) { return a -= b; }
  friend constexpr RaceTime operator*(RaceTime a, int64_t times) { return RaceTime(a.microseconds_ * times); }
  friend constexpr auto operator<=>(RaceTime, RaceTime) = default;

 private:
  static constexpr int64_t kPerSecond = 1'000'000;
  explicit constexpr RaceTime(int64_t microseconds) : microseconds_(microseconds) {}

  int64_t microseconds_ = 0;
};

}  // namespace game
