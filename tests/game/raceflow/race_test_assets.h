// A scratch copy of the shipped assets and an empty save folder for one test,
// so that a test can replace a design table and play against a fresh default
// profile; the shipped assets and the tables read before are put back after.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/core/paths.h"
#include "game/data/table_instance.h"
#include "game/profile/player_data.h"

namespace game::testing {

class RaceTestAssets {
 public:
  // Named after the running test, under the temp folder.
  void Create(const std::string& prefix) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = std::filesystem::temp_directory_path() /
            fmt::format("{}_{}_{}", prefix, test->test_suite_name(), test->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(Assets());
    std::filesystem::copy(std::filesystem::path(MECHAKART_SOURCE_ASSETS) / "Data", Assets() / "Data",
                          std::filesystem::copy_options::recursive);
    savedAssets_ = engine::AssetsRoot();
    engine::SetAssetsRoot(Assets());
    engine::SetWritableFolder(Saves());
    ResetTableInstances();
    PlayerData::ResetInstanceForTesting();
  }

  void Remove() {
    engine::SetAssetsRoot(savedAssets_);
    ResetTableInstances();
    PlayerData::ResetInstanceForTesting();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  // Rows after the header; lines end with CR LF as shipped.
  void WriteTable(const std::string& name, const std::string& header,
                  const std::vector<std::string>& rows) const {
    std::string text = header + "\r\n";
    for (const std::string& row : rows) text += row + "\r\n";
    engine::WriteFileAtomic(Assets() / "Data" / (name + ".csv"), text);
    ResetTableInstances();
  }

  std::filesystem::path Assets() const { return root_ / "assets"; }
  std::filesystem::path Saves() const { return root_ / "save"; }

 private:
  std::filesystem::path root_;
  std::filesystem::path savedAssets_;
};

}  // namespace game::testing
