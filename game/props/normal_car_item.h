// A traffic car that carries coins: knocking it away pays them into the race.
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
