// The energy shop's packs (ids 1 to 3): energy received and its price.
#pragma once

#include <string>

#include "game/data/i_data.h"
#include "game/data/item_type.h"
#include "game/data/table_instance.h"

namespace game {

class StrengthData : public IData {
 public:
  static constexpr std::string_view kFileName = "Data/StrengthData";
  static StrengthData& Instance() { return TableInstance<StrengthData>::Get(); }

  StrengthData() : IData(kFileName) {}
  explicit StrengthData(const TableSource& source) : IData(source) {}

  int GetCount(int id) const;
  int GetCostCount(int id) const;
  // The sprite of the price's currency.
  std::string GetTypeName(int id) const;
  // The currency paid.
  ItemType GetItemType(int id) const;
};

}  // namespace game
