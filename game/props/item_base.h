// ItemBase: the base of every road item a car can touch (pickups, prop boxes,
// coins). A car's PropControl calls GetItem when the item's collider, tagged
// "Item", enters the car's trigger.
#pragma once

#include "engine/core/component.h"

namespace engine {
class SpawnPool;
class Transform;
}  // namespace engine

namespace game {

class PropControl;

class ItemBase : public engine::Component {
 public:
  // The item's id in the prop table; 0 for none.
  int id = 0;
  // The pool "ItemPool" the item came from.
  engine::SpawnPool* pool = nullptr;
  // Being pulled by a coin magnet.
  bool isUseAbsorbing = false;
  bool IsHertPlayer = false;

  // What touching the item does to the car.
  virtual void GetItem(PropControl& propCon);
  // Activates the object and looks up the pool when it has none.
  virtual void Init();
  virtual void Reset();
  // Pulls the item towards target after delay seconds, offsetZ ahead of it.
  virtual void UseAbsorbAnim(engine::Transform* target, float delay, float offsetZ);
};

}  // namespace game
