// The engine sandbox plus the state of the design tables (game/data): no table
// is read yet, and the cipher works its vector out again. Tables read before a
// change of the assets folder are dropped, so that a test reads its own files.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/paths.h"
#include "game/data/des_code.h"
#include "game/data/table_instance.h"
#include "tests/support/engine_sandbox.h"

namespace test_support {

class DataSandbox : public EngineSandbox {
 public:
  DataSandbox() { ResetTables(); }
  ~DataSandbox() override { End(); }

  void Restart() {
    End();
    EngineSandbox::Restart();
    ResetTables();
  }

  void UseAssets(const std::filesystem::path& root) override {
    EngineSandbox::UseAssets(root);
    game::testing::ResetTableInstances();
  }

  // Writes Data/<name>.csv of the assets folder in use: the header, then the
  // rows, each line ending in CR LF as the shipped tables do. The tables read
  // so far are dropped.
  void WriteTable(const std::string& name, const std::string& header,
                  const std::vector<std::string>& rows) const {
    std::string text = header + "\r\n";
    for (const std::string& row : rows) text += row + "\r\n";
    engine::WriteFileAtomic(engine::AssetsRoot() / "Data" / (name + ".csv"), text);
    game::testing::ResetTableInstances();
  }

 private:
  static void ResetTables() {
    game::testing::ResetTableInstances();
    game::DesCode::ReloadKeys();
  }
  void End() {
    EmptyWorld();
    ResetTables();
  }
};

}  // namespace test_support
