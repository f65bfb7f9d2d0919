// The lucky wheel's eight sectors (rows 1 to 8): each sector's prize, its
// amount and icon. Getters take the sector index s (0 to 7) and read row s + 1.
#pragma once

#include <string>
#include <string_view>

#include "game/data/i_data.h"
#include "game/data/table_instance.h"

namespace game {

class TurnplateData : public IData {
 public:
  static constexpr std::string_view kFileName = "Data/TurnplateData";
  // The "ItemType" of a phone-credit prize.
  static constexpr std::string_view kHuaFei = "HuaFei";
  static TurnplateData& Instance() { return TableInstance<TurnplateData>::Get(); }

  TurnplateData() : IData(kFileName) {}
  explicit TurnplateData(const TableSource& source) : IData(source) {}

  std::string GetAwardName(int s) const;
  // An item type's member name, or "HuaFei".
  std::string GetItemType(int s) const;
  int GetAwardCount(int s) const;
  std::string GetSpriteName(int s) const;
  int GetProbability(int s) const;
  int GetItemCount() const { return GetDataRow(); }
  bool IsHuaFei(int s) const { return GetItemType(s) == kHuaFei; }

  // Pays sector s into the profile: phone credit onto "HuaFeiAmount", any
  // other prize as items; then reports the prize.
  void AddAward(int s) const;
};

}  // namespace game
