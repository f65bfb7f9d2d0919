/*
 * Keeps a level table read from a file in the writable folder. Instance reads nothing, so
 * CheckAndInitData or RefreshData must run before the getters can find a row. The first makes the
 * file if needed and hands over to the second, which replaces DataTable and then DataRow. The
 * getters look cells up by column and id, through GetProperty or cell::Reader.
 */
#include "game/data/self_local_game_level_data.h"

#include <fmt/format.h>

#include "game/data/cell.h"
#include "game/data/file_tool.h"
#include "game/data/table_load_error.h"

namespace game {

SelfLocalGameLevelData& SelfLocalGameLevelData::Instance() {
  static SelfLocalGameLevelData instance;
  return instance;
}

void SelfLocalGameLevelData::CheckAndInitData() {
  // The header line ends in CR LF like every table, so rows a designer adds
  // after it read as rows.
  if (!FileTool::IsFileExists(fileName)) FileTool::createORwriteFile(fileName, fmt::format("{}\r", kHeader));
  RefreshData();
}

void SelfLocalGameLevelData::RefreshData() {
  const auto text = FileTool::ReadFile(fileName, false);
  if (!text) {
    throw TableLoadError(std::string(fileName), fmt::format("cannot read it in {}", FileTool::RootPath()));
  }
  // Malformed text throws before the assignment, so the old rows stay; DataRow is set afterwards
  // and so keeps matching them.
  DataTable = TableText::Parse(fileName, *text);
  DataRow = static_cast<int>(DataTable.Rows().size());
}

// A missing cell and an empty one both read as "", so callers cannot tell them apart; IsIDExist
// builds on this.
std::string SelfLocalGameLevelData::GetProperty(std::string_view name, int id) const {
  return std::string(DataTable.Find(name, fmt::format("{}", id)).value_or(std::string_view()));
}

std::string SelfLocalGameLevelData::GetNode(int id) const {
  return GetProperty("Note", id);
}
std::string SelfLocalGameLevelData::GetContent(int id) const {
  return GetProperty("Content", id);
}
int SelfLocalGameLevelData::GetUseTime(int id) const {
  return cell::Reader(*this, "UseTime", id).Int();
}
int SelfLocalGameLevelData::GetCircleCount(int id) const {
  return cell::Reader(*this, "CircleCount", id).Int();
}
std::string SelfLocalGameLevelData::GetStrOpponent(int id) const {
  return GetProperty("OpponentList", id);
}
std::string SelfLocalGameLevelData::GetGameLevelModel(int id) const {
  return GetProperty("GameLevelModel", id);
}
std::string SelfLocalGameLevelData::GetSceneType(int id) const {
  return GetProperty("SceneType", id);
}
std::string SelfLocalGameLevelData::GetRoadModelName(int id) const {
  return GetProperty("RoadModelName", id);
}
std::string SelfLocalGameLevelData::GetRoadPointID(int id) const {
  return GetProperty("RoadPointID", id);
}
bool SelfLocalGameLevelData::IsIDExist(int id) const {
  return !GetContent(id).empty();
}

}  // namespace game
