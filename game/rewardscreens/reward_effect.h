// The one-shot effects of the reward rows: shown and played from the start.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/particle_system.h"

namespace game {

inline void PlayRewardEffect(const engine::Ref<engine::ParticleSystem>& effect) {
  engine::ParticleSystem* particles = effect.Get();
  if (!particles) return;
  particles->GetGameObject()->SetActive(true);
  particles->Play();
}

}  // namespace game
