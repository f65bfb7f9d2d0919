// The design tables of the activity screens: the lucky numbers' rewards, the
// clearance red envelopes and the stages of the in-race activity.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/data/enum_names.h"
#include "game/data/i_data.h"
#include "game/data/table_instance.h"

namespace game {

enum class LuckyNumbersType : int { One = 0, Six = 1, Eight = 2, OneSixEight = 3 };

inline constexpr EnumNames<LuckyNumbersType, 4> kLuckyNumbersTypeNames{
    0, {"One", "Six", "Eight", "OneSixEight"}};

// One row per lucky-number reward (ids 1, 2, 3, ...).
class LuckyNumbersData : public IData {
 public:
  static constexpr std::string_view kFileName = "Data/LuckyNumbersData";
  static LuckyNumbersData& Instance() { return TableInstance<LuckyNumbersData>::Get(); }

  LuckyNumbersData() : IData(kFileName) {}
  explicit LuckyNumbersData(const TableSource& source) : IData(source) {}

  // A reward id (for the icon) that is also the item type paid.
  int GetAwardType(int id) const;
  int GetAwardCount(int id) const;
  std::string GetDesc(int id) const;
  LuckyNumbersType GetLuckyNumbersType(int id) const;
};

// The five clearance red envelopes (rows 1 to 5).
class ClearanceRedPaperData : public IData {
 public:
  static constexpr std::string_view kFileName = "Data/ClearanceRedPaperData";
  static ClearanceRedPaperData& Instance() { return TableInstance<ClearanceRedPaperData>::Get(); }

  ClearanceRedPaperData() : IData(kFileName) {}
  explicit ClearanceRedPaperData(const TableSource& source) : IData(source) {}

  // The campaign level to get past, as the table writes it.
  std::string GetTargetLevel(int Id) const;
  std::vector<int> GetAwardType(int Id) const;
  std::vector<int> GetAwardCount(int Id) const;
};

// The four stages of the in-race activity (rows 1 to 4).
class GamePlayingActivityData : public IData {
 public:
  static constexpr std::string_view kFileName = "Data/GamePlayingActivityData";
  static GamePlayingActivityData& Instance() { return TableInstance<GamePlayingActivityData>::Get(); }

  GamePlayingActivityData() : IData(kFileName) {}
  explicit GamePlayingActivityData(const TableSource& source) : IData(source) {}

  int GetAwardType(int id) const;
  int GetAwardCount(int id) const;
  int GetScore(int id) const;
};

}  // namespace game
