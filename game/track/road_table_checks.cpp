/*
 * Checks the road and endless track tables and reports the cells that break their rules to the
 * checker. Each entry point loads its table, applies a rule to each listed column, checks the ids
 * and then compares the rows with other tables. A main table that does not load ends the check,
 * while a missing second table skips only the comparisons that need it. The name maps carry what
 * the track rows said over to the level rows, so conflicts between the two tables show as well.
 */
#include "game/track/road_table_checks.h"

#include <climits>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/data/cell.h"
#include "game/track/road_data.h"

namespace game {
namespace {

// Fewer points cannot enclose anything: the loop would fold back on itself.
constexpr std::size_t kMinControlPoints = 3;

// Gives the first problem found in a road's point list, or nullopt when there is none. Points are
// numbered from 1 in the messages, so the parser's index gets one added.
std::optional<std::string> LoopProblem(std::string_view text) {
  std::size_t bad = 0;
  const auto points = ParseRoadContent(text, &bad);
  if (!points)
    return fmt::format("point {} is not three numbers \"x*y*z\" (points are joined by \"^\")", bad + 1);
  if (points->size() < kMinControlPoints) {
    return fmt::format("{} control point(s); a loop needs at least {}", points->size(), kMinControlPoints);
  }
  // Each point is compared with the one after it, and the last with the first: of three points,
  // index 2 is checked against index 0. Equal neighbours would make a section of no length. Points
  // that coincide without being neighbours pass, so a road may cross itself.
  for (std::size_t i = 0; i < points->size(); ++i) {
    const std::size_t next = (i + 1) % points->size();
    if ((*points)[i] == (*points)[next]) {
      return next == 0 ? std::string("the last point repeats the first; the loop closes by itself")
                       : fmt::format("point {} repeats the one before it", next + 1);
    }
  }
  return std::nullopt;
}

CellRule Loop() {
  return [](std::string_view text) { return LoopProblem(text); };
}

// The race builds "Road/<name>" and "Environment/<name>" from the loop of the
// road that the rows naming them give, so one name must always mean one road.
void CheckNamesMeanOneRoad(TableChecker& checker, const IData& table, std::string_view nameColumn,
                           std::string_view roadColumn, std::map<std::string, std::string>& roadOfName) {
  for (const TableRow& row : table.Text().Rows()) {
    const std::string name(CellOf(table, nameColumn, row.id));
    // Road ids are compared as trimmed text, so " 7" and "7" agree, while names are compared
    // exactly as written.
    const std::string road(cell::Trim(CellOf(table, roadColumn, row.id)));
    if (name.empty() || road.empty()) continue;
    // The first row to use a name fixes its road, and emplace leaves that entry alone afterwards.
    // If "A" comes with road 3 and later with road 4, the later row is reported.
    const auto [known, added] = roadOfName.emplace(name, road);
    if (!added && known->second != road) {
      checker.Report(table, row.id, std::string(nameColumn),
                     fmt::format("\"{}\" is the model of road {} elsewhere, but here of road {}", name,
                                 known->second, road));
    }
  }
}

}  // namespace

void CheckRoadData(TableChecker& checker) {
  const IData* roads = checker.Load("RoadData");
  if (!roads) return;
  checker.CheckColumns(*roads, {
                                   {"Note", rules::AnyText()},
                                   {"Type", rules::AnyText()},
                                   {"Content", Loop()},
                               });
  checker.IntegerIds(*roads);
  if (const IData* levels = checker.Load("GameLevelData")) {
    checker.CheckReferences(*levels, "RoadPointID", *roads, "a road id");
  }
}

void CheckWuJingScenepathData(TableChecker& checker) {
  const IData* tracks = checker.Load("WuJingScenepathData");
  if (!tracks) return;
  checker.CheckColumns(*tracks, {
                                    {"SceneName", rules::NonEmpty()},
                                    {"PathModelName", rules::NonEmpty()},
                                    {"PathId", rules::Int(0, INT_MAX)},
                                    {"InitTime", rules::Float(0.01f, 1e6f)},
                                    {"ReduceTime", rules::Float(0.0f, 1e6f)},
                                    {"MinTime", rules::Float(0.01f, 1e6f)},
                                });
  checker.IntegerIds(*tracks);
  checker.CheckIdsFromOne(*tracks, "endless tracks");
  for (const TableRow& row : tracks->Text().Rows()) {
    const auto initTime = cell::ParseFloat(CellOf(*tracks, "InitTime", row.id));
    const auto minTime = cell::ParseFloat(CellOf(*tracks, "MinTime", row.id));
    // Cells that do not parse are passed over here, since the column rules above cover them. Equal
    // times are accepted.
    if (initTime && minTime && *minTime > *initTime) {
      checker.Report(*tracks, row.id, "MinTime", "the lower bound is above the first lap's time");
    }
  }
  if (const IData* roads = checker.Load("RoadData")) {
    checker.CheckReferences(*tracks, "PathId", *roads, "a road id");
  }

  // Models and scenes have separate maps, so the same text may name one of each. Both maps are
  // shared by the calls below, which holds a name used in both tables to one road.
  std::map<std::string, std::string> roadOfModel;
  std::map<std::string, std::string> roadOfScene;
  CheckNamesMeanOneRoad(checker, *tracks, "PathModelName", "PathId", roadOfModel);
  CheckNamesMeanOneRoad(checker, *tracks, "SceneName", "PathId", roadOfScene);
  if (const IData* levels = checker.Load("GameLevelData")) {
    CheckNamesMeanOneRoad(checker, *levels, "RoadModelName", "RoadPointID", roadOfModel);
    CheckNamesMeanOneRoad(checker, *levels, "SceneType", "RoadPointID", roadOfScene);
  }
}

}  // namespace game
