// BehaviourBase: the base of every prop object a car puts on the road or
// fires (missiles, shells, bombs, fire ball, gloves, banana peels, mines,
// mushrooms, lightning). It knows its user and the car it struck last, and it
// goes back to the pool "ItemPool" instead of being destroyed.
//
// A struck "ItemCar" collider belongs to a race car when its object has a
// PropControl and to a traffic car when it has a NormalCarControl. Race cars
// are struck through PropControl's hit handlers, traffic cars are knocked
// away; a traffic car knocked away by the player's prop pays its coins.
#pragma once

#include <cstdint>
#include <vector>

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/audio/sound_name.h"
#include "game/data/prop_type.h"
#include "game/track/road_sampling.h"

namespace engine {
class Collider;
class SpawnPool;
class Transform;
}  // namespace engine

namespace game {

class CarMove;
class PropControl;

class BehaviourBase : public engine::Component {
  static std::vector<BehaviourBase*>& ActiveList();
  // Counts the changes of ActiveList (from 1, so that no list is taken as
  // picked out before the first look).
  static inline uint64_t activeChanges_ = 1;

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

  // The props of type T out on the road now (their behaviour enabled), in the
  // order they came out. A race has a handful, so looking through them each
  // step costs little, unlike a search of every object.
  // Each type's list is picked out again only after props came out or went,
  // by the next call for that type, which refills the list handed out before:
  // walk it before asking for that type again.
  template <typename T>
  static const std::vector<const T*>& Active() {
    static std::vector<const T*> found;
    static uint64_t foundAt = 0;
    if (foundAt != activeChanges_) {
      found.clear();
      for (const BehaviourBase* behaviour : ActiveList())
        if (const auto* typed = dynamic_cast<const T*>(behaviour)) found.push_back(typed);
      foundAt = activeChanges_;
    }
    return found;
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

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

 protected:
  // The race car struck through a collider: a race car other than the user
  // and not a traffic car; else null.
  PropControl* StruckRaceCar(const engine::Collider& other) const;
  // The traffic car struck through a collider while it is still on the road;
  // a traffic car already knocked away is out of reach (null).
  static CarMove* StruckTrafficCar(const engine::Collider& other);
  // Knocks a traffic car away; when the user is the player and payCoins is
  // set, the car's coins are paid.
  void KnockAway(CarMove& trafficCar, bool payCoins) const;
  // The user's motion, or null once the user is gone.
  CarMove* UserCar() const;

  // The race is paused (no race counters: not paused).
  static bool IsPause();
  // Puts node on the road at (len, offset), facing the road point 1 unit further.
  static void PlaceOnRoad(engine::Transform& node, float len, float offset);
  // Puts node on the road at (len, offset) and turns it towards the road point
  // 1 unit further by the factor dt x 10. The hints remember where on the
  // road the two points were found, for the next step's look-ups.
  static void MoveOnRoad(engine::Transform& node, float len, float offset, float dt, PathHint& hereHint,
                         PathHint& aheadHint);
  // A one-shot scene effect (nothing without the race scene's effect player).
  static void PlayEffect(std::string_view name, engine::Vector3 position, engine::Transform* parent);
  static void PlaySound(SoundName sound);
  // The tips of the race screen (nothing without them): the player struck
  // someone with kind, or was struck by it.
  static void ShowHitTip(PropType kind);
  static void ShowBeHitTip(PropType kind);
};

}  // namespace game
