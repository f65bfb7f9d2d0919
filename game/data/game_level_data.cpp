/*
 * Reads the columns of a level's row by id, taking text straight from GetProperty and converting
 * numbers and lists through cell::Reader on every call.
 */
#include "game/data/game_level_data.h"

#include "game/data/cell.h"

namespace game {

// The raw cell text; the base look-up logs a missing cell and gives "".
std::string GameLevelData::GetContent(int id) const {
  return GetProperty("Content", id);
}
std::vector<std::string> GameLevelData::GetGroupIDList(int id) const {
  // Reads the same cell as GetContent, but split into its separate ids.
  return cell::Reader(*this, "Content", id).StringList();
}
int GameLevelData::GetUseTime(int id) const {
  return cell::Reader(*this, "UseTime", id).Int();
}
int GameLevelData::GetCircleCount(int id) const {
  return cell::Reader(*this, "CircleCount", id).Int();
}
std::vector<int> GameLevelData::GetOpponentList(int id) const {
  return cell::Reader(*this, "OpponentList", id).IntList();
}
std::string GameLevelData::GetGameLevelModel(int id) const {
  return GetProperty("GameLevelModel", id);
}
std::string GameLevelData::GetSceneType(int id) const {
  return GetProperty("SceneType", id);
}
std::string GameLevelData::GetRoadModelName(int id) const {
  return GetProperty("RoadModelName", id);
}
std::string GameLevelData::GetRoadPointID(int id) const {
  return GetProperty("RoadPointID", id);
}

}  // namespace game
