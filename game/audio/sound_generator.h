// The maker of the game's own sounds: every item of the sound banks, an effect
// or a music loop, synthesised from its recipe, and the container that lists
// them. The output is the same, byte for byte, on every run; the shipped files
// under assets/ (Sound/, Music/, Audio/AudioContainer.json) are this output,
// written by `mechakart sounds --generate`.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace game {

struct GeneratedSound {
  std::string name;
  std::string category;  // "Sound" or "Music"
  std::string file;      // relative to the assets folder
  float volume = 1.0f;
  bool loop = false;
  std::vector<std::int16_t> samples;  // mono, synth::kSampleRate per second
};

// Every item, effects first, in container order.
std::vector<GeneratedSound> GenerateSounds();

// The text of "Audio/AudioContainer.json" listing the sounds.
std::string AudioContainerText(const std::vector<GeneratedSound>& sounds);

// One file to write: its path relative to the assets folder and its bytes.
struct GeneratedFile {
  std::string path;
  std::string bytes;
};

// Every sound file and the container, in a fixed order.
std::vector<GeneratedFile> GenerateSoundFiles();

// Writes those files under the assets folder `root` (each atomically) and
// returns them.
std::vector<GeneratedFile> WriteSoundFiles(const std::filesystem::path& root);

}  // namespace game
