// Test helpers of the data tables: a scratch assets and save folder per test,
// and table texts written with CR LF line ends as the shipped files are.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "tests/support/data_sandbox.h"

namespace game::testing {

// Joins the lines with CR LF and ends the text with one.
std::string CrLf(std::initializer_list<std::string_view> lines);

// Gives each test an empty assets folder (with Data/) and save folder inside
// the data sandbox, so each test reads its own files.
class ScratchFolders : public ::testing::Test {
 protected:
  void SetUp() override;

  // Writes assets/<relative> byte for byte.
  void WriteAsset(std::string_view relative, std::string_view bytes) const;

  test_support::DataSandbox sandbox_;
  std::filesystem::path root_;
  std::filesystem::path assets_;
  std::filesystem::path save_;
};

}  // namespace game::testing
