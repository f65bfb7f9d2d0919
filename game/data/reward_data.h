// The reward table: what each reward id pays (an item type), its name and icon.
#pragma once

#include <string>

#include "game/data/i_data.h"
#include "game/data/item_type.h"
#include "game/data/table_instance.h"

namespace game {

class RewardData : public IData {
 public:
  static constexpr std::string_view kFileName = "Data/RewardData";
  static RewardData& Instance() { return TableInstance<RewardData>::Get(); }

  RewardData() : IData(kFileName) {}
  explicit RewardData(const TableSource& source) : IData(source) {}

  std::string GetName(int id) const;
  ItemType GetItemType(int id) const;
  std::string GetIconName(int id) const;
};

}  // namespace game
