// Where the game reads its shipped content and writes its own files.
#pragma once

#include <filesystem>

namespace engine {

// The assets folder (holds Data/...). Resolution order: SetAssetsRoot, the
// environment variable MECHAKART_DATA_DIR, an "assets" folder next to the
// executable or in one of its parents (the source tree during development).
std::filesystem::path AssetsRoot();
void SetAssetsRoot(const std::filesystem::path& root);

// The writable per-install folder. Resolution order: SetWritableFolder, the
// environment variable MECHAKART_SAVE_DIR, $XDG_DATA_HOME/mechakart,
// $HOME/.local/share/mechakart. Created on first use (of each folder).
std::filesystem::path WritableFolder();
void SetWritableFolder(const std::filesystem::path& folder);

}  // namespace engine
