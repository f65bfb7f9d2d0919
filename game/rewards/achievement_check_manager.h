// The achievement checker that progress reports go to from anywhere in the game:
// a singleton scene component that survives scene changes. It keeps what it is
// told (the reports, the tracked ids and the finished set), so that reporters
// can be checked.
#pragma once

#include <optional>
#include <set>
#include <vector>

#include "game/data/mono_singleton_base.h"
#include "game/rewards/achievement_type.h"

namespace game {

class AchievementCheckManager : public MonoSingletonBase<AchievementCheckManager> {
 public:
  AchievementCheckManager() = default;

  void Awake() override;

  struct Report {
    AchievementType type;
    int num;
    friend bool operator==(const Report&, const Report&) = default;
  };

  // A progress report: num more (or the new value) of the kind.
  void Check(AchievementType type, int num);
  // The stored "Ids" list was written.
  void RefreshIds(const std::optional<std::vector<int>>& newIds);
  // The stored "AlreadyIsGet" list was written.
  void RefreshAlreadyDone(const std::optional<std::vector<int>>& AlreadyDone);

  std::optional<std::vector<int>> AchievementIds;
  std::set<int> AchievementAlreadyDone;
  // Every report received, oldest first.
  std::vector<Report> reports;

  // Forgets everything (tests start each case from a clean checker).
  void ResetForTesting();
};

}  // namespace game
