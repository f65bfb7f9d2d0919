// The campaign level table: one row per level (ids 1, 2, ...): drops, missions,
// star awards, the map icon, the opponents' catch-up distances and the level's
// gift offers.
#pragma once

#include <string>
#include <vector>

#include "game/data/i_data.h"
#include "game/data/table_instance.h"

namespace game {

class LevelData : public IData {
 public:
  static constexpr std::string_view kFileName = "Data/LevelData";
  static LevelData& Instance() { return TableInstance<LevelData>::Get(); }

  LevelData() : IData(kFileName) {}
  explicit LevelData(const TableSource& source) : IData(source) {}

  std::vector<int> GetDropItemRewardIdList(int id) const;
  std::vector<int> GetDropItemRewardIdListCount(int id) const;
  std::vector<int> GetMissionIdList(int id) const;
  std::vector<int> GetMissionNumList(int id) const;
  // The award for starNum stars: "Name=ItemType=Icon=amount" per reward (from
  // RewardData), joined by "|"; "" when the level gives nothing for it.
  std::string GetLevelAwardStarStr(int starNum, int id) const;
  std::string GetLevelIcon(int id) const;
  float GetAheadDis(int id) const;
  float GetLastDis(int id) const;
  // Gift offers of the level: the offered gift (non-zero = offered), the free
  // gift (1 = free) and the gift for passing the level (1 = offered).
  int GetYizeGiftState(int id) const;
  int GetFreeYizeGiftState(int id) const;
  int GetPassGameGiftState(int id) const;

  // The column of the award for starNum stars.
  static std::string LevelAwardColumn(int starNum);
};

}  // namespace game
