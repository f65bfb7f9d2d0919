// The statistics of the balance simulator: what one seeded race of a level
// came to, and the summary of a level's races (win rate with its 95% interval,
// means, mission completion rates) against its designed win-rate band.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/data/balance_band_data.h"

namespace app {

struct BalanceMission {
  int id = 0;
  std::string type;
  bool complete = false;
};

// One race as the simulator records it.
struct BalanceRace {
  int level = 0;
  uint64_t seed = 0;
  std::string mode;
  std::string road;
  int hero = 0;
  bool won = false;
  int place = 0;
  double raceTime = 0.0;
  int coins = 0;
  int stars = 0;
  std::vector<BalanceMission> missions;
  // Simulated seconds of the race and the processor seconds it took.
  double simulatedSeconds = 0.0;
  double cpuSeconds = 0.0;
};

// A share of races with its 95% interval, as fractions.
struct RateInterval {
  double low = 0.0;
  double high = 0.0;
};

// The Wilson score interval of `wins` in `races` at 95%; [0, 1] for no races.
RateInterval WinRateInterval(int wins, int races);

struct MissionRate {
  int id = 0;
  std::string type;
  double rate = 0.0;
};

struct LevelBalance {
  int level = 0;
  std::string mode;
  std::string road;
  // The hero raced; 0 when the races did not all use one.
  int hero = 0;
  int races = 0;
  int wins = 0;
  double winRate = 0.0;
  RateInterval interval;
  double meanPlace = 0.0;
  double meanRaceTime = 0.0;
  double meanCoins = 0.0;
  double meanStars = 0.0;
  // In the level's mission order.
  std::vector<MissionRate> missions;
  std::optional<game::WinBand> band;
  // "" inside the band (or without one), "low" or "high" outside it.
  std::string flag;
  double simulatedSeconds = 0.0;
  double cpuSeconds = 0.0;
};

// One summary per level, in level order; `bands` holds the designed band of
// each level that has one.
std::vector<LevelBalance> SummariseBalance(const std::vector<BalanceRace>& races,
                                           const std::map<int, game::WinBand>& bands);

}  // namespace app
