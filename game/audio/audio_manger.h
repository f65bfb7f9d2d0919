// The game's sound manager, the one way to play an effect. It keeps which
// effects were asked for and which are still sounding, and the race's pause of
// the music and the effects, so that the race code can be driven and checked
// headless.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/audio/music_name.h"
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

  // Starts the track as the current music (the loading page starts each
  // scene's own).
  void PlayMusic(MusicName musicName);
  // Stops the music and every sounding effect (before a scene change).
  void StopAll();
  // The current music; nullopt while none plays.
  std::optional<MusicName> currentMusic;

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
