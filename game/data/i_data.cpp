/*
 * Loads a table's text, parses it and serves its cells as strings; a missing file throws, while a
 * missing cell is logged and read as "".
 */
#include "game/data/i_data.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "game/data/table_load_error.h"

namespace game {

void IData::InitData(std::string_view fileName) {
  const auto text = engine::LoadTextAsset(fileName);
  if (!text) throw TableLoadError(std::string(fileName), "the table file is missing");
  InitDataFromText(fileName, *text);
}

void IData::InitDataFromText(std::string_view fileName, std::string_view text) {
  // Parsed into a local first, so an exception leaves the old table, name and row count in place.
  TableText parsed = TableText::Parse(fileName, text);
  DataTable = std::move(parsed);
  FileName = std::string(fileName);
  DataRow = static_cast<int>(DataTable.Rows().size());
}

std::string IData::GetProperty(std::string_view name, int id) const {
  char digits[16];
  const auto result = std::to_chars(digits, digits + sizeof(digits), id);
  // Goes through the virtual text overload, so overriding that one redirects look-ups by number
  // too.
  return GetProperty(name, std::string_view(digits, static_cast<size_t>(result.ptr - digits)));
}

std::string IData::GetProperty(std::string_view name, std::string_view id) const {
  if (const auto cell = DataTable.Find(name, id)) return std::string(*cell);
  engine::Log("<color=yellow>This File : {} key : {} and {} is missing! Please Check Data File.</color>",
              FileName, id, name);
  return {};
}

}  // namespace game
