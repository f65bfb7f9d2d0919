/*
 * Runs rules over loaded tables and gathers every problem found in one list instead of stopping at
 * the first. The functions in rules build closures that return a message for a bad cell and
 * nullopt for a good one; CheckColumns applies them row by row and adds the place to each message.
 * Load owns the tables, and the other checks take them by reference, so its result must be tested
 * for null first. All reports end up in problems_, in the order of the calls.
 */
#include "game/data/table_checker.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/resources.h"
#include "game/data/cell.h"
#include "game/data/table_load_error.h"

namespace game {

namespace rules {

CellRule AnyText() {
  return [](std::string_view) -> std::optional<std::string> { return std::nullopt; };
}

CellRule NonEmpty() {
  return [](std::string_view cell) -> std::optional<std::string> {
    if (cell::Trim(cell).empty()) return "is empty";
    return std::nullopt;
  };
}

namespace {

// A number of type T (read by parse) within [min, max].
template <typename T, typename Parse>
CellRule Ranged(Parse parse, T min, T max, std::string_view what) {
  // Both bounds are allowed: with 1 to 5, the cells 1 and 5 pass and 6 is reported. The closure
  // keeps what as a view, so callers must pass text that outlives the rule, as the literals below
  // do.
  return [parse, min, max, what](std::string_view text) -> std::optional<std::string> {
    const auto value = parse(text);
    if (!value) return fmt::format("\"{}\" is not {}", text, what);
    if (*value < min || *value > max) return fmt::format("{} is outside {} to {}", *value, min, max);
    return std::nullopt;
  };
}

}  // namespace

CellRule Int(int min, int max) {
  return Ranged(cell::ParseInt, min, max, "an integer");
}

CellRule Float(float min, float max) {
  return Ranged(cell::ParseFloat, min, max, "a number");
}

CellRule Bool() {
  return [](std::string_view text) -> std::optional<std::string> {
    if (!cell::ParseBool(text)) return fmt::format("\"{}\" is not True or False", text);
    return std::nullopt;
  };
}

CellRule OneOf(std::vector<std::string> allowed) {
  // The match is exact and nothing is trimmed, so a stray space makes an allowed word fail. The
  // list moves into the closure because the rule outlives this call.
  return [allowed = std::move(allowed)](std::string_view text) -> std::optional<std::string> {
    if (std::find(allowed.begin(), allowed.end(), text) != allowed.end()) return std::nullopt;
    return fmt::format("\"{}\" is not one of {}", text, fmt::join(allowed, ", "));
  };
}

CellRule IntList(size_t minCount, int min, int max) {
  return [minCount, min, max](std::string_view text) -> std::optional<std::string> {
    const auto values = cell::ParseIntList(text, '|');
    if (!values) return fmt::format("\"{}\" is not a list of integers separated by \"|\"", text);
    // Only the first fault is returned: with at least 2 entries from 1 to 10, "50" is reported for
    // its count and "3|12|40" for 12 alone.
    if (values->size() < minCount)
      return fmt::format("has {} entries, needs at least {}", values->size(), minCount);
    for (int value : *values) {
      if (value < min || value > max) return fmt::format("entry {} is outside {} to {}", value, min, max);
    }
    return std::nullopt;
  };
}

CellRule Without(std::string_view characters) {
  // Copies the characters, since the rule may run after the caller's view has ended.
  return [characters = std::string(characters)](std::string_view text) -> std::optional<std::string> {
    if (text.find_first_of(characters) != std::string_view::npos) {
      return fmt::format("\"{}\" holds one of \"{}\", which separate the fields it is written into", text,
                         characters);
    }
    return std::nullopt;
  };
}

}  // namespace rules

std::string_view CellOf(const IData& table, std::string_view column, std::string_view id) {
  return table.Text().Find(column, id).value_or(std::string_view());
}

const IData* TableChecker::Load(std::string_view name) {
  // The map holds each table by unique_ptr, so a returned pointer stays valid while more tables
  // load, as long as the checker lives.
  if (auto found = tables_.find(name); found != tables_.end()) return found->second.get();
  const std::string path = fmt::format("Data/{}", name);
  std::unique_ptr<IData> table;
  try {
    table = std::make_unique<IData>(path);
    loadedNames_.emplace_back(name);
  } catch (const TableLoadError& error) {
    Report(error.Place(), error.Detail());
  }
  // A failed load is remembered too, so it is reported once however many
  // checks refer to the table.
  return tables_.emplace(std::string(name), std::move(table)).first->second.get();
}

bool TableChecker::Ships(std::string_view resourcePath) {
  return engine::LoadTextAsset(resourcePath).has_value();
}

void TableChecker::Report(TablePlace place, std::string message) {
  problems_.push_back({std::move(place), std::move(message), {}});
}

void TableChecker::Report(std::string file, int line, std::string column, std::string message) {
  Report({std::move(file), line, "", std::move(column)}, std::move(message));
}

void TableChecker::Report(const IData& table, std::string_view id, std::string column, std::string message) {
  // LineOf gives 0 for an id without a row, and Describe then words the place as "no row of id".
  Report({table.GetFileName(), table.Text().LineOf(id), std::string(id), std::move(column)},
         std::move(message));
}

void TableChecker::ReportKey(std::string file, std::string key, std::string message) {
  problems_.push_back({{std::move(file), 0, "", ""}, std::move(message), std::move(key)});
}

void TableChecker::CheckColumns(const IData& table, const std::vector<ColumnRule>& columns) {
  const auto& header = table.Text().Columns();
  for (const ColumnRule& column : columns) {
    if (std::find(header.begin(), header.end(), column.column) == header.end()) {
      Report(table.GetFileName(), 1, column.column, "the column is missing from the header");
      // Without this skip, the rows would read the missing column as "" and could each add a
      // report of their own.
      continue;
    }
    for (const TableRow& row : table.Text().Rows()) {
      if (auto problem = column.rule(CellOf(table, column.column, row.id))) {
        Report(table, row.id, column.column, std::move(*problem));
      }
    }
  }
}

std::vector<int> TableChecker::IntegerIds(const IData& table) {
  std::vector<int> ids;
  for (const TableRow& row : table.Text().Rows()) {
    if (auto id = cell::ParseInt(row.id)) {
      ids.push_back(*id);
    } else {
      Report(table, row.id, "", fmt::format("the id \"{}\" is not an integer", row.id));
    }
  }
  return ids;
}

void TableChecker::CheckIdsFromOne(const IData& table, std::string_view what) {
  const auto& rows = table.Text().Rows();
  int expected = 1;
  for (const TableRow& row : rows) {
    const auto id = cell::ParseInt(row.id);
    // The expected number does not advance here, so ids 1, x, 2 bring no report from this check; a
    // caller must also run IntegerIds to catch x.
    if (!id) continue;  // reported by IntegerIds
    if (*id != expected) {
      Report(
          table, row.id, "",
          fmt::format("{} are numbered 1, 2, 3 ... in order: expected id {}, found {}", what, expected, *id));
      // Stops at the first break: ids 1, 2, 4, 5 give one report, expected 3 and found 4, because
      // the rows after a gap would be off as well.
      return;
    }
    ++expected;
  }
  if (rows.empty()) Report(table.GetFileName(), 0, "", fmt::format("the table has no {}", what));
}

void TableChecker::CheckHasIds(const IData& table, const std::vector<int>& ids, std::string_view what) {
  for (int id : ids) {
    // Ids are compared as text, so a row written "07" does not count as id 7.
    if (table.Text().LineOf(fmt::format("{}", id)) == 0) {
      Report(table.GetFileName(), 0, "", fmt::format("there is no row for {} {}", what, id));
    }
  }
}

void TableChecker::CheckReferences(const IData& table, std::string_view column, const IData& target,
                                   std::string_view what) {
  for (const TableRow& row : table.Text().Rows()) {
    const std::string_view text = CellOf(table, column, row.id);
    // An empty cell refers to nothing and passes. A cell "1|9" against a target with rows 1 to 5
    // is reported for 9 alone.
    if (text.empty()) continue;
    for (std::string_view piece : cell::Split(text, '|')) {
      const std::string_view id = cell::Trim(piece);
      if (target.Text().LineOf(id) == 0) {
        Report(table, row.id, std::string(column),
               fmt::format("\"{}\" is not {} (no row of that id in {})", id, what, target.GetFileName()));
      }
    }
  }
}

}  // namespace game
