// The spawner of the pickups and prop boxes laid along the road: the scene
// object that the end of a race switches off, so that no more pickups appear.
#pragma once

#include "engine/core/component.h"

namespace game {

class CreatePropManager : public engine::Component {
 public:
  // The race scene's spawner while it exists.
  static CreatePropManager* Instance;

  void Awake() override;
  void OnDestroy() override;

  // Lays out one extra item group just ahead of the player.
  void InsertGruop();
};

}  // namespace game
