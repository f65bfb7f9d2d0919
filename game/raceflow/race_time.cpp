#include "game/raceflow/race_time.h"

#include <charconv>
#include <cmath>

namespace game {

RaceTime RaceTime::FromSeconds(float seconds) {
  // 32 characters hold any float's shortest form ("-1.1754944e-38" and the like).
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, seconds);
  double decimal = seconds;
  std::from_chars(text, written.ptr, decimal);
  return FromSeconds(decimal);
}

RaceTime RaceTime::FromSeconds(double seconds) {
  return RaceTime(std::llround(seconds * kPerSecond));
}

}  // namespace game
