// The save folder swapped for a scratch copy while the object lives.
#pragma once

#include <filesystem>

namespace app {

// A run that must leave the save folder as it is plays on a scratch copy of
// it: whatever the game writes while it plays (a default profile on
// a first start, the device id, a damaged profile set aside) goes there. The
// copy is removed and the save folder restored when the run is over.
class ScratchSaveFolder {
 public:
  ScratchSaveFolder();
  ~ScratchSaveFolder();
  ScratchSaveFolder(const ScratchSaveFolder&) = delete;
  ScratchSaveFolder& operator=(const ScratchSaveFolder&) = delete;

 private:
  std::filesystem::path saves_;
  std::filesystem::path scratch_;
};

}  // namespace app
