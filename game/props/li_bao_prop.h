// The gift-pack pickup: shown at most once per race, in a level that offers
// its gift, never in the endless mode; its models spin. A granted gift starts
// the player's fly-bomb attack.
#pragma once

#include "game/props/props_base.h"

namespace game {

class LiBaoProp : public PropsBase {
 public:
  static constexpr float kSpinTime = 2.0f;

  // A gift pack was shown in this race; the race clears it at its start.
  static inline bool isShow = false;

  void Init() override;
  // Only the player's car takes the pack: it hides, the race pauses and the
  // level gift screen opens with the level's free gift or, without one, the
  // gift for sale (reported to the analytics). Without a gift screen the race
  // is not paused.
  void GetItem(PropControl& propCon) override;
  // The gift was granted: the player's fly-bomb attack, counted as a prop use.
  static void Complete();
};

}  // namespace game
