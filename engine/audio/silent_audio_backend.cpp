/*
 * Logs each backend call in a bounded history, labelled with the item name remembered from the
 * voice's Start.
 */
#include "engine/audio/silent_audio_backend.h"

namespace engine {

void SilentAudioBackend::Start(VoiceId voice, const AudioItem& item, float volume, bool /*loop*/) {
  names_[voice] = item.name;
  Record(AudioCallKind::Start, voice, volume);
}

void SilentAudioBackend::Stop(VoiceId voice) {
  // Recorded before the erase, because Record looks the name up.
  Record(AudioCallKind::Stop, voice, 0.0f);
  names_.erase(voice);
}

void SilentAudioBackend::Pause(VoiceId voice) {
  Record(AudioCallKind::Pause, voice, 0.0f);
}

void SilentAudioBackend::Resume(VoiceId voice) {
  Record(AudioCallKind::Resume, voice, 0.0f);
}

void SilentAudioBackend::SetVolume(VoiceId voice, float volume) {
  Record(AudioCallKind::SetVolume, voice, volume);
}

void SilentAudioBackend::Record(AudioCallKind kind, VoiceId voice, float volume) {
  if (historyLimit_ == 0) return;
  auto name = names_.find(voice);
  // A voice without a remembered name is logged with an empty one, and the oldest entries then
  // make room.
  history_.push_back({kind, voice, name != names_.end() ? name->second : std::string(), volume});
  while (history_.size() > historyLimit_) history_.pop_front();
}

}  // namespace engine
