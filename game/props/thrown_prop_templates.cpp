/*
 * Builds the templates from which the thrown and riding props are spawned.
 * RegisterThrownPropTemplates files one builder per prop under a common prefix. A builder receives
 * the root object and adds coloured child meshes, the prop's behaviour and, except for the fly
 * bomb, a trigger volume on the prop layer. The builders settle shape and wiring; the user and the
 * flight or showing time come later, through the behaviour's Init and its Launch or Show.
 */
#include "game/props/thrown_prop_templates.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/portable_math.h"
#include "engine/core/templates.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "game/props/fire_ball_behaviour.h"
#include "game/props/fly_bmob_behaviour.h"
#include "game/props/gloves_behaviour.h"
#include "game/props/missile_behaviour.h"
#include "game/props/turtle_shell_behaviour.h"
#include "game/race/race_layers.h"

namespace game {

namespace {

using engine::Color;
using engine::Vector3;

constexpr char kPool[] = "ItemPool/";
// The fire ball's flames circle the car at this radius, and its contact
// volume reaches a little beyond them.
constexpr int kFlameCount = 3;
constexpr float kFlameRadius = 3.0f;
constexpr float kFireBallReach = 3.5f;
// The gloves punch on both sides of the car.
constexpr float kGloveSide = 1.8f;
constexpr Vector3 kGlovesReach{5.0f, 2.0f, 6.0f};

// Adds a visible child to parent and returns it, so that a builder can hand it to the behaviour.
// The position is local to the parent, and the part gets a material of its own.
engine::GameObject& Part(engine::GameObject& parent, std::string name, Vector3 position, engine::Mesh mesh,
                         Color color) {
  engine::GameObject* part = engine::GameObject::Create(std::move(name), &parent);
  part->GetTransform().SetLocalPosition(position);
  // The name was moved into the new object above, so it is read back from there.
  auto material = engine::Material::Create(part->Name());
  material->SetMainColor(color);
  part->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
  return *part;
}

// The collider sits on the root, centred on its origin, and reports contacts without blocking the
// cars.
void Trigger(engine::GameObject& root, float radius) {
  root.SetLayer(kPropLayer);
  root.AddComponent<engine::SphereCollider>(Vector3::Zero(), radius)->SetTrigger(true);
}

void BuildMissile(engine::GameObject& root) {
  Trigger(root, 1.0f);
  Part(root, "Body", Vector3::Zero(), engine::Mesh::Box({0.4f, 0.4f, 1.6f}), Color(0.8f, 0.8f, 0.85f));
  Part(root, "Head", {0.0f, 0.0f, 0.9f}, engine::Mesh::Sphere(0.4f), Color(0.9f, 0.2f, 0.1f));
  root.AddComponent<MissileBehaviour>();
}

void BuildShell(engine::GameObject& root, ShellType type, Color color) {
  Trigger(root, 1.2f);
  engine::GameObject& shell = Part(root, "Shell", {0.0f, 0.6f, 0.0f}, engine::Mesh::Sphere(1.2f), color);
  auto* behaviour = root.AddComponent<TurtleShellBehaviour>();
  behaviour->shellType = type;
  behaviour->shellTrans = &shell;
}

// No trigger and no prop layer here: the bomb gets its start and end points at launch.
void BuildFlyBomb(engine::GameObject& root) {
  Part(root, "Bomb", Vector3::Zero(), engine::Mesh::Sphere(0.8f), Color(0.15f, 0.15f, 0.15f));
  root.AddComponent<FlyBmobBehaviour>();
}

void BuildFireBall(engine::GameObject& root) {
  Trigger(root, kFireBallReach);
  auto* behaviour = root.AddComponent<FireBallBehaviour>();
  for (int i = 0; i < kFlameCount; ++i) {
    // Spreads the flames evenly, at 0, 120 and 240 degrees. Flame 1 gets sin 120 = 0.87 and cos
    // 120 = -0.5, which puts it at about (2.6, 0.8, -1.5).
    const float angle = 2.0f * engine::kPi * static_cast<float>(i) / static_cast<float>(kFlameCount);
    const Vector3 at{kFlameRadius * engine::portable::Sin(angle), 0.8f,
                     kFlameRadius * engine::portable::Cos(angle)};
    behaviour->fireTransList.emplace_back(
        &Part(root, "Fire" + std::to_string(i), at, engine::Mesh::Sphere(0.8f), Color(1.0f, 0.45f, 0.0f)));
  }
}

void BuildGloves(engine::GameObject& root) {
  root.SetLayer(kPropLayer);
  // One box on the root covers both gloves, so the glove parts carry no colliders of their own.
  root.AddComponent<engine::BoxCollider>(Vector3{0.0f, 1.0f, 0.0f}, kGlovesReach)->SetTrigger(true);
  auto* behaviour = root.AddComponent<GlovesBehaviour>();
  const Color red(0.85f, 0.1f, 0.1f);
  engine::GameObject& left =
      Part(root, "LeftGlove", {kGloveSide, 1.0f, 0.0f}, engine::Mesh::Sphere(0.9f), red);
  engine::GameObject& right =
      Part(root, "RightGlove", {-kGloveSide, 1.0f, 0.0f}, engine::Mesh::Sphere(0.9f), red);
  // Each glove has its own animator, so the behaviour can drive the two sides separately.
  behaviour->leftGloveAnim = left.AddComponent<engine::Animator>();
  behaviour->rightGloveAnim = right.AddComponent<engine::Animator>();
}

void Register(const char* name, engine::TemplateFactory factory) {
  engine::Templates::Register(std::string(kPool) + name, std::move(factory));
}

}  // namespace

// The names must stay equal to the ones the prop slot passes to Spawn; a prop renamed on one side
// alone would no longer match its template.
void RegisterThrownPropTemplates() {
  Register("MissileBehaviour", BuildMissile);
  Register("GreenTurtleShellBehaviour",
           [](engine::GameObject& root) { BuildShell(root, ShellType::Green, Color(0.1f, 0.7f, 0.2f)); });
  Register("RedTurtleShellBehaviour",
           [](engine::GameObject& root) { BuildShell(root, ShellType::Red, Color(0.85f, 0.1f, 0.1f)); });
  Register("FlyBombBehaviour", BuildFlyBomb);
  Register("FireBallBehaviour", BuildFireBall);
  Register("GlovesBehaviour", BuildGloves);
}

}  // namespace game
