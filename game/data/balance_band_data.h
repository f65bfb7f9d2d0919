// The designed win-rate bands of the campaign levels, one row per level: the
// hero the level is made for (the one a campaign player drives there) and,
// for each player skill, the range of win rates the level is made for,
// written as percentages "LOW-HIGH" (e.g. "90-100"). The balance simulator
// flags the levels whose measured win rate falls outside their band.
#pragma once

#include <optional>
#include <string_view>

#include "game/data/i_data.h"
#include "game/data/table_checker.h"
#include "game/data/table_instance.h"

namespace game {

// A range of win rates, as fractions from 0 to 1, low <= high.
struct WinBand {
  double low = 0.0;
  double high = 1.0;

  bool Holds(double rate) const { return rate >= low && rate <= high; }
};

// "LOW-HIGH" in whole percentages from 0 to 100 with LOW <= HIGH; nullopt for
// anything else.
std::optional<WinBand> ParseWinBand(std::string_view text);

class BalanceBandData : public IData {
 public:
  static constexpr std::string_view kFileName = "Data/BalanceBandData";
  static BalanceBandData& Instance() { return TableInstance<BalanceBandData>::Get(); }
  // The columns, one per player skill.
  static constexpr std::string_view kSkillColumns[] = {"NoviceWinRate", "AverageWinRate", "ExpertWinRate"};

  BalanceBandData() : IData(kFileName) {}
  explicit BalanceBandData(const TableSource& source) : IData(source) {}

  // The band of `level` in the column of a skill, or nullopt when the level
  // has no row or its cell is no band.
  std::optional<WinBand> GetWinBand(int level, std::string_view skillColumn) const;
  // The hero model id the level is made for; nullopt without a row.
  std::optional<int> GetHero(int level) const;
};

// The table check: every cell a band, one row per campaign level.
void CheckBalanceBandData(TableChecker& checker);

}  // namespace game
