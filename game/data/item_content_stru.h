// One object an item group places on the road: what to spawn, where inside the
// group (x = lateral offset, z = distance along the road), how it is turned
// and scaled, and its free parameter text. The layout code fills in the rest.
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/data/edit_item_type.h"

namespace game {

struct ItemContentStru {
  int id = 0;
  std::string editName;
  std::string prefabName;
  EditItemType itemType = EditItemType::PickupProp;
  engine::Vector3 pos;
  engine::Quaternion rotate;
  engine::Vector3 scale{1.0f, 1.0f, 1.0f};
  std::string otherInfo;
  float pathZ = 0.0f;
  // The group node it is laid under and the object spawned for it; weak, so a
  // recycled object reads as gone.
  engine::Ref<engine::GameObject> parent;
  engine::Ref<engine::GameObject> selfTrans;
  bool isCar = false;
};

}  // namespace game
