/*
 * Checks two designer tables and reports to the TableChecker what it finds wrong. Each check loads
 * its table, stops if the load gives nothing, and then hands the checker one rule per column along
 * with the id checks. The rules here return nullopt for an accepted cell and a message for a
 * refused one. The activity check goes on to compare cells with the row they stand in, which a
 * rule that sees only the cell's text cannot do.
 */
#include "game/exchange/exchange_table_checks.h"

#include <climits>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "game/data/item_type.h"
#include "game/exchange/activity_data.h"

namespace game {
namespace {

// Returns a rule that accepts just what ParseUISceneModuleType can parse; the message quotes the
// cell so that stray spaces or a wrong case show up.
CellRule ModuleName() {
  return [](std::string_view text) -> std::optional<std::string> {
    if (ParseUISceneModuleType(text)) return std::nullopt;
    return fmt::format("\"{}\" is not a UISceneModuleType member name", text);
  };
}

CellRule ItemTypeName() {
  return [](std::string_view text) -> std::optional<std::string> {
    if (kItemTypeNames.Parse(text)) return std::nullopt;
    return fmt::format("\"{}\" is not an ItemType member name", text);
  };
}

}  // namespace

void CheckActivityData(TableChecker& checker) {
  const IData* table = checker.Load("ActivityData");
  if (!table) return;
  checker.CheckColumns(*table, {
                                   {"Title", rules::NonEmpty()},
                                   {"IconName", rules::NonEmpty()},
                                   {"Desc", rules::AnyText()},
                                   {"SceneModuleType", ModuleName()},
                               });
  checker.CheckIdsFromOne(*table, "the activity row");
  checker.CheckHasIds(*table, {1, 2, 3, 4}, "the activity row");
  // A screen that marks a fixed row must be opened from that row, or its
  // marker stands on another activity.
  constexpr std::pair<UISceneModuleType, ActivityRow> kMarkedRows[] = {
      {UISceneModuleType::LuckyNumbers, ActivityRow::LuckyNumbers},
      {UISceneModuleType::GamePlayingActivity, ActivityRow::GamePlaying},
      {UISceneModuleType::ClearanceRedPaper, ActivityRow::ClearanceRedPaper},
  };
  // Ids are looked up as the texts "1" up to the row count, so this pass relies on the numbering
  // that CheckIdsFromOne looks at above.
  for (int id = 1; id <= table->GetDataRow(); ++id) {
    const std::optional<std::string_view> cell = table->Text().Find("SceneModuleType", std::to_string(id));
    const auto module = cell ? ParseUISceneModuleType(*cell) : std::nullopt;
    // A missing cell or an unknown name is passed over here, since the ModuleName rule already
    // covers the text of this column.
    if (!module) continue;
    for (const auto& [marking, row] : kMarkedRows) {
      // A LuckyNumbers cell passes in the row numbered ActivityRow::LuckyNumbers and is reported
      // in any other. Modules outside kMarkedRows may stand in any row.
      if (*module == marking && id != static_cast<int>(row)) {
        checker.Report(*table, std::to_string(id), "SceneModuleType",
                       fmt::format("{} belongs in row {}: its screen marks that row of the list",
                                   UISceneModuleTypeName(marking), static_cast<int>(row)));
      }
    }
  }
  if (table->GetDataRow() > ActivityData::kRowCount) {
    checker.Report(table->GetFileName(), 0, "",
                   fmt::format("has {} rows; the activity list shows rows 1 to {} only", table->GetDataRow(),
                               ActivityData::kRowCount));
  }
}

// A MaterialCount below 1 is refused, so no conversion is offered for nothing.
void CheckConvertCenterData(TableChecker& checker) {
  const IData* table = checker.Load("ConvertCenterData");
  if (!table) return;
  checker.CheckColumns(*table, {
                                   {"TargetItemType", ItemTypeName()},
                                   {"ItemType", ItemTypeName()},
                                   {"TargetName", rules::NonEmpty()},
                                   {"TargetIcon", rules::NonEmpty()},
                                   {"MaterialName", rules::AnyText()},
                                   {"MaterialIcon", rules::NonEmpty()},
                                   {"MaterialCount", rules::Int(1, INT_MAX)},
                                   {"Description", rules::AnyText()},
                               });
  checker.CheckIdsFromOne(*table, "the convert row");
}

}  // namespace game
