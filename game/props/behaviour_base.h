// BehaviourBase: the base of every prop object a car puts on the road or
// fires (missiles, shells, bombs, fire ball, gloves, banana peels, mines,
// mushrooms, lightning). It knows its user and the car it struck last, and it
// goes back to the pool "ItemPool" instead of being destroyed.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Collider;
class SpawnPool;
}  // namespace engine

namespace game {

class CarMove;
class PropControl;

class BehaviourBase : public engine::Component {
 public:
  engine::SpawnPool* itemPool = nullptr;
  // The user (owner) of the prop.
  engine::Ref<PropControl> selfPropControl;
  // The race car most recently struck.
  engine::Ref<PropControl> propControl;

  // Takes the pool and the user.
  virtual void Init(PropControl* selfPropControl);
  // Returns the object to its pool; it disappears.
  void Recycle();

  // The race car of a collider tagged "ItemCar" (one with a PropControl), or
  // null.
  static PropControl* RaceCarOf(const engine::Collider& other);
  // The traffic car of a collider tagged "ItemCar" (one driven by a
  // NormalCarControl), or null.
  static CarMove* TrafficCarOf(const engine::Collider& other);
  // Knocks a traffic car off the road; when the user is the player, with the
  // crash sound and the traffic car's coins.
  void KnockAwayTrafficCar(CarMove& trafficCar);
  // The user is the player's car.
  bool IsPlayerUser() const;
};

}  // namespace game
