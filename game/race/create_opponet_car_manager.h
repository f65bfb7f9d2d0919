// An optional race-scene component that places a fixed group of
// opponent-driven cars along the road, from one group of the item-group table.
#pragma once

#include "engine/core/component.h"

namespace engine {
class SpawnPool;
}  // namespace engine

namespace game {

class CreateOpponetCarManager : public engine::Component {
 public:
  // The scene's manager while it exists.
  static CreateOpponetCarManager* Instance;

  // The ItemGroupData group whose entries are the cars to place.
  int carGroupID = 0;
  engine::SpawnPool* itemPool = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Places and starts the cars of group Id under this object: each entry's z is
  // its distance along the road, its x its lateral offset.
  void CreateByID(int Id);
};

}  // namespace game
