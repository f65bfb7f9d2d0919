#include "game/data/table_text.h"

#include <algorithm>
#include <unordered_set>

#include <fmt/format.h>

#include "game/data/cell.h"
#include "game/data/table_load_error.h"

namespace game {
namespace {

constexpr char kRowEnd = '\r';
constexpr char kLineFeed = '\n';
constexpr char kCellEnd = ',';
constexpr size_t kKiB = 1024;
constexpr size_t kMiB = 1024 * kKiB;

// Calls visit(index, cell) for the cells of a row, at most limit of them;
// returns how many there were up to that limit.
template <typename Visit>
size_t ForEachCell(std::string_view row, size_t limit, Visit&& visit) {
  size_t count = 0;
  size_t start = 0;
  while (count < limit) {
    const size_t end = row.find(kCellEnd, start);
    visit(count, row.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    ++count;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return count;
}

// The rows of a text in order, each with the line it is on (1 = the first).
class RowReader {
 public:
  explicit RowReader(std::string_view text) : text_(text) {}

  bool Next(std::string_view& row) {
    if (start_ > text_.size()) return false;
    const size_t end = text_.find(kRowEnd, start_);
    row = text_.substr(start_, end == std::string_view::npos ? std::string_view::npos : end - start_);
    start_ = end == std::string_view::npos ? text_.size() + 1 : end + 1;
    ++line_;
    return true;
  }
  int Line() const { return line_; }

 private:
  std::string_view text_;
  size_t start_ = 0;
  int line_ = 0;
};

std::string_view FirstCell(std::string_view row) {
  return row.substr(0, row.find(kCellEnd));
}

bool IsBlank(std::string_view firstCell) {
  return firstCell.empty() || firstCell == "\n";
}

}  // namespace

TableText::TableText() : text_(std::make_unique<std::string>()) {}

TableText TableText::Parse(std::string_view fileName, std::string_view source) {
  if (source.size() > kMaxBytes) {
    throw TableLoadError(std::string(fileName),
                         fmt::format("the table holds {} bytes; a table may hold at most {} MiB",
                                     source.size(), kMaxBytes / kMiB));
  }
  TableText table;
  table.text_ = std::make_unique<std::string>(source);
  const std::string_view text = *table.text_;
  RowReader rows(text);
  // A problem of the line being read; id is "" on the header.
  const auto fail = [&](std::string_view id, std::string_view column, std::string detail) {
    throw TableLoadError({std::string(fileName), rows.Line(), std::string(id), std::string(column)},
                         std::move(detail));
  };
  const auto checkRow = [&](std::string_view row) {
    if (row.size() > kMaxRowBytes) {
      fail("", "",
           fmt::format("the line holds {} bytes; a row may hold at most {} MiB", row.size(),
                       kMaxRowBytes / kMiB));
    }
  };
  const auto checkCell = [&](std::string_view cell, std::string_view id, std::string_view column,
                             std::string_view what) {
    if (cell.size() > kMaxCellBytes) {
      fail(id, column,
           fmt::format("{} holds {} bytes; a cell may hold at most {} KiB", what, cell.size(),
                       kMaxCellBytes / kKiB));
    }
  };

  std::string_view header;
  rows.Next(header);
  checkRow(header);
  // Rows end at CR only, so a file saved with LF line ends would read as one
  // header line holding every row, and yield no data.
  if (header.find(kLineFeed) != std::string_view::npos) {
    fail("", "",
         text.find(kRowEnd) == std::string_view::npos
             ? "the lines end in LF alone, but every row of a table ends in CR LF; saved so, the "
               "file reads as one header line and no rows"
             : "the line ends in LF alone, but every row of a table ends in CR LF");
  }
  std::unordered_set<std::string_view> seenColumns;
  ForEachCell(header, kMaxColumns + 2, [&](size_t index, std::string_view name) {
    checkCell(name, "", "", index == 0 ? "the id column's name" : "a column name");
    if (index == 0) return;
    if (index > kMaxColumns) fail("", "", fmt::format("the header names more than {} columns", kMaxColumns));
    if (!seenColumns.insert(name).second) fail("", "", fmt::format("the column \"{}\" appears twice", name));
    table.columns_.emplace_back(name);
    table.underscores_ |= name.find('_') != std::string_view::npos;
  });
  const size_t columnCount = table.columns_.size();

  // Room for what the text holds: its data rows, and no more rows than its
  // commas fill (each stored cell follows one), so blank rows and short ones
  // take none.
  size_t dataRows = 0;
  RowReader ahead = rows;
  for (std::string_view row; ahead.Next(row);) dataRows += IsBlank(FirstCell(row)) ? 0 : 1;
  if (columnCount > 0) {
    const size_t commas = static_cast<size_t>(std::count(text.begin(), text.end(), kCellEnd));
    dataRows = std::min(dataRows, commas / columnCount);
  }
  table.cells_.reserve(dataRows * columnCount);
  table.rows_.reserve(dataRows);
  table.rowIndex_.reserve(dataRows);

  std::string_view row;
  while (rows.Next(row)) {
    checkRow(row);
    const std::string_view first = FirstCell(row);
    if (IsBlank(first)) continue;
    checkCell(first, "", "", "the id cell");
    const std::string_view id = cell::Trim(first);
    if (const auto [earlier, added] = table.rowIndex_.emplace(id, table.rows_.size()); !added) {
      fail(id, "",
           fmt::format("the id \"{}\" appears twice (line {} has it too)", id,
                       table.rows_[earlier->second].line));
    }
    const size_t found = ForEachCell(row, columnCount + 1, [&](size_t index, std::string_view value) {
      if (index == 0) return;
      checkCell(value, id, table.columns_[index - 1], "the cell");
      table.cells_.push_back(value);
    });
    if (found < columnCount + 1) {
      fail(id, "", fmt::format("the row has {} cells, but the header has {}", found, columnCount + 1));
    }
    table.underscores_ |= id.find('_') != std::string_view::npos;
    table.rows_.push_back({std::string(id), rows.Line()});
  }
  if (table.underscores_ && columnCount > 0) table.CheckKeysAreUnique(fileName);
  return table;
}

void TableText::CheckKeysAreUnique(std::string_view fileName) const {
  // Only reached when a name or an id holds "_": then "A_B" + "_" + "1" and
  // "A" + "_" + "B_1" are one key, and the table cannot hold both.
  std::unordered_set<std::string> keys;
  for (const TableRow& row : rows_) {
    for (const std::string& column : columns_) {
      std::string key = fmt::format("{}_{}", column, row.id);
      if (!keys.insert(key).second) {
        throw TableLoadError(
            {std::string(fileName), row.line, row.id, column},
            fmt::format("the cell key \"{}\" is already taken by another row and column", key));
      }
    }
  }
}

int TableText::ColumnIndex(std::string_view column) const {
  for (size_t i = 0; i < columns_.size(); ++i) {
    if (columns_[i] == column) return static_cast<int>(i);
  }
  return -1;
}

std::optional<std::string_view> TableText::Cell(std::string_view column, std::string_view id) const {
  const int index = ColumnIndex(column);
  if (index < 0) return std::nullopt;
  const auto row = rowIndex_.find(id);
  if (row == rowIndex_.end()) return std::nullopt;
  return cells_[row->second * columns_.size() + static_cast<size_t>(index)];
}

std::optional<std::string_view> TableText::Find(std::string_view column, std::string_view id) const {
  if (!underscores_) return Cell(column, id);
  // The key may split at any of its "_" into a column and a row id.
  const std::string key = fmt::format("{}_{}", column, id);
  for (size_t split = key.find('_'); split != std::string::npos; split = key.find('_', split + 1)) {
    if (auto found = Cell(std::string_view(key).substr(0, split), std::string_view(key).substr(split + 1))) {
      return found;
    }
  }
  return std::nullopt;
}

int TableText::LineOf(std::string_view id) const {
  const auto row = rowIndex_.find(id);
  return row == rowIndex_.end() ? 0 : rows_[row->second].line;
}

}  // namespace game
