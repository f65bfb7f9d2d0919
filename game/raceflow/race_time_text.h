// Race times as the race screens show them: minutes, seconds and hundredths,
// "m:ss:hh" (75.5 s reads "1:15:50").
#pragma once

#include <string>

namespace game {

// Seconds and hundredths are truncated, not rounded, so a time never reads
// later than it was; minutes are not padded.
std::string RaceTimeText(float seconds);

}  // namespace game
