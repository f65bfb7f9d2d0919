/*
 * Turns win-rate band cells into fractions and checks the band table, both by itself and against
 * the hero and level tables. The getter and the table check share ParseWinBand, so they agree on
 * what counts as a band.
 */
#include "game/data/balance_band_data.h"

#include <charconv>
#include <climits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/data/cell.h"

namespace game {

namespace {

std::optional<int> Percent(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // Comparing stop with end rejects trailing characters such as "90%". Blanks and a leading "+"
  // fail as well, because from_chars does not skip them.
  if (text.empty() || error != std::errc() || stop != end || value < 0 || value > 100) return std::nullopt;
  return value;
}

}  // namespace

std::optional<WinBand> ParseWinBand(std::string_view text) {
  // The first dash splits the text, so "90-100" gives {0.9, 1.0}. In "10-20-30" the upper part is
  // "20-30", which Percent rejects, and "-5-10" fails on its empty lower part.
  const size_t dash = text.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const std::optional<int> low = Percent(text.substr(0, dash));
  const std::optional<int> high = Percent(text.substr(dash + 1));
  if (!low || !high || *low > *high) return std::nullopt;
  return WinBand{*low / 100.0, *high / 100.0};
}

std::optional<WinBand> BalanceBandData::GetWinBand(int level, std::string_view skillColumn) const {
  const std::string id = std::to_string(level);
  // The row is looked up first, so a level without one gives nullopt before any cell is read.
  if (Text().LineOf(id) <= 0) return std::nullopt;
  return ParseWinBand(CellOf(*this, skillColumn, id));
}

std::optional<int> BalanceBandData::GetHero(int level) const {
  const std::string id = std::to_string(level);
  if (Text().LineOf(id) <= 0) return std::nullopt;
  return cell::ParseInt(CellOf(*this, "Hero", id));
}

void CheckBalanceBandData(TableChecker& checker) {
  const IData* table = checker.Load("BalanceBandData");
  if (!table) return;
  // A rule answers nullopt for a good cell and the message to report for a bad one.
  const CellRule band = [](std::string_view cell) -> std::optional<std::string> {
    if (ParseWinBand(cell)) return std::nullopt;
    return fmt::format(
        "\"{}\" is not a band: expected LOW-HIGH, whole percentages from 0 to 100, LOW <= HIGH", cell);
  };
  std::vector<ColumnRule> columns = {{"Note", rules::AnyText()}, {"Hero", rules::Int(101, INT_MAX)}};
  for (std::string_view column : BalanceBandData::kSkillColumns)
    columns.push_back({std::string(column), band});
  checker.CheckColumns(*table, columns);
  checker.IntegerIds(*table);
  checker.CheckIdsFromOne(*table, "levels");
  if (const IData* heroes = checker.Load("ModelData"))
    checker.CheckReferences(*table, "Hero", *heroes, "a hero model id");
  // One band row per campaign level, no more.
  if (const IData* levels = checker.Load("GameLevelData")) {
    // Only the row counts are compared here; the ids are covered by the checks above.
    if (levels->GetDataRow() != table->GetDataRow()) {
      checker.Report(std::string(table->GetFileName()), 0, "",
                     fmt::format("{} band rows for the {} levels of GameLevelData", table->GetDataRow(),
                                 levels->GetDataRow()));
    }
  }
}

}  // namespace game
