// The base of every design table: the cells of one shipped table text
// ("Data/<Name>"), looked up by column name and row id. Typed getters of the
// tables fetch through GetProperty, so a table may redirect look-ups by
// overriding it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/data/table_text.h"

namespace game {

// A table's text given directly, for tools and tests that build one in memory.
struct TableSource {
  std::string fileName;
  std::string text;
};

class IData {
 public:
  IData() = default;
  // Reads the table at once (see InitData).
  explicit IData(std::string_view fileName) { InitData(fileName); }
  explicit IData(const TableSource& source) { InitDataFromText(source.fileName, source.text); }
  virtual ~IData() = default;
  IData(const IData&) = delete;
  IData& operator=(const IData&) = delete;

  // (Re)builds the table from the text resource fileName. Throws TableLoadError
  // naming the file (and the row) when the resource is missing or malformed;
  // the table then keeps what it held before.
  void InitData(std::string_view fileName);
  // The same from a text already in memory.
  void InitDataFromText(std::string_view fileName, std::string_view text);

  int GetDataRow() const { return DataRow; }
  const std::string& GetFileName() const { return FileName; }

  // The cell of column name in row id, or "" (with a diagnostic in the log)
  // when there is none.
  virtual std::string GetProperty(std::string_view name, int id) const;
  virtual std::string GetProperty(std::string_view name, std::string_view id) const;

  // For tools: the parsed table, looked up without diagnostics.
  const TableText& Text() const { return DataTable; }

 protected:
  std::string FileName;
  int DataRow = 0;
  TableText DataTable;
};

}  // namespace game
