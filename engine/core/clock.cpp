/*
 * Converts between calendar date-times and counts of days, seconds and 100-nanosecond ticks, and
 * supplies the current local time or a fixed one. Fields become counts through DaysFromCivil and
 * return through CivilFromDays, so AddSeconds and AddDays count up from the epoch and split the
 * sum back into fields. One shared ClockState decides whether Clock::Now reads the system or the
 * time stored by SetFixed.
 */
#include "engine/core/clock.h"

#include <charconv>
#include <chrono>
#include <ctime>

#include <fmt/format.h>

namespace engine {
namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t kTicksPerSecond = 10'000'000;
// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kDaysFromYearOneToEpoch = 719162;

// Rounds down where C++ division rounds toward zero: FloorDiv(-1, 86400) is -1, not 0. With b
// positive, the remainder left by the callers is then never negative, even before 1970.
int64_t FloorDiv(int64_t a, int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Days from the civil date, after H. Hinnant's well-known derivation: count
// in 400-year eras starting on 1 March so that leap days fall at year end.
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // January and February belong to the year that began the March before.
  y -= m <= 2;
  const int64_t era = FloorDiv(y, 400);
  const int64_t yearOfEra = y - era * 400;
  // With March as month 0, (153 * month + 2) / 5 is the number of days before that month: for
  // April, (153 + 2) / 5 = 31, the length of March.
  const int64_t dayOfYear = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // An era of 400 years has 146097 days; 719468 is the distance from 0000-03-01 to 1970-01-01,
  // which therefore gives 0.
  return era * 146097 + dayOfEra - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const int64_t era = FloorDiv(z, 146097);
  const int64_t dayOfEra = z - era * 146097;
  // Takes the leap days out before dividing by 365. The last term matters on day 146096 only, the
  // era's closing leap day, which would otherwise come out as year 400 instead of 399.
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t mp = (5 * dayOfYear + 2) / 153;
  day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  // mp counts from March = 0, so 10 and 11 are January and February, which the next line moves
  // into the following calendar year.
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yearOfEra + era * 400 + (month <= 2));
}

// month must be 1..12, as it indexes the table.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

struct ClockState {
  bool fixed = false;
  LocalDateTime now;
};

// Built on first use, so code running during static initialisation also finds it ready.
ClockState& TheClock() {
  static ClockState state;
  return state;
}

LocalDateTime SystemNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  // A leap second (tm_sec 60) is given as 59, so that the result passes IsValid. Before 1970 the
  // millisecond remainder is negative and is moved up by 1000.
  return {local.tm_year + 1900,
          local.tm_mon + 1,
          local.tm_mday,
          local.tm_hour,
          local.tm_min,
          std::min(local.tm_sec, 59),
          static_cast<int>(ms < 0 ? ms + 1000 : ms)};
}

// The number must fill the whole text: "1x" fails although from_chars reads its 1.
bool ReadInt(std::string_view text, int& out) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

int64_t LocalDateTime::DaysSinceEpoch() const {
  return DaysFromCivil(year, month, day);
}

int64_t LocalDateTime::SecondsSinceEpoch() const {
  return DaysSinceEpoch() * kSecondsPerDay + hour * 3600 + minute * 60 + second;
}

int64_t LocalDateTime::Ticks() const {
  // Days are moved to the year-one epoch before scaling: 1970-01-01 00:00:00 gives
  // 621,355,968,000,000,000.
  return (DaysSinceEpoch() + kDaysFromYearOneToEpoch) * kSecondsPerDay * kTicksPerSecond +
         (int64_t{hour} * 3600 + minute * 60 + second) * kTicksPerSecond + int64_t{millisecond} * 10'000;
}

int LocalDateTime::DayOfWeek() const {
  // 1970-01-01 was a Thursday.
  const int64_t days = DaysSinceEpoch();
  // Adding 7 keeps the remainder positive before 1970: for 1969-12-31, (-1 + 7 + 4) % 7 = 3, a
  // Wednesday.
  return static_cast<int>(((days % 7) + 7 + 4) % 7);
}

LocalDateTime LocalDateTime::Date() const {
  return {year, month, day, 0, 0, 0, 0};
}

bool LocalDateTime::IsValid() const {
  // The month is tested before DaysInMonth is called with it; the year has no limits here.
  return month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) && hour >= 0 && hour < 24 &&
         minute >= 0 && minute < 60 && second >= 0 && second < 60 && millisecond >= 0 && millisecond < 1000;
}

LocalDateTime LocalDateTime::AddSeconds(int64_t seconds) const {
  LocalDateTime result = FromSecondsSinceEpoch(SecondsSinceEpoch() + seconds);
  // The count in whole seconds drops the milliseconds, so they are carried over by hand.
  result.millisecond = millisecond;
  return result;
}

LocalDateTime LocalDateTime::AddDays(int64_t days) const {
  return AddSeconds(days * kSecondsPerDay);
}

LocalDateTime LocalDateTime::FromDaysSinceEpoch(int64_t days) {
  LocalDateTime result;
  CivilFromDays(days, result.year, result.month, result.day);
  return result;
}

LocalDateTime LocalDateTime::FromSecondsSinceEpoch(int64_t seconds) {
  const int64_t days = FloorDiv(seconds, kSecondsPerDay);
  // For -1 second, days is -1 and rest 86399, which makes 1969-12-31 23:59:59.
  const int64_t rest = seconds - days * kSecondsPerDay;
  LocalDateTime result = FromDaysSinceEpoch(days);
  result.hour = static_cast<int>(rest / 3600);
  result.minute = static_cast<int>(rest / 60 % 60);
  result.second = static_cast<int>(rest % 60);
  return result;
}

LocalDateTime LocalDateTime::FromTicks(int64_t ticks) {
  const int64_t seconds = FloorDiv(ticks, kTicksPerSecond);
  LocalDateTime result = FromSecondsSinceEpoch(seconds - kDaysFromYearOneToEpoch * kSecondsPerDay);
  // Ticks below a whole millisecond are dropped.
  result.millisecond = static_cast<int>((ticks - seconds * kTicksPerSecond) / 10'000);
  return result;
}

std::string LocalDateTime::ToString() const {
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", year, month, day, hour, minute, second);
}

std::optional<LocalDateTime> LocalDateTime::Parse(std::string_view text) {
  // yyyy-MM-dd[ HH:mm:ss]
  if (text.size() != 10 && text.size() != 19) return std::nullopt;
  // The length test above guarantees that these positions exist.
  if (text[4] != '-' || text[7] != '-') return std::nullopt;
  LocalDateTime result;
  if (!ReadInt(text.substr(0, 4), result.year) || !ReadInt(text.substr(5, 2), result.month) ||
      !ReadInt(text.substr(8, 2), result.day)) {
    return std::nullopt;
  }
  if (text.size() == 19) {
    if (text[10] != ' ' || text[13] != ':' || text[16] != ':') return std::nullopt;
    if (!ReadInt(text.substr(11, 2), result.hour) || !ReadInt(text.substr(14, 2), result.minute) ||
        !ReadInt(text.substr(17, 2), result.second)) {
      return std::nullopt;
    }
  }
  // Turns away dates that read well but do not exist, such as 2023-02-29.
  if (!result.IsValid()) return std::nullopt;
  return result;
}

LocalDateTime Clock::Now() {
  const ClockState& state = TheClock();
  return state.fixed ? state.now : SystemNow();
}

void Clock::SetFixed(const LocalDateTime& now) {
  ClockState& state = TheClock();
  state.fixed = true;
  state.now = now;
}

void Clock::Advance(int64_t seconds) {
  // The result is stored as a fixed time, so even Advance(0) stops the clock from following the
  // system.
  SetFixed(Now().AddSeconds(seconds));
}

void Clock::UseSystemClock() {
  TheClock().fixed = false;
}

bool Clock::IsFixed() {
  return TheClock().fixed;
}

}  // namespace engine
