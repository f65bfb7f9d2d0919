// The automatic gift offers of the front end: which offer is due and how often
// the player has entered the main menu and the level selection.
#pragma once

#include <set>

namespace game {

enum class AutomaticGiftName : int {
  DoubleCoin = 0,
  HuiKuiBigGift,
  NewPlayerGift,
};

class AutoGiftChecker {
 public:
  // Whether the offer should be made now.
  static bool ForeseeAutoGiftCheck(AutomaticGiftName giftName) { return dueGifts.count(giftName) > 0; }

  // Times the main menu was entered since the game started.
  static inline int iEnterMainInterfaceTimes = 0;
  // Times the level selection was entered since the game started.
  static inline int iEnterLevelSelectTimes = 0;
  // The offers that are due.
  static inline std::set<AutomaticGiftName> dueGifts;
};

}  // namespace game
