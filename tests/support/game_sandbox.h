// The profile sandbox plus the rest of the game's process-wide state, for the
// tests of the race and what drives it: the sound manager silent and without
// requests, the scene-change flags of a first start, no automatic gift due, a
// high-quality device, no published road, the desktop host with no message
// waiting, and fresh local ad networks with their default behaviour.
#pragma once

#include "engine/host/host_bridge.h"
#include "engine/host/host_messages.h"
#include "engine/host/local_ad_provider.h"
#include "game/audio/audio_manger.h"
#include "game/frontend/auto_gift_checker.h"
#include "game/frontend/quality_setting.h"
#include "game/platform/platform_setting.h"
#include "game/sceneflow/global_const.h"
#include "game/track/road_path_manager.h"
#include "tests/support/profile_sandbox.h"

namespace test_support {

class GameSandbox : public ProfileSandbox {
 public:
  GameSandbox() { ResetGame(); }
  ~GameSandbox() override { End(); }

  void Restart() {
    End();
    ProfileSandbox::Restart();
    ResetGame();
  }

 private:
  static void ResetGame() {
    game::AudioManger::ResetForTesting();
    game::GlobalConst::Reset();
    game::AutoGiftChecker::dueGifts.clear();
    game::AutoGiftChecker::iEnterLevelSelectTimes = 0;
    game::QualitySetting::deviceQualityLevel = game::DeviceQualityLevel::High;
    game::RoadPathManager::Instance = nullptr;
    engine::SetHost(nullptr);
    engine::HostMessages::Instance().Clear();
    engine::LocalAdBehaviours::ClearOverrides();
    engine::ResetAdNetworks();
  }
  void End() {
    EmptyWorld();
    ResetGame();
  }
};

}  // namespace test_support
