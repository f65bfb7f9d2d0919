// The parsed form of a design table text. A cell is addressed by column name
// and row id, and the look-up follows the key rule of the format: the cell of
// column C in row R answers the key C + "_" + R.
//
// The format: rows end at every CR (a LF after it stays at the start of the
// next row's first cell and is trimmed off with the id); cells end at every
// comma, with no quoting; row 0 is the header and fixes how many cells of each
// row count; a row whose first cell is "" or a lone LF is blank. A header that
// holds a LF is refused: the lines of that file end in LF alone.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace game {

// One data row: its id as stored (trimmed) and its 1-based line in the file
// (line 1 is the header).
struct TableRow {
  std::string id;
  int line = 0;
};

class TableText {
 public:
  // Limits of one table text, far above what a design table needs (the
  // largest ships at a few KB) and low enough that a broken or foreign file
  // is refused with a clear error rather than exhausting memory.
  static constexpr size_t kMaxBytes = 16 * 1024 * 1024;
  static constexpr size_t kMaxRowBytes = 1024 * 1024;
  static constexpr size_t kMaxCellBytes = 256 * 1024;
  // Columns after the id column.
  static constexpr size_t kMaxColumns = 4096;

  TableText();

  // Parses the text; throws TableLoadError naming fileName and the line for a
  // header line that ends in LF without CR (a file saved with LF line ends),
  // a repeated column name, a row with fewer cells than the header, a
  // repeated row id, two cells whose keys coincide, or a text, line, cell or
  // header past the limits above.
  static TableText Parse(std::string_view fileName, std::string_view text);

  // The cell stored under key column + "_" + id, or nullopt.
  std::optional<std::string_view> Find(std::string_view column, std::string_view id) const;

  // The header's column names after the id column, exactly as written.
  const std::vector<std::string>& Columns() const { return columns_; }
  const std::vector<TableRow>& Rows() const { return rows_; }
  // The line of the row of this id, or 0 when no row has it.
  int LineOf(std::string_view id) const;
  size_t CellCount() const { return cells_.size(); }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };

  // The one cell of exactly this column and row, if any.
  std::optional<std::string_view> Cell(std::string_view column, std::string_view id) const;
  int ColumnIndex(std::string_view column) const;
  void CheckKeysAreUnique(std::string_view fileName) const;

  // Cells and row ids are views into this copy of the text; it sits on the
  // heap so moving the table keeps them valid.
  std::unique_ptr<std::string> text_;
  std::vector<std::string> columns_;
  std::vector<TableRow> rows_;
  std::unordered_map<std::string_view, size_t, Hash, std::equal_to<>> rowIndex_;
  // Row-major: the cells of row r are cells_[r * columns_.size() ...].
  std::vector<std::string_view> cells_;
  // Whether a name or an id holds "_", which lets one key stand for more than
  // one (column, row) pair.
  bool underscores_ = false;
};

}  // namespace game
