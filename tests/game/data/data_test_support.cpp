#include "tests/game/data/data_test_support.h"

#include "engine/core/files.h"
#include "engine/core/paths.h"
#include "engine/core/settings.h"
#include "game/data/des_code.h"
#include "game/data/table_instance.h"

namespace game::testing {

std::string CrLf(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

void ScratchFolders::SetUp() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  root_ = std::filesystem::temp_directory_path() /
          (std::string("mk-data-") + info->test_suite_name() + "-" + info->name());
  std::filesystem::remove_all(root_);
  assets_ = root_ / "assets";
  save_ = root_ / "save";
  std::filesystem::create_directories(assets_ / "Data");
  std::filesystem::create_directories(save_);
  engine::SetAssetsRoot(assets_);
  engine::SetWritableFolder(save_);
  engine::Settings::Instance().Reload();
  game::testing::ResetTableInstances();
  DesCode::ReloadKeys();
}

void ScratchFolders::TearDown() {
  game::testing::ResetTableInstances();
  engine::SetAssetsRoot(MECHAKART_SOURCE_ASSETS);
  engine::Settings::Instance().Reload();
  DesCode::ReloadKeys();
  std::filesystem::remove_all(root_);
}

void ScratchFolders::WriteAsset(std::string_view relative, std::string_view bytes) const {
  engine::WriteFileAtomic(assets_ / relative, bytes);
}

}  // namespace game::testing
