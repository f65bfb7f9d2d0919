/*
 * Plays the engine's voices on SDL_mixer channels. Start turns an item into a loaded chunk, takes
 * a free channel for it and notes the pair under the voice id; the other voice calls go back from
 * that id to a channel through ChannelOf and leave the mixer alone once the sound is over. Loaded
 * chunks are kept until the destructor, so a chunk pointer can identify what a channel plays.
 */
#include "engine/window/sdl_audio_backend.h"
#include "engine/window/sdl_library.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace engine {
namespace {

// Out-of-range volumes are clamped before scaling: 0.5 gives 64 of the mixer's 128, and 1.7 gives
// 128.
int MixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

// A path named by the item is returned without a check that it exists. Otherwise the folders are
// tried in order and the first hit wins; an empty path means nothing was found.
std::filesystem::path SdlAudioBackend::DefaultLocation(const AudioItem& item) {
  const std::filesystem::path root = AssetsRoot();
  std::error_code error;
  if (!item.file.empty()) return root / item.file;
  for (const std::filesystem::path& folder : {root / item.category, root / "Sound", root / "Music"}) {
    const std::filesystem::path file = folder / (item.name + ".wav");
    if (std::filesystem::exists(file, error)) return file;
  }
  return {};
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error, Locator locator) {
  if (sdl::SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = fmt::format("no audio device ({})", sdl::SDL_GetError());
    return nullptr;
  }
  if (sdl::Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    error = fmt::format("no audio device ({})", sdl::Mix_GetError());
    // SDL counts the starts of a subsystem, so the one made above has to be given back on this way
    // out.
    sdl::SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  sdl::Mix_AllocateChannels(kChannels);
  return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(std::move(locator)));
}

void SdlAudioBackend::RegisterOpener() {
  SetAudioDeviceOpener([](std::string& error) -> std::unique_ptr<AudioBackend> { return Open(error); });
}

bool SdlAudioBackend::Install() {
  std::string error;
  std::unique_ptr<AudioBackend> backend = OpenAudioDevice(error);
  if (!backend) {
    Log("audio: {}; the game stays silent", error);
    return false;
  }
  AudioSystem::Instance().SetBackend(std::move(backend));
  return true;
}

SdlAudioBackend::~SdlAudioBackend() {
  // Channels stop first because they play from the chunks, and the chunks are freed while the
  // mixer is still open.
  sdl::Mix_HaltChannel(-1);
  for (auto& [name, chunk] : chunks_) sdl::Mix_FreeChunk(chunk);
  sdl::Mix_CloseAudio();
  sdl::SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioItem& item) {
  const auto found = chunks_.find(item.name);
  if (found != chunks_.end()) return found->second;
  // A failed name is remembered, so later starts neither search the disk nor log again.
  if (missing_.count(item.name)) return nullptr;
  const std::filesystem::path file = locator_(item);
  Mix_Chunk* chunk = file.empty() ? nullptr : sdl::Mix_LoadWAV(file.string().c_str());
  if (!chunk) {
    missing_.insert(item.name);
    Log("audio: no sound file for \"{}\"{}", item.name,
        file.empty() ? "" : std::string(": ") + sdl::Mix_GetError());
    return nullptr;
  }
  chunks_[item.name] = chunk;
  return chunk;
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const {
  const auto found = voices_.find(voice);
  if (found == voices_.end()) return -1;
  const int channel = found->second.channel;
  // The mixer may have given a finished voice's channel to another sound, so the channel counts
  // only while it still holds this voice's chunk.
  return sdl::Mix_GetChunk(channel) == found->second.chunk &&
                 (sdl::Mix_Playing(channel) || sdl::Mix_Paused(channel))
             ? channel
             : -1;
}

void SdlAudioBackend::Start(VoiceId voice, const AudioItem& item, float volume, bool loop) {
  Mix_Chunk* chunk = ChunkFor(item);
  if (!chunk) return;
  const int channel = sdl::Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0) return;  // every channel busy: this copy is not heard
  // A channel taken over from a finished voice belongs to this one now.
  for (auto it = voices_.begin(); it != voices_.end();) {
    // ChannelOf compares chunks alone, so an old voice of the same sound left here would pass its
    // check, and a Stop meant for it would cut off the new one.
    it = it->second.channel == channel ? voices_.erase(it) : std::next(it);
  }
  sdl::Mix_Volume(channel, MixerVolume(volume));
  voices_[voice] = {channel, chunk};
}

void SdlAudioBackend::Stop(VoiceId voice) {
  const int channel = ChannelOf(voice);
  if (channel >= 0) sdl::Mix_HaltChannel(channel);
  voices_.erase(voice);
}

void SdlAudioBackend::Pause(VoiceId voice) {
  const int channel = ChannelOf(voice);
  if (channel >= 0) sdl::Mix_Pause(channel);
}

void SdlAudioBackend::Resume(VoiceId voice) {
  const int channel = ChannelOf(voice);
  if (channel >= 0) sdl::Mix_Resume(channel);
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
  const int channel = ChannelOf(voice);
  if (channel >= 0) sdl::Mix_Volume(channel, MixerVolume(volume));
}

}  // namespace engine
