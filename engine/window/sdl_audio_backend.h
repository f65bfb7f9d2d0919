// SdlAudioBackend: the engine's audio played through SDL2_mixer. Each item
// plays from a WAV file found by the locator (by default the item's own file
// under the assets folder; for an item without one, <assets>/<category>/,
// <assets>/Sound/ and <assets>/Music/ <name>.wav), loaded once; each voice gets
// a mixer channel of its own, looping voices (the music slot) loop the file.
// Items without a file stay silent with one log line each.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;

namespace engine {

class SdlAudioBackend : public AudioBackend {
 public:
  using Locator = std::function<std::filesystem::path(const AudioItem& item)>;
  static constexpr int kChannels = 32;

  static std::filesystem::path DefaultLocation(const AudioItem& item);

  // Opens the audio device; nullptr with `error` saying why when there is none.
  static std::unique_ptr<SdlAudioBackend> Open(std::string& error, Locator locator = DefaultLocation);
  // Makes this backend the engine's audio device opener (engine/audio/audio_device.h).
  static void RegisterOpener();
  // Opens the engine's audio device and installs it in the AudioSystem; without
  // a device the silent backend stays, after one log line, and this returns false.
  static bool Install();

  ~SdlAudioBackend() override;

  void Start(VoiceId voice, const AudioItem& item, float volume, bool loop) override;
  void Stop(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;

 private:
  explicit SdlAudioBackend(Locator locator) : locator_(std::move(locator)) {}
  Mix_Chunk* ChunkFor(const AudioItem& item);
  // The channel still playing the voice, or -1.
  int ChannelOf(VoiceId voice) const;

  Locator locator_;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::set<std::string> missing_;
  struct Playing {
    int channel = -1;
    Mix_Chunk* chunk = nullptr;
  };
  std::map<VoiceId, Playing> voices_;
};

}  // namespace engine
