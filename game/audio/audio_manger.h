// The game's sound manager, the one way to play an effect or music. It sits on
// the engine's audio package and adds the game's rules: the profile's sound and
// music switches, at most MaxSoundNum copies of one effect at once, the rising
// series of quick coin and power pickups, and the woman's voice for the hero of
// type 5. It lives on the persistent object "AudioContainer", made with the
// sound banks of "Audio/AudioContainer" at the first Instance() of a world.
//
// Scene changes: StopAll() before the old scene goes, PlaySceneMusic(name) once
// the new one has loaded.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/audio/music_name.h"
#include "game/audio/sound_name.h"

namespace game {

class AudioManger : public engine::Component {
 public:
  // The component, made (with its object and the sound banks) when there is none.
  static AudioManger* Instance();
  // The persistent object every sound plays under.
  static inline engine::Ref<engine::GameObject> AudioPool;

  static constexpr int MaxSoundNum = 3;

  // ---- effects
  void PlaySound(SoundName soundName);
  // The member of exactly that name; a name that is no member is a ParseError.
  void PlaySoundByName(std::string_view soundName);
  // The gated play of one audio item: nothing while the profile's sound switch
  // is off, nothing when MaxSoundNum copies already play ("Turnplate" and "Get"
  // excepted). Sounds always start at once: `delay` is not used.
  void PlaySound(std::string_view audioId, float volumn = 1.0f, float delay = 0.0f);
  // Every playing copy, while the sound switch is on. The member form stops
  // the item of the member's name.
  void StopSound(std::string_view audioId);
  void StopSoundByName(std::string_view soundName);
  void StopSound(SoundName soundName);
  // Pause and resume every item of the category "Sound" (the music too when it
  // is of that category).
  void PauseSound();
  void UnPauseSound();
  // Whether any item the member may play is playing (Get: any of the series).
  bool IsPlaying(SoundName soundName) const;
  int GetPlayingAudioNumber(std::string_view audioId) const;

  // ---- music
  // While the profile's music switch is on: the item becomes the current music
  // (the one before stops), at volume 1, from its start.
  void PlayMusic(std::string_view audioId);
  void PlayMusic(MusicName musicName);
  // The music of a scene: UIBackground for the menu scene "UIScene",
  // GameBackground for the race scene "GameScene"; another name plays nothing.
  void PlaySceneMusic(std::string_view sceneName);
  static std::optional<MusicName> SceneMusic(std::string_view sceneName);
  // True when it paused (resumed) the current music.
  bool PauseMusic();
  bool UnPauseMusic();
  // The music and every playing item.
  void StopAll();

  // ---- volumes of the categories "Music" and "Sound"; setting one stores it
  // in the profile too.
  float MusicVolume() const;
  void SetMusicVolume(float volume);
  float SoundVolume() const;
  void SetSoundVolume(float volume);

  // ---- the pickup series
  int coinSoundNum = 0;
  float currentTime = 0.0f;
  int powerSoundNum = 0;
  float currentPowerTime = 0.0f;
  float repeatSoundTimeGap = 0.5f;
  int coinSoundQuantity = 14;
  int powerSoundQuantity = 6;

  // Set while the drift loop sounds, so that a held drift starts it only once.
  bool isPlayDriftSound = false;

  // Every PlaySound(SoundName) and PlaySoundByName request, oldest first,
  // whether or not the rules let it sound: what the race asked to hear.
  std::vector<SoundName> playedSounds;
  std::vector<std::string> playedSoundNames;
  // The music last asked for by member (none after StopAll), and whether the
  // effects and the music are paused now: what the race asked for, whether
  // or not the sound banks hold the items.
  std::optional<MusicName> currentMusic;
  bool isSoundPaused = false;
  bool isMusicPaused = false;

  // Stops everything and forgets the requests and the pickup series (tests
  // start from silence). Makes no manager when there is none.
  static void ResetForTesting();

 private:
  // One step of a pickup series: the index to play next and when the last played.
  void PlaySeries(std::string_view prefix, int& index, float& lastTime, int growWhileBelow);
  static bool SoundOn();

  static inline engine::Ref<AudioManger> instance;
};

}  // namespace game
