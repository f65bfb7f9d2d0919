// A race that must leave the save folder as it is runs on a scratch copy of
// it: whatever the game writes while it loads and races (a default profile on
// a first start, the device id, a damaged profile set aside) goes there. The
// copy is removed and the save folder restored when the object goes.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace app {

class ScratchSaveFolder {
 public:
  // Throws engine::EngineError when the copy cannot be made. An empty one
  // (copySaves false) is the save folder of a first start.
  explicit ScratchSaveFolder(bool copySaves = true);
  // A scratch folder holding these files, by name, instead of the save folder's.
  explicit ScratchSaveFolder(const std::map<std::string, std::string>& files);
  ~ScratchSaveFolder();
  ScratchSaveFolder(const ScratchSaveFolder&) = delete;
  ScratchSaveFolder& operator=(const ScratchSaveFolder&) = delete;

  const std::filesystem::path& Folder() const { return scratch_; }

 private:
  std::filesystem::path saves_;
  std::filesystem::path scratch_;
};

}  // namespace app
