// The base of the pickups: taking one hides it, a magnet may pull it in, and a
// coin-paying pickup adds its coins to the race.
#pragma once

#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "game/props/item_base.h"

namespace game {

class PropsBase : public ItemBase {
 public:
  // A magnet may pull it.
  bool isCanBeAbsorb = true;

  // Hides the pickup (its object) when it is shown.
  void GetItem(PropControl& propCon) override;
  // After delay seconds the pickup flies towards target, 1.5 above it and 2.0
  // on along the world's z, until it is within 0.8 of that point or 0.3 s have
  // passed: there the car's own contact takes it. Only a shown pickup that a
  // magnet may pull.
  void UseAbsorbAnim(engine::Transform* target, float delay, float offsetZ) override;

  // Adds GetAddCoin(id) times the race's coin multiplier to the race's coins;
  // nothing when id is 0.
  void AddValueByID();

 private:
  engine::Sequence IEAbsorb(engine::Ref<engine::GameObject> target, float delay);
};

// Adds coins times the race's multiplier to the race, when a race runs.
void AddRaceCoins(int coins);

}  // namespace game
