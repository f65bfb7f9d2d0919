// A hand-editable level table kept in the writable folder, which the race reads
// instead of GameLevelData when asked to, so lap counts and race times can be
// tried out on a device without a new build. Same columns and text format as
// GameLevelData; read only on request.
#pragma once

#include <string>
#include <string_view>

#include "game/data/table_text.h"

namespace game {

class SelfLocalGameLevelData {
 public:
  static constexpr std::string_view fileName = "SelfLocalGameLevelData.csv";
  static constexpr std::string_view kHeader =
      "Id,Note,Content,UseTime,CircleCount,OpponentList,GameLevelModel,SceneType,RoadModelName,RoadPointID";

  static SelfLocalGameLevelData& Instance();

  // Creates the file with just the header when it does not exist, then reads it.
  // Throws TableLoadError when it cannot be read or is malformed (the previous
  // content stays).
  void CheckAndInitData();
  // Reads the file again.
  void RefreshData();

  int GetDataRow() const { return DataRow; }
  const std::string& GetFileName() const { return path_; }
  const TableText& Text() const { return DataTable; }

  // The cell, or "" when there is none (no diagnostic: most levels have no row here).
  std::string GetProperty(std::string_view name, int id) const;

  std::string GetNode(int id) const;
  std::string GetContent(int id) const;
  int GetUseTime(int id) const;
  int GetCircleCount(int id) const;
  std::string GetStrOpponent(int id) const;
  std::string GetGameLevelModel(int id) const;
  std::string GetSceneType(int id) const;
  std::string GetRoadModelName(int id) const;
  std::string GetRoadPointID(int id) const;
  // Whether the level has a row with a non-empty Content.
  bool IsIDExist(int id) const;

 private:
  SelfLocalGameLevelData() = default;

  std::string path_{fileName};
  int DataRow = 0;
  TableText DataTable;
};

}  // namespace game
