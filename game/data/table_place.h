// Where in a design table something is, named the one way that load errors,
// bad cells and the table check all name it:
//   "Data/LevelData line 3 (id 101), column Name"
// The line is the 1-based line of the file (the header is line 1) and the id
// the row's key, so a designer finds the spot by either.
#pragma once

#include <string>

namespace game {

struct TablePlace {
  std::string file;
  // 0: the file as a whole, or a row the file does not have.
  int line = 0;
  // The row's id; "" for a place that is no data row (the header, the file).
  std::string id;
  // "" for the whole line.
  std::string column;
};

// The place as above, leaving out what is not known: "Data/X line 1",
// "Data/X line 3 (id 101)", "Data/X" and, for an id that no row has,
// "Data/X (no row of id 999), column Name".
std::string Describe(const TablePlace& place);

}  // namespace game
