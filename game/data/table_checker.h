// The machinery of the designer's table check: loads shipped tables, checks
// their columns, ids and cross-references against rules, and collects every
// problem with its file, line, row id and column. Each table (or JSON resource) has one
// check function that uses it; the command line lists those functions.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/i_data.h"
#include "game/data/table_place.h"

namespace game {

// One problem in a shipped file, at a place that Describe names. A JSON
// resource names the member instead (key, with "/" between levels).
struct TableProblem {
  TablePlace place;
  std::string message;
  std::string key;
};

// What is wrong with a cell, or nullopt when it follows the rule.
using CellRule = std::function<std::optional<std::string>(std::string_view cell)>;

struct ColumnRule {
  std::string column;
  CellRule rule;
};

namespace rules {
CellRule AnyText();
CellRule NonEmpty();
CellRule Int(int min, int max);
CellRule Float(float min, float max);
CellRule Bool();
CellRule OneOf(std::vector<std::string> allowed);
// A list of integers separated by "|", with at least minCount elements, each in range.
CellRule IntList(size_t minCount, int min, int max);
// Text without any of these characters.
CellRule Without(std::string_view characters);
}  // namespace rules

class TableChecker {
 public:
  // The table "Data/<name>", loaded once; nullptr (with the load failure
  // reported) when it does not load.
  const IData* Load(std::string_view name);
  // Whether a resource ships at all (for cross-references to tables that other
  // parts of the game add).
  static bool Ships(std::string_view resourcePath);

  void Report(TablePlace place, std::string message);
  // A problem of the file as a whole (line 0) or of a line that is no data
  // row (the header, line 1).
  void Report(std::string file, int line, std::string column, std::string message);
  // A problem in the row of this id.
  void Report(const IData& table, std::string_view id, std::string column, std::string message);
  // A problem at a member of a JSON resource.
  void ReportKey(std::string file, std::string key, std::string message);

  // Every column is in the header and every cell of it follows its rule.
  void CheckColumns(const IData& table, const std::vector<ColumnRule>& columns);
  // Every row id is an integer; returns them in file order.
  std::vector<int> IntegerIds(const IData& table);
  // The row ids are exactly 1, 2, ... n in file order.
  void CheckIdsFromOne(const IData& table, std::string_view what);
  // Every expected id has a row.
  void CheckHasIds(const IData& table, const std::vector<int>& ids, std::string_view what);
  // Every element of the column's list (separator sep) is a row id of target.
  void CheckReferences(const IData& table, std::string_view column, const IData& target,
                       std::string_view what);

  const std::vector<TableProblem>& Problems() const { return problems_; }
  // Names of the tables that loaded, in load order.
  const std::vector<std::string>& Loaded() const { return loadedNames_; }

 private:
  std::map<std::string, std::unique_ptr<IData>, std::less<>> tables_;
  std::vector<std::string> loadedNames_;
  std::vector<TableProblem> problems_;
};

// One entry of the check list: the table (or resource) and its check.
struct TableCheckEntry {
  std::string_view name;
  void (*check)(TableChecker& checker);
};

// The cell of a row, or "" when it has none (no diagnostic).
std::string_view CellOf(const IData& table, std::string_view column, std::string_view id);

}  // namespace game
