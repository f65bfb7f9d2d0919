/*
 * Plays the game's sounds and music through the engine's audio system, adding the player's on/off
 * settings, a limit on copies of one sound and the rising pickup series. Requests by text or by
 * SoundName end in the PlaySound overload that takes an item id, where the setting and the limit
 * are applied. Instance registers the sound banks when it creates the manager.
 */
#include "game/audio/audio_manger.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/audio/audio_system.h"
#include "engine/audio/sound_bank.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/audio/sound_items.h"
#include "game/data/id_tool.h"
#include "game/profile/player_data.h"

namespace game {
namespace {

constexpr int kFemaleHeroType = 5;

engine::AudioSystem& Audio() {
  return engine::AudioSystem::Instance();
}

// The banks go into the package with the manager; a bad item is left out with
// a line in the log, and the game plays on without it.
void LoadSoundBanks() {
  try {
    const engine::SoundBank bank = engine::LoadSoundBank(kAudioContainer);
    for (const engine::SoundBankProblem& problem : bank.problems) {
      engine::Log("audio: {} item {} left out: {}", kAudioContainer, problem.item, problem.message);
    }
    engine::RegisterSoundBank(Audio(), bank);
  } catch (const engine::EngineError& error) {
    // The manager is still created when the whole container fails to load.
    engine::Log("audio: no sound banks: {}", error.what());
  }
}

// A SoundName can hold an integer that belongs to no member, so the public calls test it before
// use.
bool IsMember(SoundName name) {
  return kSoundNames.IsMember(static_cast<int>(name));
}

SoundName ParsedSoundName(std::string_view soundName) {
  if (const std::optional<SoundName> name = ParseSoundName(soundName)) return *name;
  throw engine::ParseError(fmt::format("\"{}\" is not a SoundName member", soundName));
}

bool SelectedHeroIsFemale() {
  return IDTool::GetModelType(PlayerData::Instance().GetSelectedModel()) == kFemaleHeroType;
}

}  // namespace

AudioManger* AudioManger::Instance() {
  if (AudioManger* live = instance.Get()) return live;
  engine::GameObject* pool = engine::GameObject::Create("AudioContainer");
  pool->SetActive(true);
  engine::GameObject::DontDestroyOnLoad(pool);
  AudioPool = pool;
  // The banks are registered before the component exists, so they are in place when its first code
  // runs.
  LoadSoundBanks();
  AudioManger* manager = pool->AddComponent<AudioManger>();
  instance = manager;
  return manager;
}

bool AudioManger::SoundOn() {
  return PlayerData::Instance().GetSoundState();
}

// The request is recorded before the setting and the copy limit are looked at, so playedSounds
// lists what was asked for, not what was heard.
void AudioManger::PlaySound(SoundName soundName) {
  if (!IsMember(soundName)) return;
  playedSounds.push_back(soundName);
  switch (soundName) {
    case SoundName::Get:
      PlaySeries("Get", coinSoundNum, currentTime, coinSoundQuantity);
      return;
    case SoundName::GetPower:
      // The limit is the highest index the series climbs to, so the last item here is numbered
      // powerSoundQuantity - 1.
      PlaySeries("GetPower", powerSoundNum, currentPowerTime, powerSoundQuantity - 1);
      return;
    case SoundName::Null:
      return;  // the member that plays nothing
    default:
      break;
  }
  // The selected hero is looked up only for sounds that have voice variants.
  const bool female = HasVoiceVariants(soundName) && SelectedHeroIsFemale();
  PlaySound(VoiceSoundId(soundName, female), 1.0f, 0.0f);
}

// Plays the numbered items of a series in rising order while pickups follow each other closely. A
// lastTime of 0 means no earlier pickup is being timed. From index 0 and lastTime 0, the prefix
// "Get" plays Get0, then Get1 and Get2 for pickups within repeatSoundTimeGap; once index reaches
// growWhileBelow, that item repeats.
void AudioManger::PlaySeries(std::string_view prefix, int& index, float& lastTime, int growWhileBelow) {
  const float now = engine::World::Instance().Time();
  // Reads index when called, so each branch must set it before playing.
  const auto play = [&] { PlaySound(fmt::format("{}{}", prefix, index), 1.0f, 0.0f); };
  if (lastTime == 0.0f) {
    play();
    ++index;
    lastTime = now;
  } else if (now - lastTime < repeatSoundTimeGap) {
    if (now == lastTime) return;  // a second pickup in the same frame
    play();
    if (index < growWhileBelow) ++index;
    lastTime = now;
  } else {
    // The run is over: start again from the lowest, and the next pickup
    // takes the first branch.
    index = 0;
    lastTime = 0.0f;
    play();
    index = 1;
  }
}

// Throws ParseError for text that names no member, whereas an invalid SoundName value is silently
// ignored. The text is recorded before it is parsed, so a rejected name is listed too.
void AudioManger::PlaySoundByName(std::string_view soundName) {
  playedSoundNames.emplace_back(soundName);
  PlaySound(ParsedSoundName(soundName));
}

void AudioManger::PlaySound(std::string_view audioId, float volumn, float /*delay*/) {
  if (!SoundOn()) return;
  const bool mayExceed = audioId == "Turnplate" || audioId == "Get";
  // A request over the limit is dropped, not queued.
  if (!mayExceed && GetPlayingAudioNumber(audioId) >= MaxSoundNum) return;
  Audio().Play(audioId, volumn);
}

void AudioManger::StopSound(std::string_view audioId) {
  if (SoundOn()) Audio().Stop(audioId);
}

void AudioManger::StopSoundByName(std::string_view soundName) {
  StopSound(ParsedSoundName(soundName));
}

void AudioManger::StopSound(SoundName soundName) {
  if (IsMember(soundName)) StopSound(SoundNameName(soundName));
}

void AudioManger::PauseSound() {
  isSoundPaused = true;
  Audio().PauseCategory(kSoundCategory);
}

void AudioManger::UnPauseSound() {
  isSoundPaused = false;
  Audio().ResumeCategory(kSoundCategory);
}

// A member may be playing under one of several item ids, such as a voice variant, so a match on
// any of them counts.
bool AudioManger::IsPlaying(SoundName soundName) const {
  if (!IsMember(soundName)) return false;
  const std::vector<std::string> ids = SoundItemIds(soundName);
  return std::any_of(ids.begin(), ids.end(), [](const std::string& id) { return Audio().IsPlaying(id); });
}

int AudioManger::GetPlayingAudioNumber(std::string_view audioId) const {
  return Audio().PlayingCount(audioId);
}

void AudioManger::PlayMusic(std::string_view audioId) {
  if (PlayerData::Instance().GetMusicState()) Audio().PlayMusic(audioId, 1.0f);
}

// currentMusic is set even when the player has music turned off, so it names the track requested
// last, which may not be audible.
void AudioManger::PlayMusic(MusicName musicName) {
  if (!kMusicNames.IsMember(static_cast<int>(musicName))) return;
  currentMusic = musicName;
  isMusicPaused = false;
  PlayMusic(MusicNameName(musicName));
}

std::optional<MusicName> AudioManger::SceneMusic(std::string_view sceneName) {
  if (sceneName == "UIScene") return MusicName::UIBackground;
  if (sceneName == "GameScene") return MusicName::GameBackground;
  return std::nullopt;
}

// A scene without music of its own leaves the current track playing.
void AudioManger::PlaySceneMusic(std::string_view sceneName) {
  if (const std::optional<MusicName> music = SceneMusic(sceneName)) PlayMusic(*music);
}

// The flag is set whatever the engine answers; the return value is the engine's.
bool AudioManger::PauseMusic() {
  isMusicPaused = true;
  return Audio().PauseMusic();
}

bool AudioManger::UnPauseMusic() {
  isMusicPaused = false;
  return Audio().ResumeMusic();
}

void AudioManger::StopAll() {
  currentMusic.reset();
  isMusicPaused = false;
  Audio().StopAll();
}

float AudioManger::MusicVolume() const {
  return Audio().CategoryVolume(kMusicCategory);
}

// The engine's category volume changes at once and the player data keeps the same value.
// MusicVolume reads the engine's, not the stored one.
void AudioManger::SetMusicVolume(float volume) {
  Audio().SetCategoryVolume(kMusicCategory, volume);
  PlayerData::Instance().SetMusicVolume(volume);
}

float AudioManger::SoundVolume() const {
  return Audio().CategoryVolume(kSoundCategory);
}

void AudioManger::SetSoundVolume(float volume) {
  Audio().SetCategoryVolume(kSoundCategory, volume);
  PlayerData::Instance().SetSoundVolume(volume);
}

// Clears a live manager but does not create one; the engine's audio is stopped either way. Zeroing
// the index and time of both series makes the next pickup play item 0.
void AudioManger::ResetForTesting() {
  if (AudioManger* live = instance.Get()) {
    live->coinSoundNum = 0;
    live->currentTime = 0.0f;
    live->powerSoundNum = 0;
    live->currentPowerTime = 0.0f;
    live->isPlayDriftSound = false;
    live->playedSounds.clear();
    live->playedSoundNames.clear();
    live->currentMusic.reset();
    live->isSoundPaused = false;
    live->isMusicPaused = false;
  }
  Audio().StopAll();
}

}  // namespace game
