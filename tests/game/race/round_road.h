// A round test road: a circle of samples built straight into a road manager
// that is kept inactive, so that no road table is read, and published as the
// race's road. A big circle is nearly straight over a car's length.
#pragma once

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "game/track/road_path_manager.h"

namespace game::testing {

inline RoadPathManager* BuildRoundRoad(float radius = 1000.0f, int samples = 4000) {
  engine::GameObject* roadObject = engine::GameObject::Create("Road");
  roadObject->SetActive(false);
  auto* road = roadObject->AddComponent<RoadPathManager>();
  for (int i = 0; i <= samples; ++i) {
    const float angle = 2.0f * engine::kPi * static_cast<float>(i % samples) / static_cast<float>(samples);
    road->smoothPointList.emplace_back(radius * std::sin(angle), 0.0f, radius * std::cos(angle));
  }
  road->origPointList = {road->smoothPointList.front(), road->smoothPointList.back()};
  road->CalPahtLen();
  RoadPathManager::Instance = road;
  return road;
}

}  // namespace game::testing
