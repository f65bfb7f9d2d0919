// The sound files and the sound banks on arbitrary bytes. The first byte
// chooses: even, the rest is a WAV file; odd, the rest is a container
// resource over the one sound Sound/Tick.wav. A WAV file is either refused
// with the engine's own error or read with as many samples as its header
// says, in a format the game plays; a container is either refused as a whole
// or loads, each entry as a well-formed item or as one problem.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/audio/sound_bank.h"
#include "engine/audio/wav_file.h"
#include "engine/core/files.h"
#include "engine/core/paths.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SetUpEnvironment();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes = fuzz::AsText(data + 1, size - 1);
  fuzz::ClearScratchFolder();
  if (data[0] % 2 == 0) {
    const auto file = fuzz::ScratchFolder() / "fuzz.wav";
    engine::WriteFileAtomic(file, bytes);
    fuzz::Ask([&] {
      const engine::WavInfo info = engine::ReadWavInfo(file);
      const engine::WavSound sound = engine::ReadWav(file);
      fuzz::Check(sound.info.frames == info.frames, "the header reads two ways");
      fuzz::Check(sound.samples.size() == info.frames * static_cast<std::uint64_t>(info.channels),
                  "the samples are not what the header says");
      fuzz::Check(info.bitsPerSample == 16 && (info.channels == 1 || info.channels == 2),
                  "a format the game does not play was taken");
    });
    return 0;
  }
  // The container's assets: itself and one sound, Sound/Tick.wav.
  engine::SetAssetsRoot(fuzz::ScratchFolder());
  const std::int16_t tick[] = {0, 1000, -1000, 0};
  engine::WriteFileAtomic(fuzz::ScratchFolder() / "Sound" / "Tick.wav", engine::EncodeWav(tick, 22050));
  engine::WriteFileAtomic(fuzz::ScratchFolder() / "Audio" / "FuzzContainer.json", bytes);
  fuzz::Ask([&] {
    const engine::SoundBank bank = engine::LoadSoundBank("Audio/FuzzContainer");
    for (const engine::AudioItem& item : bank.items) {
      fuzz::Check(!item.name.empty() && !item.file.empty(), "an item without a name or a file was taken");
      fuzz::Check(item.volume >= 0.0f && item.volume <= 1.0f, "a volume out of range was taken");
    }
  });
  return 0;
}
