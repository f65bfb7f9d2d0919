// The gift-pack pickup, offered at most once per race: the once-per-race flag
// that every race clears at its start.
#pragma once

namespace game {

class LiBaoProp {
 public:
  // The gift-pack offer was made in this race.
  static inline bool isShow = false;
};

}  // namespace game
