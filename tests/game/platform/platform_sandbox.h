// The profile sandbox plus what the platform code reaches beyond it: the
// desktop host with no message waiting, and fresh local ad networks with
// their default behaviour.
#pragma once

#include "engine/core/world.h"
#include "engine/host/ad_provider.h"
#include "engine/host/host_bridge.h"
#include "engine/host/host_messages.h"
#include "engine/host/local_ad_provider.h"
#include "tests/support/profile_sandbox.h"

namespace game::testing {

class PlatformSandbox : public test_support::ProfileSandbox {
 public:
  PlatformSandbox() { Reset(); }
  ~PlatformSandbox() override {
    EmptyWorld();
    Reset();
  }

  void Restart() {
    EmptyWorld();
    Reset();
    ProfileSandbox::Restart();
  }

 private:
  static void Reset() {
    engine::SetHost(nullptr);
    engine::HostMessages::Instance().Clear();
    engine::LocalAdBehaviours::ClearOverrides();
    engine::ResetAdNetworks();
  }
};

// Steps the world in frames of 0.1 s.
inline void RunFor(float seconds) {
  for (float done = 0.0f; done < seconds - 1e-4f; done += 0.1f) engine::World::Instance().StepFrame(0.1);
}

}  // namespace game::testing
