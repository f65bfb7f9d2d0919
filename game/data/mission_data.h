// The level mission table: one row per mission id, with the texts of the
// level-info screen and of the in-race board, the icon, the mission's kind and
// the item it is about.
#pragma once

#include <string>

#include "game/data/i_data.h"
#include "game/data/item_type.h"
#include "game/data/mission_type.h"
#include "game/data/table_instance.h"

namespace game {

class MissionData : public IData {
 public:
  static constexpr std::string_view kFileName = "Data/MissionData";
  static MissionData& Instance() { return TableInstance<MissionData>::Get(); }

  MissionData() : IData(kFileName) {}
  explicit MissionData(const TableSource& source) : IData(source) {}

  std::string GetDesc(int id) const;
  std::string GetIcon(int id) const;
  MissionType GetMissionType(int id) const;
  ItemType GetItemType(int id) const;
  std::string GetGameDes(int id) const;
};

}  // namespace game
