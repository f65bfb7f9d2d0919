// The local date and time: the one wall-clock read of the engine, for
// calendar logic (daily rewards, timers across runs), never for game time.
// Tests and tools fix it with Clock::SetFixed and move it with Advance.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A local (time-zone free) date and time, proleptic Gregorian calendar.
struct LocalDateTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;

  // Days since 1970-01-01 (negative before).
  int64_t DaysSinceEpoch() const;
  // Seconds since 1970-01-01 00:00:00 of the same local calendar.
  int64_t SecondsSinceEpoch() const;
  // 100-nanosecond ticks since 0001-01-01 00:00:00 (the usual "ticks" count).
  int64_t Ticks() const;
  // 0 = Sunday .. 6 = Saturday.
  int DayOfWeek() const;
  // The same date at 00:00:00.
  LocalDateTime Date() const;
  bool IsValid() const;

  LocalDateTime AddSeconds(int64_t seconds) const;
  LocalDateTime AddDays(int64_t days) const;

  static LocalDateTime FromDaysSinceEpoch(int64_t days);
  static LocalDateTime FromSecondsSinceEpoch(int64_t seconds);
  static LocalDateTime FromTicks(int64_t ticks);

  // "2024-03-09 17:05:01"; Parse reads that form (and "2024-03-09") back,
  // nullopt for anything else or an impossible date.
  std::string ToString() const;
  static std::optional<LocalDateTime> Parse(std::string_view text);

  friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
  friend auto operator<=>(const LocalDateTime& a, const LocalDateTime& b) { return a.Ticks() <=> b.Ticks(); }
};

class Clock {
 public:
  // The system's local time, or the fixed time when one is set.
  static LocalDateTime Now();
  static void SetFixed(const LocalDateTime& now);
  // Moves the fixed time on (fixing it at the system time first if needed).
  static void Advance(int64_t seconds);
  static void UseSystemClock();
  static bool IsFixed();
};

}  // namespace engine
