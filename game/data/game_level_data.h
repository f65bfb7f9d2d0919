// The race set-up of each campaign level: rule set, laps, time, opponents,
// road and the item groups laid along it.
#pragma once

#include <string>
#include <vector>

#include "game/data/i_data.h"
#include "game/data/table_instance.h"

namespace game {

class GameLevelData : public IData {
 public:
  static constexpr std::string_view kFileName = "Data/GameLevelData";
  static GameLevelData& Instance() { return TableInstance<GameLevelData>::Get(); }

  GameLevelData() : IData(kFileName) {}
  explicit GameLevelData(const TableSource& source) : IData(source) {}

  void RefreshData() { InitData(kFileName); }

  std::string GetContent(int id) const;
  // The item-group ids of Content, in road order.
  std::vector<std::string> GetGroupIDList(int id) const;
  int GetUseTime(int id) const;
  int GetCircleCount(int id) const;
  std::vector<int> GetOpponentList(int id) const;
  // The rule set's member name; ParseGameLevelModel reads it.
  std::string GetGameLevelModel(int id) const;
  std::string GetSceneType(int id) const;
  std::string GetRoadModelName(int id) const;
  std::string GetRoadPointID(int id) const;
};

}  // namespace game
