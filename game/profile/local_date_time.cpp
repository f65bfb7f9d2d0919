/*
 * Supplies the local time, from the system clock or from a fixed value set by tests, and formats
 * it as text.
 */
#include "game/profile/local_date_time.h"

#include <fmt/format.h>

namespace game {
namespace {

std::optional<std::tm> g_fixedTime;

}  // namespace

std::tm CurrentLocalDateTime() {
  if (g_fixedTime) return *g_fixedTime;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

std::string FormatLocalDateTime(const std::tm& time) {
  // A std::tm counts years from 1900 and months from 0: tm_year 126 with tm_mon 2 prints as
  // 2026-03.
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", time.tm_year + 1900, time.tm_mon + 1,
                     time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec);
}

namespace testing {
void SetCurrentLocalDateTime(std::optional<std::tm> time) {
  g_fixedTime = time;
}
}  // namespace testing

}  // namespace game
