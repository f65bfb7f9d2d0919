// The prop table: per prop kind (ids 11 to 25, the PropType values) its coins,
// effect and stun durations, icon and draw weights.
#pragma once

#include <string>

#include "game/data/i_data.h"
#include "game/data/table_instance.h"

namespace game {

class PropConfigData : public IData {
 public:
  static constexpr std::string_view kFileName = "Data/PropConfigData";
  static PropConfigData& Instance() { return TableInstance<PropConfigData>::Get(); }

  PropConfigData() : IData(kFileName) {}
  explicit PropConfigData(const TableSource& source) : IData(source) {}

  void RefreshData() { InitData(kFileName); }

  int GetAddCoin(int id) const;
  float GetSkillTime(int id) const;
  float GetVertigoTime(int id) const;
  std::string GetIconName(int id) const;
  float GetPropRate(int id) const;
  float GetNPCPropRate(int id) const;
};

}  // namespace game
