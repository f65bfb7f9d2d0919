// The race's screen labels that slide across the screen, one manager per race
// scene: the race rules ask for the elimination labels and the player's car for
// the lap labels. It keeps each label asked for.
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
