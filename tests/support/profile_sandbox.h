// The data sandbox plus the player's profile (game/profile): no profile is
// loaded, so the first access loads (or first makes) the one in the test's
// writable folder.
#pragma once

#include "game/profile/player_data.h"
#include "tests/support/data_sandbox.h"

namespace test_support {

class ProfileSandbox : public DataSandbox {
 public:
  ProfileSandbox() { game::PlayerData::ResetInstanceForTesting(); }
  ~ProfileSandbox() override { End(); }

  void Restart() {
    End();
    DataSandbox::Restart();
    game::PlayerData::ResetInstanceForTesting();
  }

 private:
  void End() {
    EmptyWorld();
    game::PlayerData::ResetInstanceForTesting();
  }
};

}  // namespace test_support
