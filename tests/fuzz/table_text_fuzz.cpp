// The table text reader on arbitrary bytes: TableText::Parse and IData's load
// from text. A text either loads or is refused with a TableLoadError; a loaded
// table answers for every (column, row) cell it holds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/data/i_data.h"
#include "game/data/table_load_error.h"
#include "game/data/table_text.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Column names compared, at most, when every cell is looked up.
constexpr std::size_t kMaxLookupWork = 20'000'000;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SetUpEnvironment();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::AsText(data, size);
  game::TableText table;
  try {
    table = game::TableText::Parse("Data/Fuzz", text);
  } catch (const game::TableLoadError& error) {
    fuzz::Check(error.File() == "Data/Fuzz", "a load error names another file");
    return 0;
  }

  // A look-up scans the column names, so asking for every cell of a table
  // with thousands of columns would take the whole time budget: wide tables
  // have their first and last column asked.
  const std::vector<std::string>& columns = table.Columns();
  const bool everyColumn = columns.size() * table.CellCount() <= kMaxLookupWork;
  const auto checkCell = [&](const std::string& column, const game::TableRow& row) {
    fuzz::Check(table.Find(column, row.id).has_value(),
                fmt::format("the cell of column \"{:.100}\" in row \"{:.100}\" is lost", column, row.id));
  };
  for (const game::TableRow& row : table.Rows()) {
    fuzz::Check(table.LineOf(row.id) == row.line, fmt::format("row \"{:.100}\" is not found again", row.id));
    if (columns.empty()) continue;
    if (everyColumn) {
      for (const std::string& column : columns) checkCell(column, row);
    } else {
      checkCell(columns.front(), row);
      checkCell(columns.back(), row);
    }
  }
  fuzz::Check(table.CellCount() == table.Rows().size() * table.Columns().size(),
              "the table holds another number of cells than rows times columns");

  game::IData loaded(game::TableSource{"Data/Fuzz", std::string(text)});
  fuzz::Check(static_cast<std::size_t>(loaded.GetDataRow()) == table.Rows().size(),
              "DataRow differs from the rows parsed");
  return 0;
}
