// The game's sound manager, the one way to play an effect. It keeps which
// effects were asked for and which are still sounding, and the race's pause of
// the music and the effects, so that the race code can be driven and checked
// headless.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/audio/sound_name.h"

namespace game {

class AudioManger {
 public:
  static AudioManger* Instance();

  void PlaySound(SoundName soundName);
  // Plays a sound named by the tables (a hero's voice or change sound).
  void PlaySoundByName(std::string_view soundName);
  // Stops every playing copy of the effect.
  void StopSound(SoundName soundName);
  bool IsPlaying(SoundName soundName) const;

  // The race's pause: the music and the effects hold and go on again. Each
  // music call returns whether it changed anything.
  bool PauseMusic();
  bool UnPauseMusic();
  void PauseSound() { isSoundPaused = true; }
  void UnPauseSound() { isSoundPaused = false; }
  bool isMusicPaused = false;
  bool isSoundPaused = false;

  // Set while the drift loop sounds, so that a held drift starts it only once.
  bool isPlayDriftSound = false;

  // Every PlaySound request, oldest first.
  std::vector<SoundName> playedSounds;
  // Every PlaySoundByName request, oldest first.
  std::vector<std::string> playedSoundNames;

  // Forgets every request and stops everything (tests start from silence).
  void ResetForTesting();

 private:
  AudioManger() = default;
  std::array<bool, kSoundNameCount> playing_{};
};

}  // namespace game
