/*
 * Picks the folder the game loads content from and the folder it saves into, each by trying a
 * setter's override first, then the environment, then a fallback. AssetsRoot repeats its search on
 * each call, while WritableFolder also creates its folder and remembers the last success. The
 * setters store their path unchecked, and it wins from the next call on.
 */
#include "engine/core/paths.h"

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <optional>

namespace engine {
namespace {

std::optional<std::filesystem::path> g_assetsRoot;
std::optional<std::filesystem::path> g_writableFolder;
// The writable folder WritableFolder made (or found there) last.
std::filesystem::path g_madeFolder;

std::filesystem::path ExecutableFolder() {
  std::array<char, 4096> buffer{};
  // readlink writes no terminator, so the length it returns bounds the string; a failure gives -1
  // and falls back to the current folder.
  ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (n <= 0) return std::filesystem::current_path();
  return std::filesystem::path(std::string(buffer.data(), static_cast<size_t>(n))).parent_path();
}

const char* NonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  return (value && *value) ? value : nullptr;
}

}  // namespace

std::filesystem::path AssetsRoot() {
  if (g_assetsRoot) return *g_assetsRoot;
  if (const char* env = NonEmptyEnv("MECHAKART_DATA_DIR")) return env;
  std::error_code ec;
  // From /opt/game/bin this tests /opt/game/bin/assets/Data, then /opt/game/assets/Data, and so on
  // upwards.
  for (std::filesystem::path dir = ExecutableFolder(); !dir.empty(); dir = dir.parent_path()) {
    if (std::filesystem::is_directory(dir / "assets" / "Data", ec)) return dir / "assets";
    // The parent of "/" is "/" itself, so without this stop the walk would never end.
    if (dir == dir.parent_path()) break;
  }
  return std::filesystem::current_path() / "assets";
}

void SetAssetsRoot(const std::filesystem::path& root) {
  g_assetsRoot = root;
}

std::filesystem::path WritableFolder() {
  std::filesystem::path folder;
  if (g_writableFolder) {
    folder = *g_writableFolder;
  } else if (const char* env = NonEmptyEnv("MECHAKART_SAVE_DIR")) {
    folder = env;
  } else if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME")) {
    folder = std::filesystem::path(xdg) / "mechakart";
  } else if (const char* home = NonEmptyEnv("HOME")) {
    folder = std::filesystem::path(home) / ".local" / "share" / "mechakart";
  } else {
    folder = std::filesystem::current_path() / "mechakart-save";
  }
  // Made once per folder: a write makes its file's folder itself
  // (WriteFileAtomic), should this one go away while the program runs.
  if (folder != g_madeFolder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Remembered only on success, so a failed creation is tried again on the next call.
    if (!ec) g_madeFolder = folder;
  }
  return folder;
}

void SetWritableFolder(const std::filesystem::path& folder) {
  g_writableFolder = folder;
}

}  // namespace engine
