/*
 * Exercises FileTool against a scratch save folder. Text goes out through createORwriteFile and
 * comes back through ReadFile, and once as raw bytes, so the stored form is pinned as well as the
 * round trip. Other cases cover a forced write failure, names that point outside the folder and a
 * leading byte order mark.
 */
#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/core/settings.h"
#include "game/data/file_tool.h"
#include "tests/game/data/data_test_support.h"

namespace game {
namespace {

using FileToolTest = testing::ScratchFolders;

TEST_F(FileToolTest, WritesAtomicallyAndReadsBack) {
  EXPECT_EQ(FileTool::RootPath(), save_.string() + "/");
  EXPECT_EQ(engine::Settings::Instance().GetString("DataPath"), save_.string());
  EXPECT_FALSE(FileTool::IsFileExists("PlayerData"));
  EXPECT_EQ(FileTool::ReadFile("PlayerData", false), std::nullopt);

  // The write adds one "\n" and keeps the inner CR LF. With true, ReadFile gives the first line
  // without its line end.
  FileTool::createORwriteFile("PlayerData", "first line\r\nsecond ✓");
  EXPECT_TRUE(FileTool::IsFileExists("PlayerData"));
  EXPECT_EQ(engine::ReadFileBytes(save_ / "PlayerData"), "first line\r\nsecond ✓\n");
  EXPECT_EQ(FileTool::ReadFile("PlayerData", false), "first line\r\nsecond ✓\n");
  EXPECT_EQ(FileTool::ReadFile("PlayerData", true), "first line");

  FileTool::createORwriteFile("PlayerData", "");
  EXPECT_EQ(FileTool::ReadFile("PlayerData", false), "\n");
  EXPECT_EQ(FileTool::ReadFile("PlayerData", true), "");

  // A failed write leaves the old file whole.
  engine::testing::SetWriteFailureAfter(2);
  EXPECT_THROW(FileTool::createORwriteFile("PlayerData", "new content"), engine::IoError);
  engine::testing::SetWriteFailureAfter(-1);
  EXPECT_EQ(FileTool::ReadFile("PlayerData", false), "\n");
}

TEST_F(FileToolTest, NamesNeverLeaveTheSaveFolder) {
  // "a/../../b" goes one level down and two up, so it ends outside although it starts inside.
  for (const char* name : {"../escape", "/tmp/absolute", "a/../../b", "", ".."}) {
    EXPECT_THROW(FileTool::createORwriteFile(name, "x"), engine::IoError) << name;
    EXPECT_THROW(FileTool::ReadFile(name, false), engine::IoError) << name;
    EXPECT_THROW(FileTool::IsFileExists(name), engine::IoError) << name;
  }
  FileTool::createORwriteFile("sub/file.txt", "ok");
  EXPECT_EQ(FileTool::ReadFile("sub/file.txt", true), "ok");
}

TEST_F(FileToolTest, ByteOrderMarkIsNotText) {
  engine::WriteFileAtomic(save_ / "bom.txt", "\xEF\xBB\xBFhello\n");
  EXPECT_EQ(FileTool::ReadFile("bom.txt", true), "hello");
}

}  // namespace
}  // namespace game
