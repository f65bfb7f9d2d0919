// The road table: one row per road loop, its control points in driving order
// in the Content cell ("x*y*z" per point, points joined by "^").
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "game/data/i_data.h"
#include "game/data/table_instance.h"

namespace game {

class RoadData : public IData {
 public:
  static constexpr std::string_view kFileName = "Data/RoadData";
  static RoadData& Instance() { return TableInstance<RoadData>::Get(); }

  RoadData() : IData(kFileName) {}
  explicit RoadData(const TableSource& source) : IData(source) {}

  void RefreshData() { InitData(kFileName); }

  std::string GetNote(int id) const;
  std::string GetType(int id) const;
  std::string GetContent(int id) const;
  // The control points of Content, in order; numbers after the third of a
  // point are ignored. Throws engine::ParseError naming the file, line, id
  // and point when a point has fewer than three numbers or one is not a
  // number (an empty or missing cell included), and the file and id when no
  // row has the id.
  std::vector<engine::Vector3> GetPointList(int id) const;

  // The ids of every road, in file order.
  std::vector<int> GetIds() const;
};

// The control points of a Content cell. Nullopt when a point has fewer than
// three numbers or one of them is not a number; *badPoint (when given) is
// then that point's index from 0.
std::optional<std::vector<engine::Vector3>> ParseRoadContent(std::string_view content,
                                                             std::size_t* badPoint = nullptr);

// The Content cell that GetPointList reads back as these points (to within a
// hundredth of a unit).
std::string FormatRoadContent(std::span<const engine::Vector3> points);

}  // namespace game
