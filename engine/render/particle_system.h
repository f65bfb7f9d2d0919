// ParticleSystem: an effect that emits particles over game time. Headless it
// counts them (each lives for its lifetime), so game code and tests can see
// whether an effect plays and when a one-shot one has ended.
//
// Contract:
// - Play starts emitting from time 0 (a burst first, then the emission rate);
//   on a system that is already playing it does nothing. Systems whose object
//   is inactive or that are disabled do not play.
// - A one-shot system (not looping) stops emitting after its duration and
//   stops playing by itself once its last particle has died.
// - Stop ends emission; living particles fade out unless `clear` is set.
// - Disabling or deactivating stops and clears it; with PlayOnAwake it plays
//   again when it becomes active and enabled.
// - `withChildren` also acts on the systems on active descendants.
#pragma once

#include <vector>

#include "engine/core/component.h"

namespace engine {

class ParticleSystem : public Component {
 public:
  struct Settings {
    float duration = 5.0f;
    bool looping = true;
    float startLifetime = 5.0f;
    float emissionRate = 10.0f;  // particles per second
    int burstCount = 0;          // emitted at once on Play
    int maxParticles = 1000;
    bool playOnAwake = true;
  };

  ParticleSystem() = default;
  // Settings given here apply before the system first plays on awake.
  explicit ParticleSystem(const Settings& settings);

  // ---- settings (negative or non-finite values are an EngineError)
  float Duration() const { return settings_.duration; }
  void SetDuration(float seconds);
  bool Looping() const { return settings_.looping; }
  void SetLooping(bool looping) { settings_.looping = looping; }
  float StartLifetime() const { return settings_.startLifetime; }
  void SetStartLifetime(float seconds);
  float EmissionRate() const { return settings_.emissionRate; }
  void SetEmissionRate(float perSecond);
  int BurstCount() const { return settings_.burstCount; }
  void SetBurstCount(int count);
  int MaxParticles() const { return settings_.maxParticles; }
  void SetMaxParticles(int count);
  bool PlayOnAwake() const { return settings_.playOnAwake; }
  void SetPlayOnAwake(bool play) { settings_.playOnAwake = play; }

  // ---- playback
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, bool clear = false);
  void Clear(bool withChildren = true);
  bool IsPlaying() const { return playing_; }
  bool IsEmitting() const { return emitting_; }
  // Playing or with particles still alive.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int AliveCount() const { return static_cast<int>(particles_.size()); }
  // Seconds since the last Play.
  float Time() const { return time_; }

  // Advances by `seconds` (Update does it with the frame time).
  void Simulate(float seconds);
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<ParticleSystem*> Targets(bool withChildren);
  void Emit(int count);

  Settings settings_;

  bool playing_ = false;
  bool emitting_ = false;
  float time_ = 0.0f;
  float pending_ = 0.0f;          // fractional particles owed by the rate
  std::vector<float> particles_;  // seconds each has left
};

}  // namespace engine
