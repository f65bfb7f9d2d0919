// The endless-mode track table: one row per endless track (ids 1, 2, 3, ...),
// naming its road loop, its road and environment models and the lap clock.
#pragma once

#include <string>
#include <string_view>

#include "game/data/i_data.h"
#include "game/data/table_instance.h"

namespace game {

class WuJingScenepathData : public IData {
 public:
  static constexpr std::string_view kFileName = "Data/WuJingScenepathData";
  static WuJingScenepathData& Instance() { return TableInstance<WuJingScenepathData>::Get(); }

  WuJingScenepathData() : IData(kFileName) {}
  explicit WuJingScenepathData(const TableSource& source) : IData(source) {}

  std::string GetSceneName(int id) const;
  std::string GetPathModelName(int id) const;
  int GetPathID(int id) const;
  float GetInitTime(int id) const;
  float GetReduceTime(int id) const;
  float GetMinTime(int id) const;
};

}  // namespace game
