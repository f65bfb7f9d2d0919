// The named layers of the race scene. Race cars carry the "ItemCar" layer so
// that the opponents' forward probe sees cars and nothing else.
#pragma once

#include "engine/core/layers.h"

namespace game {

inline constexpr int kItemCarLayer = 8;
inline constexpr char kItemCarLayerName[] = "ItemCar";

// Names the race's layers; naming them again is harmless.
inline void DefineRaceLayers() {
  engine::Layers::Define(kItemCarLayer, kItemCarLayerName);
}

}  // namespace game
