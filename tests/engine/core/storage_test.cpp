#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/resources.h"
#include "engine/core/settings.h"

namespace {

class TempFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("mk-storage-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    engine::SetWritableFolder(folder_);
  }
  void TearDown() override {
    engine::testing::SetWriteFailureAfter(-1);
    std::filesystem::remove_all(folder_);
  }
  std::filesystem::path folder_;
};

using AtomicWrite = TempFolder;

TEST_F(AtomicWrite, ReplacesContentAndKeepsBytes) {
  auto file = folder_ / "sub" / "a.txt";
  engine::WriteFileAtomic(file, "first\r\n");
  engine::WriteFileAtomic(file, "second\r\n");
  EXPECT_EQ(engine::ReadFileBytes(file).value(), "second\r\n");
}

TEST_F(AtomicWrite, InterruptedWriteLeavesOldFileIntact) {
  auto file = folder_ / "profile";
  engine::WriteFileAtomic(file, "old content");
  engine::testing::SetWriteFailureAfter(3);
  EXPECT_THROW(engine::WriteFileAtomic(file, "new content that is longer"), engine::IoError);
  EXPECT_EQ(engine::ReadFileBytes(file).value(), "old content");
}

using SettingsStore = TempFolder;

TEST_F(SettingsStore, ValuesSurviveARestart) {
  auto& settings = engine::Settings::Instance();
  settings.Reload();
  settings.SetString("KeyString", "abcd1234");
  settings.SetInt("Level", 7);
  settings.SetFloat("Volume", 0.25f);
  settings.Save();
  settings.Reload();
  EXPECT_EQ(settings.GetString("KeyString"), "abcd1234");
  EXPECT_EQ(settings.GetInt("Level"), 7);
  EXPECT_FLOAT_EQ(settings.GetFloat("Volume"), 0.25f);
  // A value of another kind or a missing key gives the default.
  EXPECT_EQ(settings.GetInt("KeyString", -1), -1);
  EXPECT_EQ(settings.GetString("Missing", "none"), "none");
}

TEST_F(SettingsStore, AnUnreadableFileIsKeptAsideNotLost) {
  auto& settings = engine::Settings::Instance();
  engine::WriteFileAtomic(settings.FilePath(), "{\"Level\": 7, broken");
  settings.Reload();
  EXPECT_FALSE(settings.HasKey("Level"));
  settings.SetInt("Level", 1);
  settings.Save();
  auto aside = settings.FilePath();
  aside += ".unreadable";
  EXPECT_EQ(engine::ReadFileBytes(aside).value(), "{\"Level\": 7, broken");
}

TEST_F(TempFolder, TheDefaultLogFileIsInTheWritableFolder) {
  const auto path = engine::UseDefaultLogFile();
  engine::Log("hello {}", 42);
  engine::SetLogFile({});
  EXPECT_EQ(path, folder_ / "engine.log");
  EXPECT_EQ(engine::ReadFileBytes(path).value(), "hello 42\n");
}

TEST(Resources, FindsTablesByPathWithoutExtension) {
  auto folder = std::filesystem::temp_directory_path() / "mk-resources";
  std::filesystem::create_directories(folder / "Data");
  engine::WriteFileAtomic(folder / "Data" / "Sample.csv", "Id,Name\r\n1,a\r\n");
  engine::SetAssetsRoot(folder);
  EXPECT_EQ(engine::LoadTextAsset("Data/Sample").value(), "Id,Name\r\n1,a\r\n");
  EXPECT_FALSE(engine::LoadTextAsset("Data/Missing").has_value());
  EXPECT_FALSE(engine::LoadTextAsset("../etc/passwd").has_value());
  EXPECT_THROW(engine::LoadTextAssetOrThrow("Data/Missing"), engine::ResourceError);
  engine::SetAssetsRoot(MECHAKART_SOURCE_ASSETS);
  std::filesystem::remove_all(folder);
}

}  // namespace
