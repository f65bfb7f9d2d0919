/*
 * Points the engine's writable folder at a temporary one for as long as an object lives. Both
 * constructors note the current folder in saves_, fill scratch_ and call SetWritableFolder as
 * their last step, so a failure on the way leaves the old folder in force. Objects that overlap
 * must be destroyed in reverse order, because the inner one restores the outer one's scratch
 * folder.
 */
#include "app/scratch_save_folder.h"

#include <fstream>
#include <stdexcept>
#include <system_error>

#include <unistd.h>

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "engine/core/paths.h"

namespace app {

ScratchSaveFolder::ScratchSaveFolder(bool copySaves) : saves_(engine::WritableFolder()) {
  // The process id and this counter keep folders apart, as in mechakart-no-save-4242-1 and then
  // -2.
  static int made = 0;
  scratch_ = std::filesystem::temp_directory_path() /
             fmt::format("mechakart-no-save-{}-{}", static_cast<long>(::getpid()), ++made);
  try {
    std::filesystem::remove_all(scratch_);
    std::filesystem::create_directories(scratch_);
    std::error_code missing;
    // With the error_code, an absent save folder gives an empty range instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(copySaves ? saves_ : scratch_, missing)) {
      // The log is the one file that grows; nothing in the race reads it.
      if (entry.is_regular_file() && entry.path().filename() != "engine.log")
        std::filesystem::copy_file(entry.path(), scratch_ / entry.path().filename());
    }
  } catch (const std::filesystem::filesystem_error& error) {
    // The destructor does not run when a constructor throws, so the half-made folder is removed
    // here, without a second exception hiding the first.
    std::error_code ec;
    std::filesystem::remove_all(scratch_, ec);
    throw engine::EngineError(fmt::format("cannot race on a copy of the save folder: {}", error.what()));
  }
  engine::SetWritableFolder(scratch_);
}

ScratchSaveFolder::ScratchSaveFolder(const std::map<std::string, std::string>& files)
    : saves_(engine::WritableFolder()) {
  static int made = 0;
  scratch_ = std::filesystem::temp_directory_path() /
             fmt::format("mechakart-replay-{}-{}", static_cast<long>(::getpid()), ++made);
  try {
    std::filesystem::remove_all(scratch_);
    std::filesystem::create_directories(scratch_);
    for (const auto& [name, bytes] : files) {
      std::ofstream out(scratch_ / name, std::ios::binary);
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      // Flushing brings a failed open or a full disk to light now, not unnoticed in the stream's
      // destructor.
      if (!out.flush()) throw std::runtime_error(fmt::format("cannot write {}", (scratch_ / name).string()));
    }
  } catch (const std::exception& error) {
    std::error_code ec;
    std::filesystem::remove_all(scratch_, ec);
    throw engine::EngineError(fmt::format("cannot race on a copy of the save folder: {}", error.what()));
  }
  engine::SetWritableFolder(scratch_);
}

ScratchSaveFolder::~ScratchSaveFolder() {
  engine::SetWritableFolder(saves_);
  std::error_code ec;
  std::filesystem::remove_all(scratch_, ec);
}

}  // namespace app
