// The tutorial's text bubbles, one per tutorial step: text, where the bubble
// sits and its horizontal scale (-1 mirrors it).
#pragma once

#include <optional>
#include <string>

#include "engine/core/math.h"
#include "game/data/i_data.h"
#include "game/data/table_instance.h"

namespace game {

class GuideTextData : public IData {
 public:
  static constexpr std::string_view kFileName = "Data/GuideTextData";
  static GuideTextData& Instance() { return TableInstance<GuideTextData>::Get(); }

  GuideTextData() : IData(kFileName) {}
  explicit GuideTextData(const TableSource& source) : IData(source) {}

  std::string GetText(int id) const;
  // Position cells read "<label>*x*y*z"; the label is for designers only.
  engine::Vector3 GetPosition(int id) const;
  float GetXScale(int id) const;

  // The position of a Position cell; nullopt when it is malformed.
  static std::optional<engine::Vector3> ParsePosition(std::string_view cell);
};

}  // namespace game
