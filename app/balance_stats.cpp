/*
 * Turns a flat list of races into one summary per level. Races are grouped by level, added up in a
 * single pass and divided by their number, and the win rate then gets its interval and is held
 * against the level's band. The groups point into the caller's list, which must stay unchanged
 * meanwhile.
 */
#include "app/balance_stats.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

// The normal quantile of a two-sided 95% interval.
constexpr double kZ95 = 1.959963984540054;

}  // namespace

RateInterval WinRateInterval(int wins, int races) {
  if (races <= 0) return {0.0, 1.0};
  const double n = races;
  // For 10 wins in 20 races the centre is 0.5 and the half width about 0.2, so the interval runs
  // from about 0.30 to 0.70.
  const double p = wins / n;
  const double z2 = kZ95 * kZ95;
  const double centre = (p + z2 / (2.0 * n)) / (1.0 + z2 / n);
  const double half = kZ95 * std::sqrt(p * (1.0 - p) / n + z2 / (4.0 * n * n)) / (1.0 + z2 / n);
  // At no wins or all wins the interval reaches the end exactly.
  return {wins == 0 ? 0.0 : std::max(0.0, centre - half), wins == races ? 1.0 : std::min(1.0, centre + half)};
}

std::vector<LevelBalance> SummariseBalance(const std::vector<BalanceRace>& races,
                                           const std::map<int, game::WinBand>& bands) {
  std::map<int, std::vector<const BalanceRace*>> byLevel;
  for (const BalanceRace& race : races) byLevel[race.level].push_back(&race);
  std::vector<LevelBalance> summaries;
  for (const auto& [level, list] : byLevel) {
    LevelBalance summary;
    summary.level = level;
    summary.mode = list.front()->mode;
    summary.road = list.front()->road;
    summary.hero = list.front()->hero;
    summary.races = static_cast<int>(list.size());
    // Completions are counted by mission id, while the first race sets which missions are listed
    // and in what order.
    std::map<int, int> completed;
    for (const BalanceMission& mission : list.front()->missions)
      summary.missions.push_back({mission.id, mission.type});
    for (const BalanceRace* race : list) {
      // One differing hero sets 0, and later races cannot bring an id back.
      if (race->hero != summary.hero) summary.hero = 0;
      summary.wins += race->won ? 1 : 0;
      summary.meanPlace += race->place;
      summary.meanRaceTime += race->raceTime;
      summary.meanCoins += race->coins;
      summary.meanStars += race->stars;
      summary.simulatedSeconds += race->simulatedSeconds;
      summary.cpuSeconds += race->cpuSeconds;
      for (const BalanceMission& mission : race->missions) completed[mission.id] += mission.complete ? 1 : 0;
    }
    const double n = summary.races;
    summary.winRate = summary.wins / n;
    summary.interval = WinRateInterval(summary.wins, summary.races);
    summary.meanPlace /= n;
    summary.meanRaceTime /= n;
    summary.meanCoins /= n;
    summary.meanStars /= n;
    for (MissionRate& mission : summary.missions) mission.rate = completed[mission.id] / n;
    if (const auto band = bands.find(level); band != bands.end()) {
      summary.band = band->second;
      // A rate exactly on an edge counts as inside.
      if (summary.winRate < band->second.low) summary.flag = "low";
      if (summary.winRate > band->second.high) summary.flag = "high";
    }
    summaries.push_back(std::move(summary));
  }
  return summaries;
}

}  // namespace app
