/*
 * Builds the hazard templates in code. RegisterHazardTemplates pairs each behaviour class with a
 * builder function, and Register stores the pair as a callback under the pool's name. When the
 * callback runs, it adds the behaviour to the new root and then lets the builder add shape and
 * trigger.
 */
#include "game/props/hazard_templates.h"

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "game/props/banana_behaviour.h"
#include "game/props/lighting_behaviour.h"
#include "game/props/mine_behaviour.h"
#include "game/props/mushroom_behaviour.h"
#include "game/props/prop_control.h"
#include "game/race/race_layers.h"

namespace game {

namespace {

// The reach of a peel on the road and of an enlarged car (before the car's
// own enlargement, which scales it too).
constexpr float kPeelRadius = 1.0f;
constexpr float kMushroomRadius = 2.5f;

// Each call creates a new material, so recolouring one hazard's material leaves the others alone.
std::shared_ptr<engine::Material> Paint(std::string name, engine::Color color) {
  auto material = engine::Material::Create(std::move(name));
  material->SetMainColor(color);
  return material;
}

// Layer and collider go on the root, beside the behaviour that handles the contact. As a trigger,
// the sphere reports cars without blocking them.
void AddTrigger(engine::GameObject& root, float radius) {
  root.SetLayer(kPropLayer);
  auto* trigger = root.AddComponent<engine::SphereCollider>(engine::Vector3::Zero(), radius);
  trigger->SetTrigger(true);
}

// The key is the pool name, a slash and the template name, the same form that
// ItemPrefabsCollection composes, so the two must change together.
template <typename Behaviour>
void Register(std::string_view name, void (*build)(engine::GameObject&)) {
  engine::Templates::Register(std::string(PropControl::kItemPoolName) + "/" + std::string(name),
                              [build](engine::GameObject& root) {
                                // The behaviour is added before the builder runs, so it must cope
                                // with a root that has no model yet, as MineBehaviour::ShowModel
                                // does.
                                root.AddComponent<Behaviour>();
                                build(root);
                              });
}

void BuildPeel(engine::GameObject& root) {
  root.AddComponent<engine::MeshRenderer>(engine::Mesh::Box({1.2f, 0.2f, 1.2f}),
                                          Paint("BananaPeel", engine::Color(1.0f, 0.9f, 0.2f, 1.0f)));
  AddTrigger(root, kPeelRadius);
}

void BuildMine(engine::GameObject& root) {
  // The sphere sits on a named child because MineBehaviour hides the mine in flight by
  // deactivating that child; the root has to stay active to keep moving.
  engine::GameObject* model = engine::GameObject::Create(std::string(MineBehaviour::kModelName), &root);
  model->AddComponent<engine::MeshRenderer>(engine::Mesh::Sphere(1.2f),
                                            Paint("Mine", engine::Color(0.2f, 0.2f, 0.2f, 1.0f)));
  AddTrigger(root, MineBehaviour::kTouchRadius);
}

// No renderer is added: this template is only a reach.
void BuildMushroom(engine::GameObject& root) {
  AddTrigger(root, kMushroomRadius);
}

// No trigger is added, since the bolt is just a visual and touches nothing.
void BuildLighting(engine::GameObject& root) {
  root.AddComponent<engine::MeshRenderer>(engine::Mesh::Box({0.4f, 6.0f, 0.4f}),
                                          Paint("Lighting", engine::Color(0.7f, 0.8f, 1.0f, 1.0f)));
}

}  // namespace

void RegisterHazardTemplates() {
  Register<BananaBehaviour>(BananaBehaviour::kTemplateName, BuildPeel);
  Register<MineBehaviour>(MineBehaviour::kTemplateName, BuildMine);
  Register<MushroomBehaviour>(MushroomBehaviour::kTemplateName, BuildMushroom);
  Register<LightingBehaviour>(LightingBehaviour::kTemplateName, BuildLighting);
}

}  // namespace game
