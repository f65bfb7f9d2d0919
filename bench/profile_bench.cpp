#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/device.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/settings.h"
#include "game/profile/player_data.h"
#include "game/profile/profile_file.h"
#include "game/profile/profile_json.h"

namespace {

// A save folder holding the default profile as the game saves it.
struct SaveFolder {
  SaveFolder() {
    folder = std::filesystem::temp_directory_path() / "mk-profile-bench";
    std::filesystem::remove_all(folder);
    engine::SetAssetsRoot(MECHAKART_SOURCE_ASSETS);
    engine::SetWritableFolder(folder);
    engine::SetLogToStderr(false);
    engine::testing::SetDeviceUniqueIdentifier("5eed0123456789abcdef0123456789ab");
    engine::Settings::Instance().Reload();
    game::PlayerData::Instance().SaveData();
  }
  ~SaveFolder() { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
};

SaveFolder& Folder() {
  static SaveFolder folder;
  return folder;
}

// Reading the file, decrypting, parsing it and the default profile: the first
// PlayerData access of every start.
void BM_ProfileLoad(benchmark::State& state) {
  Folder();
  auto& profile = game::PlayerData::Instance();
  for (auto _ : state) {
    profile.InitData(game::kPlayerDataFileName);
    benchmark::DoNotOptimize(profile.LiveData().size());
  }
}
BENCHMARK(BM_ProfileLoad)->Unit(benchmark::kMicrosecond);

// A save up to the bytes handed to the file system: serialising and encrypting.
void BM_ProfileSaveEncode(benchmark::State& state) {
  Folder();
  auto& profile = game::PlayerData::Instance();
  for (auto _ : state) {
    std::string line = game::EncryptProfileText(game::WriteProfileJson(profile.LiveData()));
    benchmark::DoNotOptimize(line.data());
  }
}
BENCHMARK(BM_ProfileSaveEncode)->Unit(benchmark::kMicrosecond);

// The whole SaveData with its atomic write; dominated by fsync, which the disk decides.
void BM_ProfileSaveToDisk(benchmark::State& state) {
  Folder();
  auto& profile = game::PlayerData::Instance();
  for (auto _ : state) profile.SaveData();
}
BENCHMARK(BM_ProfileSaveToDisk)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
