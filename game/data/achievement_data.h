// The achievement table: one row per achievement level, the three levels of a
// kind on consecutive ids (3k + 1, 3k + 2, 3k + 3 for the kind in slot k).
#pragma once

#include <string>
#include <vector>

#include "game/data/i_data.h"
#include "game/data/table_instance.h"

namespace game {

class AchievementData : public IData {
 public:
  static constexpr std::string_view kFileName = "Data/AchievementData";
  static AchievementData& Instance() { return TableInstance<AchievementData>::Get(); }

  AchievementData() : IData(kFileName) {}
  explicit AchievementData(const TableSource& source) : IData(source) {}

  std::string GetTitleName(int id) const;
  std::string GetIconName(int id) const;
  std::string GetDesc(int id) const;
  // The kind: the value of an AchievementType member.
  int GetCheckType(int id) const;
  bool GetIsCumulative(int id) const;
  int GetLevel(int id) const;
  int GetTargetNum(int id) const;
  std::vector<int> GetRewardIdArr(int id) const;
  std::vector<int> GetRewardCountArr(int id) const;
};

}  // namespace game
