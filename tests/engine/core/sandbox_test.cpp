// The test sandbox: whatever a test changes of the process-wide state is gone
// when the next one begins, and the test's folder goes with it.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/files.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "tests/support/engine_sandbox.h"

namespace engine::test {
namespace {

// Changes process-wide state through the engine's own calls, then reads it back to see whether the
// sandbox undid it. The first test restarts one sandbox in the middle and checks the same object
// afterwards; the second lets a sandbox go out of scope and looks for its folder on disk.
TEST(EngineSandbox, RestartPutsBackWhatATestChanged) {
  test_support::EngineSandbox sandbox;
  const std::filesystem::path folder = sandbox.Folder();
  EXPECT_EQ(WritableFolder(), sandbox.SaveFolder());
  EXPECT_EQ(AssetsRoot(), MECHAKART_SOURCE_ASSETS);
  // Drawn before Seed(99), so it belongs to the sandbox's own starting state. Getting the same
  // bits after the restart shows that the generator was put back, not merely reseeded.
  const uint64_t firstDraw = Random::Bits();

  GameObject::Create("Left over");
  GameObject::DontDestroyOnLoad(GameObject::Create("Kept"));
  Templates::Register("Test/Thing", [](GameObject&) {});
  SceneManager::RegisterScene("TestScene", [] {});
  Layers::Define(9, "TestLayer");
  Random::Seed(99);
  Clock::SetFixed({2024, 5, 31, 23, 0, 0});
  SetNetworkReachable(true);
  Settings::Instance().SetInt("Runs", 3);
  WriteFileAtomic(folder / "note.txt", "x");
  // Armed after note.txt is written, so that write still goes through, and left armed for the
  // restart to clear.
  testing::SetWriteFailureAfter(3);
  sandbox.UseEmptyAssets();

  sandbox.Restart();
  EXPECT_EQ(World::Instance().ObjectCount(), 0);
  EXPECT_FALSE(Templates::Has("Test/Thing"));
  EXPECT_FALSE(SceneManager::HasScene("TestScene"));
  EXPECT_EQ(Layers::NameToLayer("TestLayer"), -1);
  EXPECT_EQ(Random::Bits(), firstDraw);
  EXPECT_FALSE(Clock::IsFixed());
  EXPECT_FALSE(IsNetworkReachable());
  EXPECT_FALSE(Settings::Instance().HasKey("Runs"));
  EXPECT_EQ(AssetsRoot(), MECHAKART_SOURCE_ASSETS);
  EXPECT_FALSE(std::filesystem::exists(folder / "note.txt"));
  // The text is longer than the 3 bytes allowed above, so a limit that outlived the restart would
  // break this write.
  WriteFileAtomic(sandbox.SaveFolder() / "again.txt", "a longer text than three bytes");
  EXPECT_TRUE(std::filesystem::exists(sandbox.SaveFolder() / "again.txt"));
}

TEST(EngineSandbox, ItsFolderGoesAtTheEnd) {
  std::filesystem::path folder;
  {
    test_support::EngineSandbox sandbox;
    folder = sandbox.Folder();
    WriteFileAtomic(sandbox.SaveFolder() / "note.txt", "x");
    EXPECT_TRUE(std::filesystem::exists(folder));
  }
  EXPECT_FALSE(std::filesystem::exists(folder));
}

}  // namespace
}  // namespace engine::test
