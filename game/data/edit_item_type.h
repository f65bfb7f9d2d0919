// What a placed road item is, as the level editor classifies it.
#pragma once

namespace game {

enum class EditItemType : int {
  PickupProp = 0,
  RoadProp,
  Obstacle,
  Traffic,
  Other,
};

}  // namespace game
