// The road table's Content cell ("x*y*z" per point, points joined by "^") on
// arbitrary bytes: the parser, the table getter that reports a bad point, the
// writer of the cell, and the sampling of the loop it describes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "game/track/road_data.h"
#include "game/track/road_sampling.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Sampling gives a hundred samples per point; longer loops add nothing new.
constexpr std::size_t kMaxPointsSampled = 256;

// "To within a hundredth of a unit" for values the writer prints in full.
bool Near(float written, float read) {
  return std::fabs(written - read) <= 0.01f + std::fabs(written) * 1e-6f;
}

void CheckWriterRoundTrip(const std::vector<engine::Vector3>& points) {
  const std::string content = game::FormatRoadContent(points);
  const auto again = game::ParseRoadContent(content);
  fuzz::Check(again.has_value(), fmt::format("the written cell \"{:.200}\" does not read back", content));
  fuzz::Check(again->size() == points.size(), "the written cell reads back with another number of points");
  for (std::size_t i = 0; i < points.size(); ++i) {
    const engine::Vector3 a = points[i];
    const engine::Vector3 b = (*again)[i];
    fuzz::Check(Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z),
                fmt::format("point {} moves when written and read back", i + 1));
  }
}

// The same cell through the road table, where a bad point is reported by name.
void CheckTableGetter(std::string_view content, bool parsed) {
  if (content.find_first_of("\r,") != std::string_view::npos) return;  // would end the cell
  const game::RoadData table(
      game::TableSource{"Data/RoadData", fmt::format("Id,Note,Type,Content\r\n1,fuzz,0,{}\r\n", content)});
  try {
    table.GetPointList(1);
    fuzz::Check(parsed, "the table getter accepts a cell the parser refuses");
  } catch (const engine::ParseError&) {
    fuzz::Check(!parsed, "the table getter refuses a cell the parser accepts");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view content = fuzz::AsText(data, size);
  std::size_t badPoint = 0;
  const std::optional<std::vector<engine::Vector3>> points = game::ParseRoadContent(content, &badPoint);
  CheckTableGetter(content, points.has_value());
  if (!points) return 0;

  CheckWriterRoundTrip(*points);
  if (points->size() <= kMaxPointsSampled) {
    const std::vector<engine::Vector3> loop = game::CloseLoop(*points);
    const std::vector<engine::Vector3> samples = game::SampleCatmullRomLoop(loop);
    const std::vector<float> lengths = game::BuildLengthTable(samples);
    fuzz::Check(lengths.empty() || lengths.size() == samples.size(), "the length table misses samples");
  }
  return 0;
}
