// The named layers of the race scene. Race cars carry the "ItemCar" layer so
// that the opponents' forward probe sees cars and nothing else. A car's box
// does not collide with the road ("Road" layer): the car is placed on the road
// by its motion, its box only has to meet other cars, and on a slope or in a
// bend the box's bounds reach into the road's triangles, which the physics
// step would otherwise test against the box every step, for contacts that the
// car ignores. Rays with the road in their mask still meet it. The contact
// volumes of the props (thrown, riding and dropped on the road) carry the
// "Prop" layer, which does not collide with the road either: a prop reacts to
// cars only, and a prop riding on a car or a shell on a slope would otherwise
// have its volume tested against the road's triangles every step.
#pragma once

#include "engine/core/layers.h"
#include "game/track/road_model.h"

namespace game {

inline constexpr int kItemCarLayer = 8;
inline constexpr char kItemCarLayerName[] = "ItemCar";
inline constexpr int kPropLayer = 10;
inline constexpr char kPropLayerName[] = "Prop";

// Names the race's layers and sets which of them collide; doing it again is
// harmless.
inline void DefineRaceLayers() {
  engine::Layers::Define(kItemCarLayer, kItemCarLayerName);
  DefineRoadLayer();
  engine::Layers::SetCollides(kItemCarLayer, kRoadLayer, false);
  engine::Layers::Define(kPropLayer, kPropLayerName);
  engine::Layers::SetCollides(kPropLayer, kRoadLayer, false);
}

}  // namespace game
