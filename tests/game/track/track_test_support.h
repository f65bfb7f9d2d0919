// A first launch (see the profile tests' fixture) with the shipped tables and
// the road templates registered.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "game/track/road_model.h"
#include "game/track/road_path_manager.h"
#include "tests/game/profile/profile_test_support.h"

namespace track_test {

class TrackTest : public profile_test::ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    game::RegisterRoadTemplates();
  }

  // A manager configured before it wakes, as the race scene sets one up.
  static game::RoadPathManager* MakeManager(const std::function<void(game::RoadPathManager&)>& configure) {
    engine::GameObject* object = engine::GameObject::Create("RoadPathManager");
    object->SetActive(false);
    auto* manager = object->AddComponent<game::RoadPathManager>();
    configure(*manager);
    object->SetActive(true);
    return manager;
  }

  // The manager of a shipped road with its models, chosen without the tables.
  static game::RoadPathManager* MakeTestRoad(int pathId = 1) {
    return MakeManager([pathId](game::RoadPathManager& m) {
      m.pathId = pathId;
      m.pathModelName = "Road" + std::to_string(pathId);
      m.sceneName = "City";
    });
  }
};

}  // namespace track_test
