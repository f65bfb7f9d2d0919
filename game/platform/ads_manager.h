// The advertising networks of the game. This is the minimal form the race flow
// calls (the advert between screens at the end of a race, which it only
// counts); the ads work completes it with the networks and their placements.
#pragma once

#include "game/data/mono_singleton_base.h"

namespace game {

class AdsManager : public MonoSingletonBase<AdsManager> {
 public:
  void Awake() override;

  // Shows the end-of-race advert when a network has one ready.
  void ShowAdds() { ++showAddsCount; }

  int showAddsCount = 0;
};

}  // namespace game
