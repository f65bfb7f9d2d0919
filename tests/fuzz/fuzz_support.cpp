/*
 * Keeps the process's scratch folder in one static path, where an empty path means set-up has not
 * run. SetUpEnvironment fills it, then points the engine at it, so it has to come before the calls
 * that use or clear the folder. Fail ends in abort, which skips exit handlers, so a failed run
 * leaves its folder behind.
 */
#include "tests/fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/core/device.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace fuzz {
namespace {

// A fixed identifier, so the profile password, and with it every encrypted
// seed, is the same in every run.
constexpr std::string_view kDeviceIdentifier = "f0220000000000000000000000000000";

std::filesystem::path& Scratch() {
  static std::filesystem::path folder;
  return folder;
}

std::filesystem::path MakeScratchFolder() {
  std::error_code ec;
  std::filesystem::path base = "/dev/shm";
  if (!std::filesystem::is_directory(base, ec) || access(base.c_str(), W_OK) != 0) {
    base = std::filesystem::temp_directory_path();
  }
  std::string pattern = (base / "mechakart-fuzz-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in place, so pattern holds the real folder name
  // afterwards.
  if (mkdtemp(pattern.data()) == nullptr) Fail("cannot create a scratch folder under " + base.string());
  return pattern;
}

void RemoveScratchFolder() {
  std::error_code ec;
  if (!Scratch().empty()) std::filesystem::remove_all(Scratch(), ec);
}

}  // namespace

void SetUpEnvironment() {
  if (!Scratch().empty()) return;
  Scratch() = MakeScratchFolder();
  // The path was constructed by the Scratch() calls above, so this later registration runs before
  // its destructor, while the path can still be read.
  std::atexit(RemoveScratchFolder);
  engine::SetWritableFolder(Scratch());
  engine::SetAssetsRoot(MECHAKART_SOURCE_ASSETS);
  engine::SetLogToStderr(false);
  engine::SetNoticesToStderr(false);
  engine::testing::SetDeviceUniqueIdentifier(kDeviceIdentifier);
}

const std::filesystem::path& ScratchFolder() {
  return Scratch();
}

void ClearScratchFolder() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(Scratch(), ec)) {
    std::filesystem::remove_all(entry.path(), ec);
  }
}

void Fail(std::string_view what) {
  std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

}  // namespace fuzz
