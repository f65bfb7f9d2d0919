// The race's drops and screen labels: prop draws for prop boxes, the coin
// flight to the coin bar, and the labels that slide across the screen. This is
// the minimal form the race rules and the player's car call (the elimination
// and lap labels); it keeps each label asked for. The pickups work completes
// it.
#pragma once

#include <vector>

#include "engine/core/component.h"

namespace game {

class DropItemManage : public engine::Component {
 public:
  // The race scene's manager while it exists.
  static DropItemManage* Instance;

  void Awake() override;
  void OnDestroy() override;

  // The label naming the hero whose car was eliminated.
  void ShowWeedOut(int playerID);
  // The label with the number of the lap just begun.
  void ShowCircleCount(int count);

  // Every label asked for, oldest first.
  std::vector<int> weedOutIds;
  std::vector<int> circleCounts;
};

}  // namespace game
