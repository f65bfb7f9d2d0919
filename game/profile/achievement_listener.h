// What the profile tells the achievement checker: coins and jewels gained,
// heroes owned and upgraded, and every write of the slot lists the checker
// mirrors. The checker installs itself with PlayerData::SetAchievementListener;
// with none installed the profile reports to nobody.
#pragma once

#include <optional>
#include <vector>

#include "game/data/achievement_type.h"

namespace game {

class AchievementListener {
 public:
  virtual ~AchievementListener() = default;

  // A progress report: num more (or the new value) of the kind.
  virtual void Check(AchievementType type, int num) = 0;
  // The stored "Ids" list was written.
  virtual void RefreshIds(const std::optional<std::vector<int>>& newIds) = 0;
  // The stored "AlreadyIsGet" list was written.
  virtual void RefreshAlreadyDone(const std::optional<std::vector<int>>& AlreadyDone) = 0;
};

}  // namespace game
