/*
 * Turns a road's Content cell into control points and back. GetPointList checks that the row
 * exists, hands the cell to ParseRoadContent, and turns a reported bad index into an error naming
 * that point. FormatRoadContent writes the same layout, rounding each coordinate to two decimals.
 */
#include "game/track/road_data.h"

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "game/data/cell.h"

namespace game {

std::string RoadData::GetNote(int id) const {
  return GetProperty("Note", id);
}
std::string RoadData::GetType(int id) const {
  return GetProperty("Type", id);
}
std::string RoadData::GetContent(int id) const {
  return GetProperty("Content", id);
}

std::vector<engine::Vector3> RoadData::GetPointList(int id) const {
  if (Text().LineOf(fmt::format("{}", id)) == 0) {
    throw engine::ParseError(fmt::format("{}: there is no road {}", FileName, id));
  }
  const cell::Reader content(*this, "Content", id);
  std::size_t badPoint = 0;
  std::optional<std::vector<engine::Vector3>> points = ParseRoadContent(content.Text(), &badPoint);
  if (!points) {
    // Splitting on the same '^' as the parser makes badPoint a valid index into these pieces; the
    // message counts from 1, so index 0 reads as point 1.
    const std::vector<std::string_view> pieces = cell::Split(content.Text(), '^');
    cell::ThrowBadCell(content.Where(), pieces[badPoint],
                       fmt::format("a point \"x*y*z\" (point {} of the loop)", badPoint + 1));
  }
  return std::move(*points);
}

std::vector<int> RoadData::GetIds() const {
  std::vector<int> ids;
  for (const TableRow& row : Text().Rows()) {
    // Rows whose id is not an integer are skipped, not reported.
    if (auto id = cell::ParseInt(row.id)) ids.push_back(*id);
  }
  return ids;
}

std::optional<std::vector<engine::Vector3>> ParseRoadContent(std::string_view content,
                                                             std::size_t* badPoint) {
  const std::vector<std::string_view> pieces = cell::Split(content, '^');
  std::vector<engine::Vector3> points;
  points.reserve(pieces.size());
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const std::vector<std::string_view> numbers = cell::Split(pieces[i], '*');
    float xyz[3] = {};
    for (std::size_t j = 0; j < 3; ++j) {
      // A missing number fails just like an unreadable one: "5*0" stops at j = 2.
      const std::optional<float> value = j < numbers.size() ? cell::ParseFloat(numbers[j]) : std::nullopt;
      if (!value) {
        if (badPoint) *badPoint = i;
        return std::nullopt;
      }
      xyz[j] = *value;
    }
    points.emplace_back(xyz[0], xyz[1], xyz[2]);
  }
  return points;
}

namespace {

// Two decimals without trailing zeros, and never "-0".
std::string FormatCoordinate(float value) {
  // The fixed decimals keep the zero stripping off the integer digits: 100 goes "100.00", "100.",
  // "100", while -0.004 goes "-0.00", "-0.", "-0", "0".
  std::string text = fmt::format("{:.2f}", value);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  if (text == "-0") text = "0";
  return text;
}

}  // namespace

std::string FormatRoadContent(std::span<const engine::Vector3> points) {
  std::string content;
  for (const engine::Vector3& p : points) {
    // Empty only before the first point, so no '^' leads or trails.
    if (!content.empty()) content += '^';
    content += FormatCoordinate(p.x);
    content += '*';
    content += FormatCoordinate(p.y);
    content += '*';
    content += FormatCoordinate(p.z);
  }
  return content;
}

}  // namespace game
