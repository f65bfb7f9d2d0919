// What one race car did in the race: the coins it collected, the props it
// picked up and used by kind, the prop hits it gave and took, and the traffic
// cars it knocked away. Its PropControl holds it; the pickups, the slot, the
// hit handlers and the knock-aways count into it as the events happen.
#pragma once

#include <array>
#include <cstddef>

#include "game/data/prop_type.h"

namespace game {

struct CarRaceStats {
  static constexpr int kFirstKind = static_cast<int>(PropType::SpeedUp);
  static constexpr std::size_t kKindCount = kPropTypeNames.names.size();

  int coins = 0;
  std::array<int, kKindCount> propsPickedUp{};
  std::array<int, kKindCount> propsUsed{};
  int hitsGiven = 0;
  int hitsTaken = 0;
  int trafficKnockedAway = 0;

  // The slot of a kind in the per-kind counts; kinds outside PropType have none.
  static int* KindSlot(std::array<int, kKindCount>& counts, int propId) {
    if (!kPropTypeNames.IsMember(propId)) return nullptr;
    return &counts[static_cast<std::size_t>(propId - kFirstKind)];
  }
  void CountPickUp(int propId) {
    if (int* slot = KindSlot(propsPickedUp, propId)) ++*slot;
  }
  void CountUse(int propId) {
    if (int* slot = KindSlot(propsUsed, propId)) ++*slot;
  }
};

}  // namespace game
