// The level's missions in the race, one board per race scene: the place a
// Ranking mission asks for, and a count of the settlings of the missions at a
// won finish.
#pragma once

#include "engine/core/component.h"

namespace game {

class MissionBoard : public engine::Component {
 public:
  // The race scene's board while it exists.
  static MissionBoard* Instance;

  void Awake() override;
  void OnDestroy() override;

  // The place a Ranking mission asks for; any place of a full field when the
  // level has no such mission.
  int minRank = 5;

  // The settling of the missions at the end of a won race, counted in
  // checkMissionCount.
  void CheckMission() { ++checkMissionCount; }
  int checkMissionCount = 0;
};

}  // namespace game
