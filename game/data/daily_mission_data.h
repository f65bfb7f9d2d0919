// The daily-mission table: one row per mission, ids 1, 2, 3 ... without gaps;
// consecutive rows of one kind form a chain with rising targets.
#pragma once

#include <string>

#include "game/data/daily_mission_type.h"
#include "game/data/i_data.h"
#include "game/data/table_instance.h"

namespace game {

class DailyMissionData : public IData {
 public:
  static constexpr std::string_view kFileName = "Data/DailyMissionData";
  static DailyMissionData& Instance() { return TableInstance<DailyMissionData>::Get(); }

  DailyMissionData() : IData(kFileName) {}
  explicit DailyMissionData(const TableSource& source) : IData(source) {}

  // The reward cell: the kind (1 coins, anything else jewels) and the amount.
  struct Reward {
    int type = 0;
    int count = 0;
  };

  std::string GetMissionName(int id) const;
  std::string GetMissionDes(int id) const;
  DailyMissionType GetMissionType(int id) const;
  int GetMissionTarget(int id) const;
  Reward GetMissionReward(int id) const;
  std::string GetMissionIcon(int id) const;

  // Reads the shipped table again.
  void RefreshData() { InitData(kFileName); }

  // "kind*amount"; nullopt when the cell is not two integers.
  static std::optional<Reward> ParseReward(std::string_view cell);
};

}  // namespace game
