// The automatic gift offers of the front end: which offer is due and how often
// the player has entered the menu screens. This is the minimal form the race
// flow calls (whether an offer is due, and the level-select entry count); the
// front end completes it with the offer rules.
#pragma once

#include <set>

namespace game {

enum class AutomaticGiftName : int {
  DoubleCoin = 0,
};

class AutoGiftChecker {
 public:
  // Whether the offer should be made now.
  static bool ForeseeAutoGiftCheck(AutomaticGiftName giftName) { return dueGifts.count(giftName) > 0; }

  // Times the level selection was entered since the game started.
  static inline int iEnterLevelSelectTimes = 0;
  // The offers that are due; none until the offer rules exist.
  static inline std::set<AutomaticGiftName> dueGifts;
};

}  // namespace game
