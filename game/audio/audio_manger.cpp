#include "game/audio/audio_manger.h"

namespace game {

namespace {
constexpr bool IsMember(SoundName name) {
  return kSoundNames.IsMember(static_cast<int>(name));
}
}  // namespace

AudioManger* AudioManger::Instance() {
  static AudioManger manager;
  return &manager;
}

void AudioManger::PlaySound(SoundName soundName) {
  if (!IsMember(soundName)) return;
  playedSounds.push_back(soundName);
  playing_[static_cast<size_t>(soundName)] = true;
}

void AudioManger::PlaySoundByName(std::string_view soundName) {
  playedSoundNames.emplace_back(soundName);
}

void AudioManger::StopSound(SoundName soundName) {
  if (!IsMember(soundName)) return;
  playing_[static_cast<size_t>(soundName)] = false;
}

bool AudioManger::IsPlaying(SoundName soundName) const {
  return IsMember(soundName) && playing_[static_cast<size_t>(soundName)];
}

void AudioManger::PlayMusic(MusicName musicName) {
  currentMusic = musicName;
  isMusicPaused = false;
}

void AudioManger::StopAll() {
  currentMusic.reset();
  playing_.fill(false);
}

bool AudioManger::PauseMusic() {
  const bool changed = !isMusicPaused;
  isMusicPaused = true;
  return changed;
}

bool AudioManger::UnPauseMusic() {
  const bool changed = isMusicPaused;
  isMusicPaused = false;
  return changed;
}

void AudioManger::ResetForTesting() {
  isPlayDriftSound = false;
  isMusicPaused = false;
  isSoundPaused = false;
  playedSounds.clear();
  playedSoundNames.clear();
  currentMusic.reset();
  playing_.fill(false);
}

}  // namespace game
