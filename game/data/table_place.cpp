/*
 * Builds the place text piece by piece; the line number decides whether an id reads as a found row
 * or a missing one.
 */
#include "game/data/table_place.h"

#include <fmt/format.h>

namespace game {

std::string Describe(const TablePlace& place) {
  std::string text = place.file;
  if (place.line > 0) {
    text += fmt::format(" line {}", place.line);
    if (!place.id.empty()) text += fmt::format(" (id {})", place.id);
  } else if (!place.id.empty()) {
    text += fmt::format(" (no row of id {})", place.id);
  }
  if (!place.column.empty()) text += fmt::format(", column {}", place.column);
  return text;
}

}  // namespace game
