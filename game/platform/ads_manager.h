// The game's adverts: a persistent singleton that counts the end-of-race
// advert requests the race flow makes between screens.
#pragma once

#include "game/data/mono_singleton_base.h"

namespace game {

class AdsManager : public MonoSingletonBase<AdsManager> {
 public:
  void Awake() override;

  // The end-of-race advert request, counted in showAddsCount.
  void ShowAdds() { ++showAddsCount; }

  int showAddsCount = 0;
};

}  // namespace game
