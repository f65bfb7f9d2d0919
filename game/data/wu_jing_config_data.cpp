/*
 * Reads the lists of one settings row and picks a reward by pairing thresholds and amounts by
 * position.
 */
#include "game/data/wu_jing_config_data.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/data/cell.h"

namespace game {

std::vector<std::string> WuJingConfigData::GetIDList() const {
  return cell::Reader(*this, "IDList", kRow).StringList();
}
std::vector<int> WuJingConfigData::GetRewardDis() const {
  return cell::Reader(*this, "RewardDis", kRow).IntList();
}
std::vector<int> WuJingConfigData::GetRewardJewelCount() const {
  return cell::Reader(*this, "RewardJewelCount", kRow).IntList();
}

int WuJingConfigData::GetJewelCountByDistance(float distance) const {
  const std::vector<int> dis = GetRewardDis();
  const std::vector<int> jewel = GetRewardJewelCount();
  int index = 0;
  // Searching from the end finds the highest threshold only if the list ascends. With 100, 300,
  // 500, a distance of 300 gives index 0 and 301 gives index 1.
  for (int i = static_cast<int>(dis.size()) - 1; i >= 0; --i) {
    if (static_cast<float>(dis[static_cast<size_t>(i)]) < distance) {
      index = i;
      break;
    }
  }
  if (jewel.empty()) {
    engine::Log("{}: RewardJewelCount is empty; an endless run earns no jewels", FileName);
    return 0;
  }
  // Covers an amount list shorter than the thresholds; the empty case must return earlier, or the
  // upper bound would be -1.
  index = std::clamp(index, 0, static_cast<int>(jewel.size()) - 1);
  return jewel[static_cast<size_t>(index)];
}

}  // namespace game
