// The spawner of the pickups and prop boxes laid along the road. This is the
// minimal form the race flow needs: the scene object that the end of a race
// switches off, so that no more pickups appear; the pickups work completes it
// with the item groups and their placement.
#pragma once

#include "engine/core/component.h"

namespace game {

class CreatePropManager : public engine::Component {
 public:
  // The race scene's spawner while it exists.
  static CreatePropManager* Instance;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
