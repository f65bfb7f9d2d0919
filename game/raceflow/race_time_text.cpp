#include "game/raceflow/race_time_text.h"

#include <fmt/format.h>

namespace game {

std::string RaceTimeText(float seconds) {
  const int whole = static_cast<int>(seconds);
  const int hundredths = static_cast<int>((seconds - static_cast<float>(whole)) * 100.0f);
  return fmt::format("{}:{:02}:{:02}", whole / 60, whole % 60, hundredths);
}

}  // namespace game
