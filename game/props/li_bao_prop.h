// The gift-pack pickup, offered at most once per race. This is the minimal
// form the race flow needs: the once-per-race flag that every race clears at
// its start; the pickups work completes it with the pickup and its offer.
#pragma once

namespace game {

class LiBaoProp {
 public:
  // The gift-pack offer was made in this race.
  static inline bool isShow = false;
};

}  // namespace game
