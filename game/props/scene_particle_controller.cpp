/*
 * Publishes the scene's effect player through Instance and appends each effect request to a list.
 */
#include "game/props/scene_particle_controller.h"

namespace game {

SceneParticleController* SceneParticleController::Instance = nullptr;

void SceneParticleController::Awake() {
  Instance = this;
}

void SceneParticleController::OnDestroy() {
  // A player that has since taken over Instance keeps it when an older one is destroyed.
  if (Instance == this) Instance = nullptr;
}

void SceneParticleController::PlayParticle(std::string_view name, engine::Vector3 position,
                                           engine::Transform* parent, float delay) {
  engine::GameObject* attachTo = parent ? &parent->GetGameObject() : GetGameObject();
  requests.push_back({std::string(name), position, attachTo, delay});
}

}  // namespace game
