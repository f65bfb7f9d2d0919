// The persistent object's saves of the profile: when the application goes to
// the background and when the object is disabled at shutdown, and no file
// made for a profile that was never used.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/core/world.h"
#include "game/frontend/public_scene_object.h"
#include "game/profile/player_data.h"
#include "tests/support/profile_sandbox.h"

namespace game::testing {
namespace {

class PublicSceneObjectSaves : public ::testing::Test {
 protected:
  std::filesystem::path ProfilePath() const { return sandbox.SaveFolder() / "PlayerData"; }
  // The coins of the profile on disk, as the next start would read them.
  static int SavedCoins() {
    PlayerData::ResetInstanceForTesting();
    return PlayerData::Instance().GetItemNum(ItemType::Coin);
  }
  test_support::ProfileSandbox sandbox;
};

TEST_F(PublicSceneObjectSaves, GoingToTheBackgroundSavesTheProfile) {
  engine::World& world = engine::World::Instance();
  PublicSceneObject::Instance();
  PlayerData::Instance().SetItemNum(ItemType::Coin, 777);
  world.SetApplicationPaused(true);
  EXPECT_EQ(world.TargetFrameRate(), 0);  // the platform's own
  PlayerData::Instance().SetItemNum(ItemType::Coin, 1);
  world.SetApplicationPaused(false);
  EXPECT_EQ(world.TargetFrameRate(), 30);
  EXPECT_EQ(SavedCoins(), 777);
}

TEST_F(PublicSceneObjectSaves, ShutdownSavesTheProfileInUse) {
  PublicSceneObject::Instance();
  PlayerData::Instance().SetItemNum(ItemType::Coin, 888);
  engine::World::Instance().Shutdown();
  EXPECT_EQ(SavedCoins(), 888);
}

TEST_F(PublicSceneObjectSaves, AProfileNeverUsedIsNotWritten) {
  PublicSceneObject::Instance();
  engine::World::Instance().Shutdown();
  EXPECT_FALSE(std::filesystem::exists(ProfilePath()));
}

}  // namespace
}  // namespace game::testing
