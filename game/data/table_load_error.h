// A design table that does not load: a missing file, a short row, a repeated id
// or column, a line that does not end in CR, a table past its size limits.
// Carries the place (line 0 = the file as a whole) so tools can point at the
// spot; what() reads "<place>: <detail>", the place as Describe names it.
#pragma once

#include <string>
#include <utility>

#include "engine/core/errors.h"
#include "game/data/table_place.h"

namespace game {

class TableLoadError : public engine::ResourceError {
 public:
  TableLoadError(TablePlace place, std::string detail)
      : engine::ResourceError(Describe(place) + ": " + detail),
        place_(std::move(place)),
        detail_(std::move(detail)) {}

  // A problem of the file as a whole.
  TableLoadError(std::string file, std::string detail)
      : TableLoadError(TablePlace{std::move(file), 0, "", ""}, std::move(detail)) {}

  const TablePlace& Place() const { return place_; }
  const std::string& File() const { return place_.file; }
  int Line() const { return place_.line; }
  const std::string& Detail() const { return detail_; }

 private:
  TablePlace place_;
  std::string detail_;
};

}  // namespace game
