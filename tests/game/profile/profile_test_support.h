// A fresh save folder per test, with a fixed device identity, a fresh settings
// store and no profile instance yet: every test starts as a first launch.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/core/clock.h"
#include "engine/core/device.h"
#include "engine/core/files.h"
#include "engine/core/paths.h"
#include "engine/core/settings.h"
#include "engine/core/world.h"
#include "game/profile/player_data.h"
#include "game/profile/profile_file.h"
#include "game/profile/profile_json.h"
#include "game/rewards/achievement_check_manager.h"

namespace game {
// Readable failure messages: a value prints as its JSON.
inline void PrintTo(const ProfileValue& value, std::ostream* out) {
  if (value.IsDictionary()) {
    *out << WriteProfileJson(value.AsDictionary());
  } else {
    *out << WriteProfileJson({{"", value}});
  }
}
}  // namespace game

namespace profile_test {

// A JSON object holding `depth` levels of objects and arrays in turn, the top object included.
inline std::string NestedJson(int depth) {
  std::string open = "{\"k\":";
  std::string close = "}";
  for (int level = 2; level <= depth; ++level) {
    open += level % 2 == 0 ? "[" : "{\"k\":";
    close += level % 2 == 0 ? "]" : "}";
  }
  return open + "0" + std::string(close.rbegin(), close.rend());
}

class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    folder_ = std::filesystem::temp_directory_path() / ("mk-profile-" + name);
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    engine::SetAssetsRoot(MECHAKART_SOURCE_ASSETS);
    engine::SetWritableFolder(folder_);
    engine::testing::SetDeviceUniqueIdentifier("5eed0123456789abcdef0123456789ab");
    engine::Settings::Instance().Reload();
    game::PlayerData::ResetInstanceForTesting();
    game::AchievementCheckManager::Instance()->ResetForTesting();
  }

  void TearDown() override {
    engine::testing::SetWriteFailureAfter(-1);
    engine::Clock::UseSystemClock();
    game::PlayerData::ResetInstanceForTesting();
    // The checker lives on a scene object; the world lets it go with the rest.
    engine::World::Instance().Reset();
    std::filesystem::remove_all(folder_);
  }

  std::filesystem::path ProfilePath() const { return folder_ / "PlayerData"; }

  void WriteProfileBytes(std::string_view bytes) const { engine::WriteFileAtomic(ProfilePath(), bytes); }

  void WriteProfile(const game::ProfileDictionary& profile) const {
    WriteProfileBytes(game::EncryptProfileText(game::WriteProfileJson(profile)) + "\n");
  }

  std::string ProfileBytes() const { return engine::ReadFileBytes(ProfilePath()).value_or("<no file>"); }

  // The profile as the file holds it now; an empty dictionary (and a failure) when it does not decode.
  game::ProfileDictionary SavedProfile() const {
    std::string line = ProfileBytes();
    if (const auto end = line.find('\n'); end != std::string::npos) line.resize(end);
    std::string why;
    auto profile = game::DecodeProfileLine(line, &why);
    if (!profile) ADD_FAILURE() << "the saved profile does not decode: " << why;
    return profile.value_or(game::ProfileDictionary{});
  }

  static game::ProfileDictionary Defaults() { return game::ParseDefaultProfile(game::DefaultProfileText()); }

  // What a dictionary reads back as once saved (integral floats come back as integers).
  static game::ProfileDictionary AsSaved(const game::ProfileDictionary& profile) {
    return game::ParseProfileJson(game::WriteProfileJson(profile)).value();
  }

  static game::PlayerData& Profile() { return game::PlayerData::Instance(); }
  static game::AchievementCheckManager& Checker() { return *game::AchievementCheckManager::Instance(); }

  std::filesystem::path folder_;
};

}  // namespace profile_test
