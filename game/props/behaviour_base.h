// BehaviourBase: the common part of the props that fly or ride along with
// their user and strike other cars (missile, shells, fly bombs, fire ball,
// gloves). Each is spawned from the "ItemPool" pool and goes back to it.
//
// A struck "ItemCar" collider belongs to a race car when its object has a
// PropControl and to a traffic car when it has a NormalCarControl. Race cars
// are struck through PropControl's hit handlers, traffic cars are knocked
// away; a traffic car knocked away by the player's prop pays its coins.
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/audio/sound_name.h"
#include "game/data/prop_type.h"

namespace engine {
class Collider;
class SpawnPool;
class Transform;
}  // namespace engine

namespace game {

class CarMove;
class PropControl;

class BehaviourBase : public engine::Component {
 public:
  // The pool named "ItemPool"; set by Init.
  engine::SpawnPool* itemPool = nullptr;
  // The user (owner) of the prop.
  engine::Ref<PropControl> selfPropControl;
  // The race car most recently struck.
  engine::Ref<PropControl> propControl;

  void Init(PropControl* selfPropControl);
  // Returns the object to its pool; it disappears.
  void Recycle();

 protected:
  // The race car of an "ItemCar" collider other than the user's; else null.
  PropControl* StruckRaceCar(engine::Collider& other) const;
  // The traffic car of an "ItemCar" collider that is still on the road; a
  // traffic car already knocked away is out of reach (null).
  static CarMove* StruckTrafficCar(engine::Collider& other);
  // Knocks a traffic car away; when the user is the player and payCoins is
  // set, the car's coins are paid.
  void KnockAway(CarMove& trafficCar, bool payCoins) const;
  bool UserIsPlayer() const;
  // The user's motion, or null once the user is gone.
  CarMove* UserCar() const;

  // The race is paused (no race counters: not paused).
  static bool IsPause();
  // Puts node on the road at (len, offset), facing the road point 1 unit further.
  static void PlaceOnRoad(engine::Transform& node, float len, float offset);
  // Puts node on the road at (len, offset) and turns it towards the road point
  // 1 unit further by the factor dt x 10.
  static void MoveOnRoad(engine::Transform& node, float len, float offset, float dt);
  // A one-shot scene effect (nothing without the race scene's effect player).
  static void PlayEffect(std::string_view name, engine::Vector3 position, engine::Transform* parent);
  static void PlaySound(SoundName sound);
  // The tip that the player struck someone with kind.
  static void ShowHitTip(PropType kind);
};

}  // namespace game
