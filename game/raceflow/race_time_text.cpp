#include "game/raceflow/race_time_text.h"

#include <cmath>
#include <cstdint>

#include <fmt/compile.h>
#include <fmt/format.h>

namespace game {

std::string RaceTimeText(float seconds) {
  // Read to the millisecond first: most hundredths have no exact float (0.06
  // is 0.0599999986), and truncating that error would read a whole hundredth early.
  const int64_t millis = std::llround(static_cast<double>(seconds) * 1000.0);
  const int64_t whole = millis / 1000;
  const int64_t hundredths = millis % 1000 / 10;
  // Compiled: the HUD writes it every frame.
  return fmt::format(FMT_COMPILE("{}:{:02}:{:02}"), whole / 60, whole % 60, hundredths);
}

}  // namespace game
