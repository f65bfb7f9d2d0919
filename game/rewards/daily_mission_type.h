// The kinds of progress the daily missions count.
#pragma once

namespace game {

enum class DailyMissionType : int {
  // A prop used by the player in a race.
  UseProp = 0,
  // An endless run finished.
  ClassModel = 1,
  // A campaign race won.
  LevelModel = 2,
};

}  // namespace game
