// The JSON resources the game reads from the assets folder, on arbitrary bytes:
// the default profile "Data/PlayerData" (read under the profile's number
// rules, then written and read back as a save would) and the assets'
// "config" (the cipher's initialisation vector entry "DesKeys").
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/core/paths.h"
#include "game/data/des_code.h"
#include "game/profile/profile_file.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/profile_check.h"

namespace {

// An assets folder of the scratch folder's own, holding the fuzzed config.
std::filesystem::path AssetsFolder() {
  return fuzz::ScratchFolder() / "assets";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SetUpEnvironment();
  engine::SetAssetsRoot(AssetsFolder());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::AsText(data, size);
  try {
    const game::ProfileDictionary defaults = game::ParseDefaultProfile(text);
    fuzz::CheckProfileRoundTrip(defaults);
  } catch (const engine::ResourceError&) {
    // Not a JSON object: the game refuses to start from it, naming the resource.
  }

  engine::WriteFileAtomic(AssetsFolder() / "config.json", text);
  game::DesCode::ReloadKeys();
  const game::DesCode::Block keys = game::DesCode::Keys();
  constexpr game::DesCode::Block kKey = {'f', 'u', 'z', 'z', 'k', 'e', 'y', 's'};
  const auto line = game::DesCode::EncryptBytes(kKey, keys, "fuzz");
  fuzz::Check(line.has_value(), "the vector in force cannot encrypt");
  return 0;
}
