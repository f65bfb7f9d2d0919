// The switches that the host application sends at start-up for the live
// activities; every one is off until the host turns it on.
#pragma once

namespace game {

class PlatformSetting {
 public:
  // The lucky-numbers activity: an endless run's last distance digit counts.
  static inline bool isOpenLuckyNumbersActivity = false;
  // The in-race activity: endless runs add their distance to its score.
  static inline bool isOpenGamePlayingActivity = false;
};

}  // namespace game
