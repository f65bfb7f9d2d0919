// The backend of tests and headless runs: makes no sound and keeps a history of
// every call so a test can see what would have been heard. The history keeps the
// most recent entries only, so a long headless run does not grow without end.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <unordered_map>

#include "engine/audio/audio_backend.h"

namespace engine {

enum class AudioCallKind { Start, Stop, Pause, Resume, SetVolume };

struct AudioCall {
  AudioCallKind kind;
  VoiceId voice;
  std::string item;  // the item's name (kept from Start for the later calls)
  float volume;      // effective volume for Start and SetVolume, else 0
};

class SilentAudioBackend : public AudioBackend {
 public:
  explicit SilentAudioBackend(std::size_t historyLimit = 10000) : historyLimit_(historyLimit) {}

  void Start(VoiceId voice, const AudioItem& item, float volume, bool loop) override;
  void Stop(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;

  const std::deque<AudioCall>& History() const { return history_; }
  void ClearHistory() { history_.clear(); }

 private:
  void Record(AudioCallKind kind, VoiceId voice, float volume);

  std::size_t historyLimit_;
  std::deque<AudioCall> history_;
  // Names of the live voices, so later calls can say which item they touch.
  std::unordered_map<VoiceId, std::string> names_;
};

}  // namespace engine
