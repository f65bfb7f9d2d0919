// A design table that does not load: a missing file, a short row, a repeated id
// or column. Carries the file and the row (1 = the header line, 0 = the file as
// a whole) so tools can point at the spot; what() reads
// "<file> row <row>: <detail>".
#pragma once

#include <string>
#include <utility>

#include <fmt/format.h>

#include "engine/core/errors.h"

namespace game {

class TableLoadError : public engine::ResourceError {
 public:
  TableLoadError(std::string file, int row, std::string detail)
      : engine::ResourceError(row > 0 ? fmt::format("{} row {}: {}", file, row, detail)
                                      : fmt::format("{}: {}", file, detail)),
        file_(std::move(file)),
        row_(row),
        detail_(std::move(detail)) {}

  const std::string& File() const { return file_; }
  int Row() const { return row_; }
  const std::string& Detail() const { return detail_; }

 private:
  std::string file_;
  int row_;
  std::string detail_;
};

}  // namespace game
