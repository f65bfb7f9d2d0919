#include "game/race/car_particle_control.h"

namespace game {

namespace {

void SetAllActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
  for (const auto& object : objects) {
    if (engine::GameObject* live = object.Get()) live->SetActive(active);
  }
}

bool IsKnown(CarParticleType type) {
  const int index = static_cast<int>(type);
  return index >= 0 && index < kCarParticleTypeCount;
}

}  // namespace

void CarParticleControl::Init() {
  playing_.fill(false);
}

void CarParticleControl::ShowTrace() {
  SetAllActive(traceList, true);
  isShowRunEffect = true;
}

void CarParticleControl::HideTrace() {
  SetAllActive(traceList, false);
  isShowRunEffect = false;
}

void CarParticleControl::ShowSpark() {
  SetAllActive(sparkList, true);
}

void CarParticleControl::HideSpark() {
  SetAllActive(sparkList, false);
}

void CarParticleControl::PlayParticle(CarParticleType particleType, bool autoStop, float waitTime) {
  if (!IsKnown(particleType) || playing_[static_cast<size_t>(particleType)]) return;
  playing_[static_cast<size_t>(particleType)] = true;
  if (autoStop) StartSequence(StopLater(particleType, waitTime));
}

void CarParticleControl::StopParticle(CarParticleType particleType) {
  if (!IsKnown(particleType)) return;
  playing_[static_cast<size_t>(particleType)] = false;
}

bool CarParticleControl::IsParticlePlaying(CarParticleType particleType) const {
  return IsKnown(particleType) && playing_[static_cast<size_t>(particleType)];
}

engine::Sequence CarParticleControl::StopLater(CarParticleType particleType, float waitTime) {
  co_await engine::WaitForSeconds(waitTime);
  StopParticle(particleType);
}

}  // namespace game
