// The audio package: named items in categories ("Sound", "Music", ...) with a
// volume per category, play / stop / pause / resume per item, one music slot and
// the list of voices alive. It keeps the bookkeeping itself and drives an
// AudioBackend (silent unless another is installed).
//
// Contract:
// - Effective volume = play volume x item volume x category volume, each 0..1;
//   changing a category volume re-applies it to the voices already playing.
// - An item may play several copies at once; Stop/Pause/Resume by name act on
//   every copy. A name that is not registered plays nothing (a diagnostic is
//   logged once per name) and returns voice 0.
// - A copy ends by itself after the item's length in game time (paused time does
//   not count); length 0, a looping item and whatever sits in the music slot
//   play until stopped.
// - Every start is counted per item name until the next Reset, so a headless run
//   can tell what would have been heard.
// - Main thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_item.h"

namespace engine {

// A voice that is playing or paused.
struct AudioVoice {
  VoiceId id = 0;
  std::string item;
  std::string category;
  float volume = 1.0f;      // the volume it was played with (before item and category)
  float itemVolume = 1.0f;  // the item's own volume when it started
  float length = 0.0f;      // the item's length when it started; 0 = until stopped
  float elapsed = 0.0f;
  bool paused = false;
  bool isMusic = false;
};

class AudioSystem {
 public:
  // The process-wide package; created with a silent backend.
  static AudioSystem& Instance();

  AudioSystem();
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The backend receives only voices started after the swap; the old voices are
  // stopped first. Null restores a silent backend.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& Backend() { return *backend_; }

  // Items. Registering a name again replaces its definition for later plays.
  void RegisterItem(AudioItem item);
  bool HasItem(std::string_view name) const;
  // The registered item, or null (without a diagnostic) when there is none.
  const AudioItem* ItemNamed(std::string_view name) const;

  // Categories: unknown categories have volume 1.
  void SetCategoryVolume(std::string_view category, float volume);
  float CategoryVolume(std::string_view category) const;

  // One copy of the item, from its start; returns its voice or 0 when nothing plays.
  VoiceId Play(std::string_view name, float volume = 1.0f);
  void Stop(std::string_view name);
  void Pause(std::string_view name);
  void Resume(std::string_view name);
  void StopVoice(VoiceId voice);
  void PauseCategory(std::string_view category);
  void ResumeCategory(std::string_view category);
  // Every voice, the music included.
  void StopAll();

  // Copies of the item that are playing now (paused ones do not count).
  bool IsPlaying(std::string_view name) const { return PlayingCount(name) > 0; }
  int PlayingCount(std::string_view name) const;
  bool IsPaused(std::string_view name) const;
  // Every voice that is playing or paused, oldest first.
  const std::vector<AudioVoice>& PlayingItems() const { return voices_; }
  // How many copies of each item started since the last Reset, by name.
  const std::map<std::string, int, std::less<>>& StartCounts() const { return startCounts_; }

  // The music slot: at most one voice; playing new music stops the old one.
  VoiceId PlayMusic(std::string_view name, float volume = 1.0f);
  void StopMusic();
  bool PauseMusic();   // true when there was music playing to pause
  bool ResumeMusic();  // true when paused music was resumed (needs the music switch on)
  std::string CurrentMusic() const;
  const AudioVoice* MusicVoice() const;
  bool IsMusicPaused() const;
  // The package's music switch: while off, no music starts or resumes.
  void SetMusicEnabled(bool enabled) { musicEnabled_ = enabled; }
  bool MusicEnabled() const { return musicEnabled_; }

  // Moves game time on: copies that reached their length end.
  void Advance(float seconds);

  // Stops everything and forgets items, categories and switches (a fresh world).
  void Reset();

 private:
  const AudioItem* FindItem(std::string_view name) const;
  VoiceId StartVoice(const AudioItem& item, float volume, bool isMusic);
  float EffectiveVolume(const AudioVoice& voice) const;
  void EndVoiceAt(std::size_t index);
  void SetPaused(const std::function<bool(const AudioVoice&)>& matches, bool paused);
  AudioVoice* FindVoice(VoiceId id);
  const AudioVoice* FindVoice(VoiceId id) const;

  std::unique_ptr<AudioBackend> backend_;
  std::map<std::string, AudioItem, std::less<>> items_;
  std::map<std::string, float, std::less<>> categoryVolumes_;
  mutable std::set<std::string, std::less<>> reportedMissing_;
  std::vector<AudioVoice> voices_;
  std::map<std::string, int, std::less<>> startCounts_;
  VoiceId musicVoice_ = 0;
  VoiceId nextVoice_ = 1;
  bool musicEnabled_ = true;
};

}  // namespace engine
