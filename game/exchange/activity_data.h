// The activity list's table "Data/ActivityData", rows 1 to 4: each row's icon,
// title, description and the module its button opens.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/data/i_data.h"
#include "game/data/table_instance.h"
#include "game/frontend/ui_scene_module_table.h"

namespace game {

// The rows whose markers the live-operation screens show: each screen marks
// the row of this number, so the table must put its module there.
enum class ActivityRow : int { LuckyNumbers = 1, GamePlaying = 3, ClearanceRedPaper = 4 };

class ActivityData : public IData {
 public:
  static constexpr std::string_view kFileName = "Data/ActivityData";
  static constexpr int kRowCount = 4;
  static ActivityData& Instance() { return TableInstance<ActivityData>::Get(); }

  ActivityData() : IData(kFileName) {}
  explicit ActivityData(const TableSource& source) : IData(source) {}

  std::string GetTitle(int Id) const;
  std::string GetIconName(int Id) const;
  std::string GetDesc(int Id) const;
  // engine::ParseError naming the cell when it is no member name.
  UISceneModuleType GetUISceneModuleType(int Id) const;
};

}  // namespace game
