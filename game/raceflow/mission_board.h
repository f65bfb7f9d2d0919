// The level's missions in the race, one board per race scene. This is the
// minimal form the race rules and the race flow use (the place a Ranking
// mission asks for, and the settling of the missions at a won finish, which it
// only counts); the missions work completes it with the mission list and its
// judging.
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

  // Judges the missions that are decided at the end of a won race.
  void CheckMission() { ++checkMissionCount; }
  int checkMissionCount = 0;
};

}  // namespace game
