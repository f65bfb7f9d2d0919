// The convert center's table "Data/ConvertCenterData", rows 1 to N: each row
// trades MaterialCount of a material (fruit) item for one target item.
#pragma once

#include <string>

#include "game/data/i_data.h"
#include "game/data/item_type.h"
#include "game/data/table_instance.h"

namespace game {

class ConvertCenterData : public IData {
 public:
  static constexpr std::string_view kFileName = "Data/ConvertCenterData";
  static ConvertCenterData& Instance() { return TableInstance<ConvertCenterData>::Get(); }

  ConvertCenterData() : IData(kFileName) {}
  explicit ConvertCenterData(const TableSource& source) : IData(source) {}

  // The item obtained (column TargetItemType).
  ItemType GetItemType(int Id) const;
  // The material item (column ItemType).
  ItemType GetFruitItemType(int Id) const;
  std::string GetTargetName(int Id) const;
  std::string GetTargetIcon(int Id) const;
  std::string GetMaterialName(int Id) const;
  std::string GetMaterialIcon(int Id) const;
  // The material one target costs.
  int GetMaterialCount(int Id) const;
  std::string GetDescription(int Id) const;
};

}  // namespace game
