// Race times as the race screens show them: minutes, seconds and hundredths,
// "m:ss:hh" (75.5 s reads "1:15:50").
#pragma once

#include <string>

namespace game {

// The time is taken to the nearest millisecond, then its hundredths are
// truncated, not rounded, so 59.999 s reads "0:59:99"; minutes are not padded.
std::string RaceTimeText(float seconds);

}  // namespace game
