// The daily-mission checker that progress reports go to from the race: a
// singleton scene component that survives scene changes. It keeps the
// reports it is told, so that reporters can be checked.
#pragma once

#include <vector>

#include "game/data/mono_singleton_base.h"
#include "game/rewards/daily_mission_type.h"

namespace game {

class DailyMissionCheckManager : public MonoSingletonBase<DailyMissionCheckManager> {
 public:
  void Awake() override;

  struct Report {
    DailyMissionType type;
    int num;
    friend bool operator==(const Report&, const Report&) = default;
  };

  // A progress report: num more of the kind.
  void Check(DailyMissionType type, int num);

  // Every report received, oldest first.
  std::vector<Report> reports;

  // Forgets every report (tests start each case from a clean checker).
  void ResetForTesting();
};

}  // namespace game
