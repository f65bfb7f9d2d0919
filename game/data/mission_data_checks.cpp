// The check of the level mission table, and of the level table's missions
// against it: every mission kind has a row, and a level raced to a place says
// which place through a Ranking mission.
#include <set>

#include <fmt/format.h>

#include "game/data/cell.h"
#include "game/data/data_table_checks.h"
#include "game/data/game_level_model.h"
#include "game/data/item_type.h"
#include "game/data/mission_type.h"

namespace game {
namespace {

template <typename E, std::size_t N>
CellRule Member(const EnumNames<E, N>& names, std::string_view what) {
  return [&names, what = std::string(what)](std::string_view text) -> std::optional<std::string> {
    if (names.Parse(text)) return std::nullopt;
    return fmt::format("\"{}\" is not {} name", text, what);
  };
}

std::optional<MissionType> TypeOf(const IData& missions, int id) {
  return ParseMissionType(CellOf(missions, "MissionType", fmt::format("{}", id)));
}

// A Rank race is won in the place its level's Ranking mission names; without
// one any place of a full field would win it.
void CheckRankLevelsHaveARankingMission(TableChecker& checker, const IData& missions) {
  const IData* levels = checker.Load("LevelData");
  const IData* modes = checker.Load("GameLevelData");
  if (!levels || !modes) return;
  for (const TableRow& row : levels->Text().Rows()) {
    if (ParseGameLevelModel(CellOf(*modes, "GameLevelModel", row.id)) != GameLevelModel::Rank) continue;
    const auto ids = cell::ParseIntList(CellOf(*levels, "MissionIdList", row.id), '|');
    if (!ids) continue;
    bool ranked = false;
    for (const int id : *ids) ranked = ranked || TypeOf(missions, id) == MissionType::Ranking;
    if (!ranked) {
      checker.Report(*levels, row.id, "MissionIdList",
                     "the level is a Rank race, so one of its missions must be a Ranking mission (the "
                     "place that wins)");
    }
  }
}

}  // namespace

void CheckMissionData(TableChecker& checker) {
  const IData* table = checker.Load("MissionData");
  if (!table) return;
  checker.CheckColumns(*table, {
                                   {"Desc", rules::NonEmpty()},
                                   {"Icon", rules::NonEmpty()},
                                   {"MissionType", Member(kMissionTypeNames, "a MissionType")},
                                   {"ItemType", Member(kItemTypeNames, "an ItemType")},
                                   {"GameDes", rules::NonEmpty()},
                               });
  std::set<MissionType> kinds;
  for (const int id : checker.IntegerIds(*table)) {
    if (const auto type = TypeOf(*table, id)) kinds.insert(*type);
  }
  for (const std::string_view name : kMissionTypeNames.names) {
    if (!kinds.count(*ParseMissionType(name))) {
      checker.Report(table->GetFileName(), 0, "", fmt::format("there is no mission of the kind {}", name));
    }
  }
  CheckRankLevelsHaveARankingMission(checker, *table);
}

}  // namespace game
