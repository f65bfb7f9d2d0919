// The engine's process-wide state for one test. At its start it is what a
// fresh process has: an empty world with no registered scenes or templates,
// the default layer names, the default seed, the system clock, the stored
// device identifier, no network, no simulated write failure, the shipped
// assets, and as the writable folder an empty folder of the test's own, with a
// settings store read from it. At its end the world is emptied again, the log
// file closed, the switches above put back and the test's folder removed.
//
// One per test: a fixture member declared after everything that the test's
// objects point at (so that it empties the world while those still exist), or
// a local of a plain TEST. It reaches engine/core only, so engine tests link
// nothing of the game; the game's state is in data_sandbox.h and the files
// that build on it.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/device.h"
#include "engine/core/files.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/core/settings.h"
#include "engine/core/world.h"

namespace test_support {

class EngineSandbox {
 public:
  EngineSandbox() { Begin(); }
  virtual ~EngineSandbox() { End(); }
  EngineSandbox(const EngineSandbox&) = delete;
  EngineSandbox& operator=(const EngineSandbox&) = delete;

  // Ends this test's state and begins afresh, for a test that plays several
  // cases each from the start.
  void Restart() {
    End();
    Begin();
  }

  // The test's own folder: empty at the start, removed at the end. Named after
  // the test and the process, so that tests running side by side never share one.
  const std::filesystem::path& Folder() const { return folder_; }
  // The writable folder of the test, inside Folder().
  std::filesystem::path SaveFolder() const { return folder_ / "save"; }

  // Reads the assets from root for the rest of the test.
  virtual void UseAssets(const std::filesystem::path& root) { engine::SetAssetsRoot(root); }
  // An empty assets folder (with its Data folder) inside Folder(), used from
  // now on; returns its path.
  std::filesystem::path UseEmptyAssets() {
    const std::filesystem::path root = folder_ / "assets";
    std::filesystem::create_directories(root / "Data");
    UseAssets(root);
    return root;
  }
  // A copy of the shipped assets inside Folder(), used from now on, so that a
  // test can change a file of it; returns its path.
  std::filesystem::path UseCopyOfShippedAssets() {
    const std::filesystem::path root = folder_ / "assets";
    std::filesystem::create_directories(root);
    std::filesystem::copy(MECHAKART_SOURCE_ASSETS, root, std::filesystem::copy_options::recursive);
    UseAssets(root);
    return root;
  }

 protected:
  // Destroys every object (their OnDisable and OnDestroy run while whatever
  // they reach is still set up); each part of the sandbox calls it before it
  // resets its own state.
  static void EmptyWorld() { engine::World::Instance().Reset(); }

 private:
  static std::filesystem::path FolderName() {
    std::string name = "mk-test";
    if (const auto* test = ::testing::UnitTest::GetInstance()->current_test_info()) {
      name += std::string("-") + test->test_suite_name() + "-" + test->name();
    }
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
  }

  static void ResetSwitches() {
    engine::World::Instance().ClearRegistrations();
    engine::Layers::RestoreDefaults();
    engine::Random::Seed(engine::Random::kDefaultSeed);
    engine::Clock::UseSystemClock();
    engine::testing::SetDeviceUniqueIdentifier("");
    engine::SetNetworkReachable(false);
    engine::testing::SetWriteFailureAfter(-1);
    engine::SetAssetsRoot(MECHAKART_SOURCE_ASSETS);
  }

  void Begin() {
    EmptyWorld();
    ResetSwitches();
    folder_ = FolderName();
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(SaveFolder());
    engine::SetWritableFolder(SaveFolder());
    engine::Settings::Instance().Reload();
  }

  void End() {
    EmptyWorld();
    engine::SetLogFile({});
    ResetSwitches();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  std::filesystem::path folder_;
};

}  // namespace test_support
