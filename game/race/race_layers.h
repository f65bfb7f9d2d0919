// The named layers of the race scene. Race cars carry the "ItemCar" layer so
// that the opponents' forward probe sees cars and nothing else. A car's box
// does not collide with the road ("Road" layer): the car is placed on the road
// by its motion, its box only has to meet other cars, and on a slope or in a
// bend the box's bounds reach into the road's triangles, which the physics
// step would otherwise test against the box every step, for contacts that the
// car ignores. Rays with the road in their mask still meet it.
#pragma once

#include "engine/core/layers.h"
#include "game/track/road_model.h"

namespace game {

inline constexpr int kItemCarLayer = 8;
inline constexpr char kItemCarLayerName[] = "ItemCar";

// Names the race's layers and sets which of them collide; doing it again is
// harmless.
inline void DefineRaceLayers() {
  engine::Layers::Define(kItemCarLayer, kItemCarLayerName);
  DefineRoadLayer();
  engine::Layers::SetCollides(kItemCarLayer, kRoadLayer, false);
}

}  // namespace game
