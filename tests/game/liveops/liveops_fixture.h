// The menu's live-operation screens built from their own templates, on a fixed
// local clock, with a fresh profile and the host's switches in a test's hands.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/clock.h"
#include "engine/core/files.h"
#include "engine/core/game_object.h"
#include "engine/core/paths.h"
#include "engine/core/pool.h"
#include "engine/core/world.h"
#include "game/liveops/liveops_screen_templates.h"
#include "game/liveops/smash_egg_data.h"
#include "game/platform/platform_setting.h"
#include "game/profile/player_data.h"
#include "tests/support/profile_sandbox.h"

namespace liveops_test {

class LiveOpsTest : public ::testing::Test {
 protected:
  static constexpr engine::LocalDateTime kMorning{2026, 3, 9, 9, 0, 0};

  void SetUp() override {
    engine::Clock::SetFixed(kMorning);
    game::RegisterLiveOpsScreenTemplates();
    game::SmashEggData::Unload();
  }
  void TearDown() override {
    game::PlatformSetting::Instance = nullptr;
    game::SmashEggData::Unload();
  }

  // The host's switches, as its messages would have set them.
  game::PlatformSetting& Switches() {
    if (!game::PlatformSetting::Instance) {
      game::PlatformSetting::Instance =
          engine::GameObject::Create("PlatformSetting")->AddComponent<game::PlatformSetting>();
    }
    return *game::PlatformSetting::Instance;
  }

  // The module's panel spawned as the menu does, its box initialised.
  template <typename Box>
  Box& Open(const char* panel) {
    engine::GameObject* node = engine::PoolManager::Pools("UIModulesPool").Spawn(panel, nullptr);
    node->SetActive(true);
    Box* box = node->GetComponent<Box>();
    EXPECT_NE(box, nullptr) << panel;
    box->Init();
    return *box;
  }

  // A resource or table of the assets replaced (the shipped ones copied first).
  void WriteAsset(const std::string& relative, const std::string& text) {
    if (!copied_) {
      sandbox.UseCopyOfShippedAssets();
      copied_ = true;
    }
    engine::WriteFileAtomic(engine::AssetsRoot() / relative, text);
    game::testing::ResetTableInstances();
  }

  static void Frames(int count, double seconds = 1.0 / 60.0) {
    for (int i = 0; i < count; ++i) engine::World::Instance().StepFrame(seconds);
  }

  static game::PlayerData& Profile() { return game::PlayerData::Instance(); }

  test_support::ProfileSandbox sandbox;

 private:
  bool copied_ = false;
};

}  // namespace liveops_test
