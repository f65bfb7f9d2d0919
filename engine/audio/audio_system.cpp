/*
 * Turns play requests by name into voices: the registered item is looked up, its settings are
 * copied into a new voice, and the backend is told to start it. Starts go through StartVoice and
 * endings through EndVoiceAt, which keep the voice list, the music slot and the backend in step.
 * Because a voice carries its own copy of the item's values, registering that item again leaves
 * playing voices as they were. Game time moves only through Advance, which the process-wide
 * instance receives from the world's frames.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <utility>

#include "engine/audio/silent_audio_backend.h"
#include "engine/core/engine_system.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Volumes come from settings files and sliders; a NaN must not reach a mixer.
float ClampVolume(float volume) {
  // The negated test also catches NaN, for which every comparison is false; `volume <= 0.0f` would
  // let it through.
  if (!(volume > 0.0f)) return 0.0f;
  return std::min(volume, 1.0f);
}

// The process-wide package runs on game time and starts over with the world.
class WorldAudio : public EngineSystem {
 public:
  WorldAudio() { World::Instance().AddSystem(this); }
  ~WorldAudio() override { World::Instance().RemoveSystem(this); }
  void OnFrame(float deltaTime) override { audio.Advance(deltaTime); }
  void OnWorldReset() override { audio.Reset(); }

  AudioSystem audio;
};

}  // namespace

AudioSystem& AudioSystem::Instance() {
  // Built on the first call, which is also when it joins the world's systems.
  static WorldAudio world;
  return world.audio;
}

AudioSystem::AudioSystem() : backend_(std::make_unique<SilentAudioBackend>()) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  // The voices must end while the old backend is still installed, since it is the one that knows
  // their ids.
  StopAll();
  backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

void AudioSystem::RegisterItem(AudioItem item) {
  item.volume = ClampVolume(item.volume);
  // A negative or NaN length becomes 0, which means until stopped.
  if (!(item.length > 0.0f)) item.length = 0.0f;
  reportedMissing_.erase(item.name);
  std::string name = item.name;
  items_.insert_or_assign(std::move(name), std::move(item));
}

bool AudioSystem::HasItem(std::string_view name) const {
  return FindItem(name) != nullptr;
}

const AudioItem* AudioSystem::ItemNamed(std::string_view name) const {
  const auto found = items_.find(name);
  return found != items_.end() ? &found->second : nullptr;
}

void AudioSystem::SetCategoryVolume(std::string_view category, float volume) {
  categoryVolumes_.insert_or_assign(std::string(category), ClampVolume(volume));
  // Paused voices are updated too, so they resume at the right level. A voice played at 0.5 of an
  // item at 0.8 goes from 0.4 to 0.2 when its category drops from 1 to 0.5.
  for (const AudioVoice& voice : voices_) {
    if (voice.category == category) backend_->SetVolume(voice.id, EffectiveVolume(voice));
  }
}

float AudioSystem::CategoryVolume(std::string_view category) const {
  auto found = categoryVolumes_.find(category);
  return found != categoryVolumes_.end() ? found->second : 1.0f;
}

VoiceId AudioSystem::Play(std::string_view name, float volume) {
  const AudioItem* item = FindItem(name);
  if (item == nullptr) return 0;
  return StartVoice(*item, volume, false);
}

void AudioSystem::Stop(std::string_view name) {
  // Runs from the back because EndVoiceAt erases the entry: only entries already visited shift
  // down, so none is skipped.
  for (std::size_t i = voices_.size(); i-- > 0;) {
    if (voices_[i].item == name) EndVoiceAt(i);
  }
}

void AudioSystem::Pause(std::string_view name) {
  SetPaused([name](const AudioVoice& voice) { return voice.item == name; }, true);
}

void AudioSystem::Resume(std::string_view name) {
  SetPaused([name](const AudioVoice& voice) { return voice.item == name; }, false);
}

void AudioSystem::StopVoice(VoiceId id) {
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    if (voices_[i].id == id) {
      EndVoiceAt(i);
      return;
    }
  }
}

void AudioSystem::PauseCategory(std::string_view category) {
  SetPaused([category](const AudioVoice& voice) { return voice.category == category; }, true);
}

void AudioSystem::ResumeCategory(std::string_view category) {
  SetPaused([category](const AudioVoice& voice) { return voice.category == category; }, false);
}

void AudioSystem::StopAll() {
  for (std::size_t i = voices_.size(); i-- > 0;) EndVoiceAt(i);
}

int AudioSystem::PlayingCount(std::string_view name) const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [name](const AudioVoice& voice) {
    return voice.item == name && !voice.paused;
  }));
}

bool AudioSystem::IsPaused(std::string_view name) const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [name](const AudioVoice& voice) { return voice.item == name && voice.paused; });
}

VoiceId AudioSystem::PlayMusic(std::string_view name, float volume) {
  // The switch and the name are checked before StopMusic, so a refused request leaves the current
  // music playing.
  if (!musicEnabled_) return 0;
  const AudioItem* item = FindItem(name);
  if (item == nullptr) return 0;
  StopMusic();
  musicVoice_ = StartVoice(*item, volume, true);
  return musicVoice_;
}

void AudioSystem::StopMusic() {
  // EndVoiceAt empties the slot, so music stopped by name or by StopAll clears it as well.
  if (musicVoice_ != 0) StopVoice(musicVoice_);
}

bool AudioSystem::PauseMusic() {
  AudioVoice* music = FindVoice(musicVoice_);
  if (music == nullptr || music->paused) return false;
  music->paused = true;
  backend_->Pause(music->id);
  return true;
}

bool AudioSystem::ResumeMusic() {
  AudioVoice* music = FindVoice(musicVoice_);
  if (!musicEnabled_ || music == nullptr || !music->paused) return false;
  music->paused = false;
  backend_->Resume(music->id);
  return true;
}

std::string AudioSystem::CurrentMusic() const {
  const AudioVoice* music = MusicVoice();
  return music != nullptr ? music->item : std::string();
}

const AudioVoice* AudioSystem::MusicVoice() const {
  return FindVoice(musicVoice_);
}

bool AudioSystem::IsMusicPaused() const {
  const AudioVoice* music = MusicVoice();
  return music != nullptr && music->paused;
}

void AudioSystem::Advance(float seconds) {
  // Zero, negative and NaN steps are ignored, so elapsed time never runs backwards.
  if (!(seconds > 0.0f)) return;
  for (std::size_t i = voices_.size(); i-- > 0;) {
    AudioVoice& voice = voices_[i];
    if (voice.paused || voice.isMusic) continue;
    if (voice.length <= 0.0f) continue;
    // With a length of 0.5 and steps of 0.2, elapsed reaches 0.2, 0.4 and 0.6, and the copy ends
    // on the third step.
    voice.elapsed += seconds;
    if (voice.elapsed >= voice.length) EndVoiceAt(i);
  }
}

void AudioSystem::Reset() {
  // Ending the voices comes first so that the backend gets its Stop calls; a silent backend's
  // record of them is then dropped with the rest of its history. The id counter is not restarted,
  // so an id kept from before the reset does not soon match a new voice.
  StopAll();
  items_.clear();
  categoryVolumes_.clear();
  reportedMissing_.clear();
  startCounts_.clear();
  musicEnabled_ = true;
  if (auto* silent = dynamic_cast<SilentAudioBackend*>(backend_.get())) silent->ClearHistory();
}

void AudioSystem::SetPaused(const std::function<bool(const AudioVoice&)>& matches, bool paused) {
  for (AudioVoice& voice : voices_) {
    // Voices already in the wanted state are passed over, so the backend gets no repeated Pause or
    // Resume.
    if (voice.paused == paused || !matches(voice)) continue;
    voice.paused = paused;
    if (paused) {
      backend_->Pause(voice.id);
    } else {
      backend_->Resume(voice.id);
    }
  }
}

// The set of reported names is mutable so that this const lookup can add to it; insert reports
// true only for a name not yet in it.
const AudioItem* AudioSystem::FindItem(std::string_view name) const {
  auto found = items_.find(name);
  if (found != items_.end()) return &found->second;
  // The sound banks are content; a missing item is worth one line, not one per play.
  if (reportedMissing_.insert(std::string(name)).second) Log("audio: no item named '{}'", name);
  return nullptr;
}

VoiceId AudioSystem::StartVoice(const AudioItem& item, float volume, bool isMusic) {
  AudioVoice voice;
  voice.id = nextVoice_++;
  // The unsigned counter wraps to 0 after its largest value, and 0 is reserved for "nothing
  // played".
  if (nextVoice_ == 0) nextVoice_ = 1;
  voice.item = item.name;
  voice.category = item.category;
  voice.volume = ClampVolume(volume);
  voice.itemVolume = item.volume;
  // A looping item is stored with length 0, which makes Advance leave it alone whatever length its
  // file has.
  voice.length = item.loop ? 0.0f : item.length;
  voice.isMusic = isMusic;
  voices_.push_back(voice);
  ++startCounts_[item.name];
  backend_->Start(voice.id, item, EffectiveVolume(voice), isMusic || item.loop);
  return voice.id;
}

float AudioSystem::EffectiveVolume(const AudioVoice& voice) const {
  return voice.volume * voice.itemVolume * CategoryVolume(voice.category);
}

void AudioSystem::EndVoiceAt(std::size_t index) {
  // Copied before the erase, which destroys or overwrites the entry holding it.
  VoiceId id = voices_[index].id;
  if (id == musicVoice_) musicVoice_ = 0;
  voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(index));
  backend_->Stop(id);
}

const AudioVoice* AudioSystem::FindVoice(VoiceId id) const {
  if (id == 0) return nullptr;
  for (const AudioVoice& voice : voices_) {
    if (voice.id == id) return &voice;
  }
  return nullptr;
}

AudioVoice* AudioSystem::FindVoice(VoiceId id) {
  // std::as_const selects the const overload; without it this function would call itself. Casting
  // const away is allowed because the object is not const here.
  return const_cast<AudioVoice*>(std::as_const(*this).FindVoice(id));
}

}  // namespace engine
