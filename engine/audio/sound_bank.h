// Sound banks: the audio items a container resource lists, each with its sound
// file checked and its length read from it. The container is a JSON text asset
// ("Audio/AudioContainer" -> <assets>/Audio/AudioContainer.json):
//
//   {"Items": [{"Name": "Get0", "Category": "Sound", "File": "Sound/Get0.wav",
//               "Volume": 1.0, "Loop": false}, ...]}
//
// Name and File are required; Category defaults to "Sound", Volume to 1 and
// Loop to false. File is relative to the assets folder and may not leave it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_item.h"

namespace engine {

class AudioSystem;

// One item that was left out, and why. `item` is the item's name, or
// "Items/<index>" when the entry has none.
struct SoundBankProblem {
  std::string item;
  std::string message;
};

struct SoundBank {
  std::vector<AudioItem> items;
  std::vector<SoundBankProblem> problems;
};

// Reads the container. An entry that is malformed, names an item a second
// time, or whose file is missing, unreadable or no WAV file the game plays is
// left out with one problem; the others load. Throws ResourceError when the
// container itself is missing or is no such JSON object.
SoundBank LoadSoundBank(std::string_view resourcePath);

// Registers every item of the bank with the package.
void RegisterSoundBank(AudioSystem& audio, const SoundBank& bank);

}  // namespace engine
