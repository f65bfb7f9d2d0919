// The local date and time that the profile stamps on the daily reward screens.
// This is the profile's one read of the wall clock, kept here so that it moves
// to the engine's injectable clock in one place.
#pragma once

#include <ctime>
#include <optional>
#include <string>

namespace game {

// The current local civil time (or the one set for tests).
std::tm CurrentLocalDateTime();

// "2026-03-14 09:26:53": the screens that read it back parse this form.
std::string FormatLocalDateTime(const std::tm& time);

namespace testing {
// Fixes the time CurrentLocalDateTime reports; nullopt returns to the clock.
void SetCurrentLocalDateTime(std::optional<std::tm> time);
}  // namespace testing

}  // namespace game
