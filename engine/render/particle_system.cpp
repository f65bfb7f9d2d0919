/*
 * Keeps one float per living particle, the seconds it has left, and counts particles by the length
 * of that list. Play resets the clock and fires the burst; Simulate then ages the particles, emits
 * what the rate owes and ends one-shot systems. Both add particles through Emit, which enforces
 * the limit. playing_ can outlast emitting_, while the last particles of a one-shot system die
 * off.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {
namespace {

float CheckedSeconds(float value, const char* what) {
  // NaN would pass the comparison, so isfinite has to catch it before it is stored.
  if (!std::isfinite(value) || value < 0) {
    throw EngineError(fmt::format("particle system {} must be a finite number >= 0, got {}", what, value));
  }
  return value;
}

int CheckedCount(int value, const char* what) {
  if (value < 0) throw EngineError(fmt::format("particle system {} must be >= 0, got {}", what, value));
  return value;
}

}  // namespace

ParticleSystem::ParticleSystem(const Settings& settings) {
  // Going through the setters makes a bad value throw here just as it does later.
  SetDuration(settings.duration);
  SetLooping(settings.looping);
  SetStartLifetime(settings.startLifetime);
  SetEmissionRate(settings.emissionRate);
  SetBurstCount(settings.burstCount);
  SetMaxParticles(settings.maxParticles);
  SetPlayOnAwake(settings.playOnAwake);
}

void ParticleSystem::SetDuration(float seconds) {
  settings_.duration = CheckedSeconds(seconds, "duration");
}
void ParticleSystem::SetStartLifetime(float seconds) {
  settings_.startLifetime = CheckedSeconds(seconds, "lifetime");
}
void ParticleSystem::SetEmissionRate(float perSecond) {
  settings_.emissionRate = CheckedSeconds(perSecond, "emission rate");
}
void ParticleSystem::SetBurstCount(int count) {
  settings_.burstCount = CheckedCount(count, "burst count");
}
void ParticleSystem::SetMaxParticles(int count) {
  settings_.maxParticles = CheckedCount(count, "particle limit");
}

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) {
  if (!withChildren) return {this};
  return GetGameObject()->GetComponentsInChildren<ParticleSystem>();
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* system : Targets(withChildren)) {
    // Each system is judged by itself: one that is already playing keeps its clock while the
    // others start.
    if (system->playing_ || !system->IsActiveAndEnabled()) continue;
    system->playing_ = true;
    system->emitting_ = true;
    system->time_ = 0.0f;
    system->pending_ = 0.0f;
    // Particles still fading from an earlier run are kept and take up room that the burst could
    // use.
    system->Emit(system->settings_.burstCount);
  }
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  for (ParticleSystem* system : Targets(withChildren)) {
    system->playing_ = false;
    system->emitting_ = false;
    if (clear) system->particles_.clear();
  }
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* system : Targets(withChildren)) system->particles_.clear();
}

void ParticleSystem::Emit(int count) {
  // Lowering the limit leaves living particles alone, so room can be negative; max(room, 0) keeps
  // the clamp's bounds in order. With a limit of 10, 8 alive and a count of 5, two are added and
  // the other three are dropped, not owed.
  const int room = settings_.maxParticles - static_cast<int>(particles_.size());
  particles_.insert(particles_.end(), static_cast<size_t>(std::clamp(count, 0, std::max(room, 0))),
                    settings_.startLifetime);
}

void ParticleSystem::Simulate(float seconds) {
  if (!std::isfinite(seconds) || seconds <= 0) return;
  // Ageing comes before emission, so particles born in this step start with their full lifetime.
  for (float& left : particles_) left -= seconds;
  std::erase_if(particles_, [](float left) { return left <= 0.0f; });
  if (emitting_) {
    // A one-shot system only emits for the part of the step inside its duration.
    const float emitting =
        settings_.looping ? seconds : std::clamp(settings_.duration - time_, 0.0f, seconds);
    // The fraction is carried over: at a rate of 10 and steps of 0.25, the first step owes 2.5 and
    // emits 2, the next owes 3 and emits 3.
    pending_ += settings_.emissionRate * emitting;
    const int whole = static_cast<int>(std::floor(pending_));
    pending_ -= static_cast<float>(whole);
    Emit(whole);
  }
  time_ += seconds;
  // Tested after the emission above, so the step that crosses the duration still emits its share.
  if (!settings_.looping && time_ >= settings_.duration) emitting_ = false;
  // Comes last because it needs the updated flag and list: particles emitted in this very step
  // keep the system playing.
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Update() {
  Simulate(World::Instance().DeltaTime());
}

void ParticleSystem::OnEnable() {
  if (settings_.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  Stop(false, true);
}

}  // namespace engine
