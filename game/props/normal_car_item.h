// A traffic car that carries coins: knocking it away pays them into the race.
// This is the minimal form the car contacts call; the pickups work completes
// it with Init from the prop table, the road placement and the coin flight to
// the coin bar.
#pragma once

#include "engine/core/component.h"

namespace game {

class NormalCarItem : public engine::Component {
 public:
  int addCoin = 0;

  // Adds this car's coins, times the race's coin multiplier, to the race.
  void AddCoinByID();
};

}  // namespace game
