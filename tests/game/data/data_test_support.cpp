/*
 * Builds CR LF table texts and, before each test, takes the folders from the sandbox, which
 * WriteAsset needs to have happened.
 */
#include "tests/game/data/data_test_support.h"

#include "engine/core/files.h"

namespace game::testing {

std::string CrLf(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    text += line;
    // No lines at all give an empty text.
    text += "\r\n";
  }
  return text;
}

void ScratchFolders::SetUp() {
  root_ = sandbox_.Folder();
  assets_ = sandbox_.UseEmptyAssets();
  save_ = sandbox_.SaveFolder();
}

void ScratchFolders::WriteAsset(std::string_view relative, std::string_view bytes) const {
  engine::WriteFileAtomic(assets_ / relative, bytes);
}

}  // namespace game::testing
