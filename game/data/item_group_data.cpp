/*
 * Turns a group's Content cell into the objects to place and derives the group's length from them.
 * GetContentList fetches the cell, has ParseContent split it, and turns a reported error into an
 * exception. In the cell "|" separates entries, "^" the fields of an entry and "*" the numbers of
 * a field.
 */
#include "game/data/item_group_data.h"

#include <array>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "game/data/cell.h"

namespace game {
namespace {

// The editor writes these exact texts for "no rotation" and "unit scale".
constexpr std::string_view kIdentityRotation = "0.0* 0.0* 0.0* 1.0";
constexpr std::string_view kUnitScale = "1.0* 1.0* 1.0";

// The first count numbers separated by "*"; extra numbers are ignored.
std::optional<std::array<float, 4>> ParseFloats(std::string_view text, size_t count) {
  const auto pieces = cell::Split(text, '*');
  if (pieces.size() < count) return std::nullopt;
  std::array<float, 4> values{};
  for (size_t i = 0; i < count; ++i) {
    auto value = cell::ParseFloat(pieces[i]);
    if (!value) return std::nullopt;
    values[i] = *value;
  }
  return values;
}

}  // namespace

std::string ItemGroupData::GetNode(int id) const {
  return GetProperty("Note", id);
}
std::string ItemGroupData::GetContent(int id) const {
  return GetProperty("Content", id);
}

std::optional<std::vector<ItemContentStru>> ItemGroupData::ParseContent(std::string_view content,
                                                                        std::string* error) {
  std::vector<ItemContentStru> list;
  // The first bad entry ends the parse and the objects read so far are dropped. A caller that
  // needs no reason may pass a null error.
  const auto fail = [&](std::string_view entry, std::string_view what) {
    if (error) *error = fmt::format("entry \"{}\": {}", entry, what);
    return std::nullopt;
  };
  for (std::string_view entry : cell::Split(content, '|')) {
    const auto fields = cell::Split(entry, '^');
    ItemContentStru item;
    item.prefabName = std::string(fields[0]);
    // The position is required, the later fields are not: "cone^1*0*25" gives the prefab "cone" at
    // (1, 0, 25) with default rotation and unit scale.
    const auto pos = fields.size() >= 2 ? ParseFloats(fields[1], 3) : std::nullopt;
    if (!pos) return fail(entry, "the position is not three numbers separated by \"*\"");
    item.pos = {(*pos)[0], (*pos)[1], (*pos)[2]};
    // An absent, empty or identity field leaves the default rotation and skips the number parsing.
    if (fields.size() >= 3 && !fields[2].empty() && fields[2] != kIdentityRotation) {
      const auto rotate = ParseFloats(fields[2], 4);
      if (!rotate) return fail(entry, "the rotation is not four numbers separated by \"*\"");
      item.rotate = {(*rotate)[0], (*rotate)[1], (*rotate)[2], (*rotate)[3]};
    }
    if (fields.size() >= 4 && !fields[3].empty() && fields[3] != kUnitScale) {
      const auto scale = ParseFloats(fields[3], 3);
      if (!scale) return fail(entry, "the scale is not three numbers separated by \"*\"");
      item.scale = {(*scale)[0], (*scale)[1], (*scale)[2]};
    }
    if (fields.size() >= 5) item.otherInfo = std::string(fields[4]);
    list.push_back(std::move(item));
  }
  return list;
}

std::vector<ItemContentStru> ItemGroupData::GetContentList(int id) const {
  const cell::Reader content(*this, "Content", id);
  if (content.Text().empty()) {
    engine::Log("no content");
    return {};
  }
  std::string error;
  auto list = ParseContent(content.Text(), &error);
  if (!list) {
    // Where names the cell, so the message leads to the table row as well as the bad entry.
    throw engine::ParseError(fmt::format("{}: {}", Describe(content.Where()), error));
  }
  return std::move(*list);
}

float ItemGroupData::GetGroupLen(int id) const {
  // Parses the whole cell again; a caller that already holds the list can use the other overload.
  return GetGroupLen(GetContentList(id));
}

// Takes the last object in cell order, not the farthest: z values of 10, 40 and 25 give 25.
float ItemGroupData::GetGroupLen(const std::vector<ItemContentStru>& list) {
  // A group without objects adds no road length rather than failing the race.
  return list.empty() ? 0.0f : list.back().pos.z;
}

}  // namespace game
