// A fresh save folder per test (the profile sandbox's), with a fixed device
// identity, a fresh settings store and no profile instance yet: every test
// starts as a first launch.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/files.h"
#include "game/profile/player_data.h"
#include "game/profile/profile_file.h"
#include "game/profile/profile_json.h"
#include "tests/support/profile_sandbox.h"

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

// Stands where the achievement checker listens and keeps what the profile tells it.
class RecordingAchievementListener : public game::AchievementListener {
 public:
  struct Report {
    game::AchievementType type;
    int num;
    friend bool operator==(const Report&, const Report&) = default;
  };

  void Check(game::AchievementType type, int num) override { reports.push_back({type, num}); }
  void RefreshIds(const std::optional<std::vector<int>>& newIds) override { AchievementIds = newIds; }
  void RefreshAlreadyDone(const std::optional<std::vector<int>>& AlreadyDone) override {
    AchievementAlreadyDone.clear();
    if (AlreadyDone) AchievementAlreadyDone.insert(AlreadyDone->begin(), AlreadyDone->end());
  }
  void ResetForTesting() { *this = RecordingAchievementListener(); }

  std::optional<std::vector<int>> AchievementIds;
  std::set<int> AchievementAlreadyDone;
  std::vector<Report> reports;
};

class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = sandbox.SaveFolder();
    engine::testing::SetDeviceUniqueIdentifier("5eed0123456789abcdef0123456789ab");
    game::PlayerData::SetAchievementListener(&checker_);
  }
  void TearDown() override { game::PlayerData::SetAchievementListener(nullptr); }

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
  RecordingAchievementListener& Checker() { return checker_; }

  test_support::ProfileSandbox sandbox;
  RecordingAchievementListener checker_;
  std::filesystem::path folder_;
};

}  // namespace profile_test
