// The endless mode's settings (all in row 1): the item groups it cycles
// through and the jewel reward by distance driven.
#pragma once

#include <string>
#include <vector>

#include "game/data/i_data.h"
#include "game/data/table_instance.h"

namespace game {

class WuJingConfigData : public IData {
 public:
  static constexpr std::string_view kFileName = "Data/WuJingConfigData";
  static constexpr int kRow = 1;
  static WuJingConfigData& Instance() { return TableInstance<WuJingConfigData>::Get(); }

  WuJingConfigData() : IData(kFileName) {}
  explicit WuJingConfigData(const TableSource& source) : IData(source) {}

  std::vector<std::string> GetIDList() const;
  std::vector<int> GetRewardDis() const;
  std::vector<int> GetRewardJewelCount() const;

  // The jewels of a run of this distance: the amount of the highest threshold
  // passed (strictly), or the first amount below every threshold.
  int GetJewelCountByDistance(float distance) const;
};

}  // namespace game
