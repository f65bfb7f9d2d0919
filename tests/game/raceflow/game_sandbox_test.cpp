// The game sandbox: the game's process-wide state a test changed is gone when
// the next one begins.
#include <gtest/gtest.h>

#include "engine/host/desktop_host.h"
#include "game/data/model_data.h"
#include "game/data/table_instance.h"
#include "tests/support/game_sandbox.h"

namespace game::testing {
namespace {

// Changes one piece of each kind of shared state, from tables and profile to sounds, static flags,
// the road pointer, host calls and queued messages, then restarts the sandbox and checks them one
// by one. The changes go through the same global access points the game uses.
TEST(GameSandbox, RestartPutsBackWhatATestChanged) {
  test_support::GameSandbox sandbox;
  sandbox.UseCopyOfShippedAssets();
  sandbox.WriteTable("ModelData", "Id,RunSpeed", {"101,12"});
  // Reading the value loads the table with the test's row, so there is a loaded instance for
  // Restart to drop.
  EXPECT_FLOAT_EQ(ModelData::Instance().GetRunSpeed(101), 12.0f);
  PlayerData::Instance().SetSelectedLevel(7);
  AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
  GlobalConst::FirstIn = false;
  GlobalConst::IsReady = true;
  AutoGiftChecker::dueGifts.insert(AutomaticGiftName::DoubleCoin);
  AutoGiftChecker::iEnterLevelSelectTimes = 4;
  engine::GameObject* road = engine::GameObject::Create("Road");
  road->SetActive(false);
  RoadPathManager::Instance = road->AddComponent<RoadPathManager>();
  engine::Host().Call("StartLevel", {"1"});
  engine::HostMessages::Instance().Post("SetMusic", "0");

  sandbox.Restart();
  // Check this before the next line, where Instance() loads the table again.
  EXPECT_FALSE(TableInstance<ModelData>::IsSet());
  EXPECT_GT(ModelData::Instance().GetRunSpeed(101), 12.0f);
  EXPECT_NE(PlayerData::Instance().GetSelectedLevel(), 7);
  EXPECT_TRUE(AudioManger::Instance()->playedSounds.empty());
  EXPECT_FALSE(AudioManger::Instance()->IsPlaying(SoundName::ButtonClick));
  EXPECT_TRUE(GlobalConst::FirstIn);
  EXPECT_FALSE(GlobalConst::IsReady);
  EXPECT_TRUE(AutoGiftChecker::dueGifts.empty());
  EXPECT_EQ(AutoGiftChecker::iEnterLevelSelectTimes, 0);
  EXPECT_EQ(RoadPathManager::Instance, nullptr);
  // The cast to a reference throws if the restarted host is not a DesktopHost.
  EXPECT_TRUE(dynamic_cast<engine::DesktopHost&>(engine::Host()).Calls().empty());
  EXPECT_EQ(engine::HostMessages::Instance().PendingCount(), 0u);
}

}  // namespace
}  // namespace game::testing
