// In-race prices of the props that can be bought when out of stock; row ids are
// the stock items' ItemType values (FlyBomb, ProtectShield, SpeedUp).
#pragma once

#include <string>

#include "game/data/i_data.h"
#include "game/data/table_instance.h"

namespace game {

class BuySkillData : public IData {
 public:
  static constexpr std::string_view kFileName = "Data/BuySkillData";
  static BuySkillData& Instance() { return TableInstance<BuySkillData>::Get(); }

  BuySkillData() : IData(kFileName) {}
  explicit BuySkillData(const TableSource& source) : IData(source) {}

  // "Jewel" for a jewel price.
  std::string GetBuyType(int id) const;
  // The price as shown and charged (an integer text).
  std::string GetCost(int id) const;
};

}  // namespace game
