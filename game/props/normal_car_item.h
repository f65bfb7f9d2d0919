// A traffic car laid on the road by an item group. Knocking it away pays its
// coins into the race, and as many coin icons fly to the coin bar.
#pragma once

#include "game/props/item_base.h"

namespace game {

class NormalCarItem : public ItemBase {
 public:
  // The coins the car carries: GetAddCoin(id) once laid out.
  int addCoin = 0;

  // Reads the car's coins from the prop table (when id is set).
  void Init() override;

  // Adds this car's coins, times the race's coin multiplier, to the race and
  // flies that many icons from the car to the coin bar.
  void AddCoinByID();
  // Puts the car on the road at that distance and offset and starts it.
  void InitNormalCarPos(float moveLen, float xOffset);
};

}  // namespace game
