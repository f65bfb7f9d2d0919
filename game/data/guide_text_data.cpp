/*
 * Looks up a guide row's text, scale and position, the position being unpacked from a single cell.
 */
#include "game/data/guide_text_data.h"

#include "game/data/cell.h"

namespace game {

std::string GuideTextData::GetText(int id) const {
  return GetProperty("Text", id);
}
float GuideTextData::GetXScale(int id) const {
  return cell::Reader(*this, "XScale", id).Float();
}

std::optional<engine::Vector3> GuideTextData::ParsePosition(std::string_view text) {
  const auto pieces = cell::Split(text, '*');
  // Piece 0 is the label and is skipped, and pieces after the fourth are ignored: "a*1*2*3" gives
  // (1, 2, 3).
  if (pieces.size() < 4) return std::nullopt;
  const auto x = cell::ParseFloat(pieces[1]);
  const auto y = cell::ParseFloat(pieces[2]);
  const auto z = cell::ParseFloat(pieces[3]);
  if (!x || !y || !z) return std::nullopt;
  return engine::Vector3{*x, *y, *z};
}

engine::Vector3 GuideTextData::GetPosition(int id) const {
  const cell::Reader position(*this, "Position", id);
  if (auto value = ParsePosition(position.Text())) return *value;
  // Fail must not return, because no value follows it.
  position.Fail("a label and three numbers separated by \"*\"");
}

}  // namespace game
