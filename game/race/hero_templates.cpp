/*
 * Builds the heroes' cars, robots, display models and car effects in code and registers a builder
 * for each under a pool path. RegisterHeroTemplates hands over lambdas; each one takes a root
 * object and adds components and child parts to it. The display model reuses BuildCar and sets
 * beside it a robot that runs on the car's state machine instead of the race robot's. The two
 * animator controllers are built once and shared, while materials are made anew for each model
 * built.
 */
#include "game/race/hero_templates.h"

#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "game/data/model_data.h"
#include "game/props/shield_anim.h"
#include "game/race/animator_manager.h"
#include "game/race/animator_state_call_back.h"
#include "game/race/car_particle_control.h"
#include "game/race/hero_show_motion.h"
#include "game/race/mecha_anim_state_call_back.h"
#include "game/race/mecha_animator_manager.h"
#include "game/race/player_wheels_rotation.h"

namespace game {

namespace {

using engine::Vector3;

// Each hero's paint, hero type 1 to 5.
constexpr std::array<engine::Color, 5> kHeroColors = {{
    {0.85f, 0.15f, 0.10f, 1.0f},
    {0.95f, 0.70f, 0.10f, 1.0f},
    {0.20f, 0.70f, 0.25f, 1.0f},
    {0.20f, 0.45f, 0.90f, 1.0f},
    {0.65f, 0.25f, 0.80f, 1.0f},
}};
constexpr engine::Color kSkinColor{0.96f, 0.80f, 0.66f, 1.0f};
constexpr engine::Color kTyreColor{0.08f, 0.08f, 0.08f, 1.0f};

// Wheel places on the body: front left, front right, back left, back right.
struct WheelPlace {
  const char* suffix;
  // Relative to the body, not the root: the body sits at y 0.5, so a wheel at -0.3 has its centre
  // 0.2 above the model's origin.
  Vector3 position;
};
constexpr std::array<WheelPlace, 4> kWheels = {{
    {"lun_FL", {-0.95f, -0.3f, 1.3f}},
    {"lun_FR", {0.95f, -0.3f, 1.3f}},
    {"lun_BL", {-0.95f, -0.3f, -1.3f}},
    {"lun_BR", {0.95f, -0.3f, -1.3f}},
}};

// Makes a new material on each call, so a caller that wants several parts to share one keeps the
// result, as BuildCar does for its tyres.
std::shared_ptr<engine::Material> Paint(std::string name, engine::Color color) {
  auto material = engine::Material::Create(std::move(name));
  material->SetMainColor(color);
  return material;
}

// Returns the new object so that a caller can add to it, as BuildCar does to give each wheel its
// rotation. It fits a MeshRenderer, so the driver, which needs a SkinnedMeshRenderer, is put
// together by hand.
engine::GameObject& Part(engine::GameObject& parent, std::string name, Vector3 position, engine::Mesh mesh,
                         std::shared_ptr<engine::Material> material) {
  engine::GameObject* part = engine::GameObject::Create(std::move(name), &parent);
  part->GetTransform().SetLocalPosition(position);
  part->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
  return *part;
}

// The parameter is generic because the car and robot trigger lists are arrays of different sizes,
// 16 and 10.
void AddTriggers(engine::AnimatorController& controller, const auto& triggers) {
  for (std::string_view trigger : triggers) controller.AddTrigger(std::string(trigger));
}

// Returns to `to` once the state has played through.
void AddExit(engine::AnimatorController& controller, std::string from, std::string to) {
  engine::AnimatorTransition transition;
  transition.from = std::move(from);
  transition.to = std::move(to);
  transition.exitTime = 1.0f;
  controller.AddTransition(std::move(transition));
}

std::shared_ptr<const engine::AnimatorController> CarController() {
  // Built on the first call and kept; later calls return the same controller, so a change to it
  // reaches the race cars and the display robots alike.
  static const auto controller = [] {
    auto built = std::make_shared<engine::AnimatorController>("HeroCar");
    AddTriggers(*built, kCarAnimatorTriggers);
    // The entrance plays first; the hero then waits beside the car until told to sit.
    built->AddState("chuchang", 1.0f, false)
        .AddState("Idle")
        .AddState("Sitting", 0.5f, false)
        .AddState("Run")
        .AddState("Show1", 1.5f, false)
        .AddState("Show2", 1.5f, false)
        .AddState("LeftMove")
        .AddState("RightMove")
        .AddState("SpeedUp")
        .AddState("jiasuback", 0.5f, false)
        .AddState("PettyAction", 1.0f, false)
        .AddState("Crash", 1.0f, false)
        .AddState("Win")
        .AddState("Fail")
        .AddState("Attack1", 0.6f, false)
        .AddState("Attack2", 0.6f, false)
        .AddState("Attack3", 0.6f, false);
    // Each state added with false as its last argument gets an AddExit here or further down. A new
    // one needs the same, or it has no timed way on.
    AddExit(*built, "chuchang", "Idle");
    built->AddTransition("", "Sitting", "SittingTrigger");
    AddExit(*built, "Sitting", "Run");
    built->AddTransition("", "Show1", "ShowTrigger1").AddTransition("", "Show2", "ShowTrigger2");
    AddExit(*built, "Show1", "Idle");
    AddExit(*built, "Show2", "Idle");
    // A lane move can start from Run or straight from the opposite move, so a quick swerve from
    // right to left needs no return to Run in between.
    for (const char* from : {"Run", "RightMove"}) built->AddTransition(from, "LeftMove", "LeftMoveTrigger");
    for (const char* from : {"Run", "LeftMove"}) built->AddTransition(from, "RightMove", "RightMoveTrigger");
    built->AddTransition("LeftMove", "Run", "LeftMoveBackTrigger")
        .AddTransition("RightMove", "Run", "RightMoveBackTrigger")
        .AddTransition("", "SpeedUp", "SpeedUpTrigger")
        .AddTransition("SpeedUp", "jiasuback", "SpeedUpBackTrigger");
    // Speeding up ends in two steps: SpeedUpBackTrigger leads from SpeedUp to jiasuback, and this
    // exit then leads on to Run.
    AddExit(*built, "jiasuback", "Run");
    for (const char* state : {"PettyAction", "Crash", "Attack1", "Attack2", "Attack3"}) {
      // The trigger is the state's name with "Trigger" added, so "Crash" answers to
      // "CrashTrigger". A state added to this list needs its matching entry in
      // kCarAnimatorTriggers.
      built->AddTransition("", state, std::string(state) + "Trigger");
      AddExit(*built, state, "Run");
    }
    // Win and Fail get no exit, so time alone does not take the hero out of the result pose.
    built->AddTransition("", "Win", "WinTrigger").AddTransition("", "Fail", "FailTrigger");
    // The pointer to const keeps users from altering a controller that other models share.
    return std::shared_ptr<const engine::AnimatorController>(std::move(built));
  }();
  return controller;
}

std::shared_ptr<const engine::AnimatorController> MechaController() {
  static const auto controller = [] {
    auto built = std::make_shared<engine::AnimatorController>("HeroMecha");
    AddTriggers(*built, kMechaAnimatorTriggers);
    built->AddState("Idle")
        .AddState("Show", 1.5f, false)
        .AddState("Open", 0.8f, false)
        .AddState("Run")
        .AddState("LeftMove")
        .AddState("RightMove")
        .AddState("Attack", 0.6f, false)
        .AddState("BeAttack", 0.6f, false)
        .AddState("Fail");
    built->AddTransition("", "Idle", "IdleTrigger").AddTransition("", "Show", "ShowTrigger");
    AddExit(*built, "Show", "Idle");
    built->AddTransition("", "Open", "OpenTrigger");
    AddExit(*built, "Open", "Run");
    // Unlike the car, the robot has no direct transition between LeftMove and RightMove; changing
    // sides goes through Run.
    built->AddTransition("Run", "LeftMove", "LeftMoveTrigger")
        .AddTransition("LeftMove", "Run", "LeftMoveBackTrigger")
        .AddTransition("Run", "RightMove", "RightMoveTrigger")
        .AddTransition("RightMove", "Run", "RightMoveBackTrigger")
        .AddTransition("", "Attack", "AttackTrigger")
        .AddTransition("", "BeAttack", "BeAttackTrigger")
        .AddTransition("", "Fail", "FailTrigger");
    AddExit(*built, "Attack", "Run");
    AddExit(*built, "BeAttack", "Run");
    return std::shared_ptr<const engine::AnimatorController>(std::move(built));
  }();
  return controller;
}

void BuildCar(engine::GameObject& root, std::string_view modelName, engine::Color paint) {
  const std::string name(modelName);
  // The animator first: the state listener looks for it when it wakes.
  root.AddComponent<engine::Animator>(CarController());
  root.AddComponent<AnimatorStateCallBack>();
  root.AddComponent<AnimatorManager>();

  engine::GameObject* driverGroup = engine::GameObject::Create(name, &root);
  driverGroup->GetTransform().SetLocalPosition({0.0f, 0.7f, -0.2f});
  engine::GameObject* driver = engine::GameObject::Create(name + "driver", driverGroup);
  driver->AddComponent<engine::SkinnedMeshRenderer>(engine::Mesh::Box({0.6f, 0.9f, 0.5f}),
                                                    Paint(name + "Skin", kSkinColor));

  engine::GameObject& body = Part(root, name + "che", {0.0f, 0.5f, 0.0f},
                                  engine::Mesh::Box({1.8f, 0.7f, 3.8f}), Paint(name + "Body", paint));
  // One tyre material is made here and handed to all four wheels.
  const auto tyre = Paint(name + "Tyre", kTyreColor);
  for (const WheelPlace& wheel : kWheels) {
    Part(body, name + wheel.suffix, wheel.position, engine::Mesh::Box({0.35f, 0.7f, 0.7f}), tyre)
        .AddComponent<PlayerWheelsRotation>();
  }
}

void BuildMecha(engine::GameObject& root, std::string_view modelName, engine::Color paint) {
  const std::string name(modelName);
  // The Animator goes on first because MechaAnimStateCallBack::Awake gives up, with no listener
  // added, when it finds none.
  root.AddComponent<engine::Animator>(MechaController());
  root.AddComponent<MechaAnimStateCallBack>();
  root.AddComponent<MechaAnimatorManager>();

  const auto armour = Paint(name + "Armour", paint);
  const auto joints = Paint(name + "Joint", engine::Color::Gray());
  Part(root, name + "shen", {0.0f, 2.6f, 0.0f}, engine::Mesh::Box({1.6f, 1.6f, 1.0f}), armour);
  Part(root, name + "tou", {0.0f, 3.8f, 0.0f}, engine::Mesh::Box({0.7f, 0.7f, 0.7f}), armour);
  // These arms hang straight on the root with no pivots; the display robot's arms need them
  // because HeroShowMotion swings them.
  Part(root, name + "shou_L", {-1.1f, 2.6f, 0.0f}, engine::Mesh::Box({0.45f, 1.5f, 0.45f}), joints);
  Part(root, name + "shou_R", {1.1f, 2.6f, 0.0f}, engine::Mesh::Box({0.45f, 1.5f, 0.45f}), joints);
  Part(root, name + "jiao_L", {-0.45f, 0.9f, 0.0f}, engine::Mesh::Box({0.55f, 1.8f, 0.55f}), joints);
  Part(root, name + "jiao_R", {0.45f, 0.9f, 0.0f}, engine::Mesh::Box({0.55f, 1.8f, 0.55f}), joints);
}

// The robot of a hero's display model, its parts under "Pose" with the arms
// on shoulder pivots, so that HeroShowMotion can pose it, and a visor on the
// face it turns to the viewer.
void BuildShowRobot(engine::GameObject& root, std::string_view modelName, engine::Color paint) {
  const std::string name(modelName);
  // The car's controller is used because HeroShowMotion looks for "chuchang", "Show1" and "Show2",
  // which only that controller has. With MechaController the robot would just breathe in each
  // state.
  root.AddComponent<engine::Animator>(CarController());
  root.AddComponent<AnimatorStateCallBack>();
  root.AddComponent<AnimatorManager>();
  engine::GameObject* pose = engine::GameObject::Create("Pose", &root);
  // Starts at the yaw HeroShowMotion comes back to, so the robot faces the viewer even before its
  // first LateUpdate.
  pose->GetTransform().SetLocalEulerAngles({0.0f, HeroShowMotion::kRestYaw, 0.0f});
  const auto armour = Paint(name + "Armour", paint);
  const auto joints = Paint(name + "Joint", engine::Color::Gray());
  Part(*pose, name + "shen", {0.0f, 2.6f, 0.0f}, engine::Mesh::Box({1.6f, 1.6f, 1.0f}), armour);
  Part(*pose, name + "tou", {0.0f, 3.8f, 0.0f}, engine::Mesh::Box({0.7f, 0.7f, 0.7f}), armour);
  Part(*pose, name + "yan", {0.0f, 3.85f, 0.37f}, engine::Mesh::Box({0.5f, 0.16f, 0.06f}),
       Paint(name + "Visor", {0.55f, 0.95f, 1.0f, 1.0f}));
  for (const auto& [pivot, x] : {std::pair{"ArmL", -1.1f}, std::pair{"ArmR", 1.1f}}) {
    engine::GameObject* arm = engine::GameObject::Create(pivot, pose);
    // The pivot at 3.3 with the arm 0.7 below it puts the arm's centre at 2.6, the same height as
    // in BuildMecha. Turning the pivot swings the arm from the shoulder instead of spinning it
    // about its middle.
    arm->GetTransform().SetLocalPosition({x, 3.3f, 0.0f});
    Part(*arm, name + (x < 0.0f ? "shou_L" : "shou_R"), {0.0f, -0.7f, 0.0f},
         engine::Mesh::Box({0.45f, 1.5f, 0.45f}), joints);
  }
  Part(*pose, name + "jiao_L", {-0.45f, 0.9f, 0.0f}, engine::Mesh::Box({0.55f, 1.8f, 0.55f}), joints);
  Part(*pose, name + "jiao_R", {0.45f, 0.9f, 0.0f}, engine::Mesh::Box({0.55f, 1.8f, 0.55f}), joints);
  // Added after the parts because its Awake looks up "Pose", "ArmL" and "ArmR" by name; if the
  // pose is not found then, LateUpdate leaves the robot still.
  root.AddComponent<HeroShowMotion>();
}

// A hero's display model: child 0 its car, child 1 its robot.
void BuildShow(engine::GameObject& root, HeroModelNames names, engine::Color paint) {
  // The order of creation sets the child index, so swapping these two lines would swap car and
  // robot for whoever picks them by number.
  BuildCar(*engine::GameObject::Create(std::string(names.car), &root), names.car, paint);
  BuildShowRobot(*engine::GameObject::Create(std::string(names.mecha), &root), names.mecha, paint);
}

void BuildEffect(engine::GameObject& root, bool looping) {
  auto* system = root.AddComponent<engine::ParticleSystem>();
  system->SetLooping(looping);
  system->SetDuration(looping ? 5.0f : 1.0f);
  system->SetStartLifetime(looping ? 0.5f : 1.0f);
}

}  // namespace

void RegisterHeroTemplates() {
  // The same index picks names and paint, so kHeroColors must have an entry for each entry of
  // kHeroModelNames; a sixth hero without a colour would read past the array.
  for (size_t i = 0; i < kHeroModelNames.size(); ++i) {
    // The lambdas capture these copies because they can run after the loop has ended. The string
    // views inside stay valid, as they point at string literals.
    const HeroModelNames names = kHeroModelNames[i];
    const engine::Color paint = kHeroColors[i];
    engine::Templates::Register(
        std::string("CharactersPool/") + std::string(names.car),
        [names, paint](engine::GameObject& root) { BuildCar(root, names.car, paint); });
    engine::Templates::Register(
        std::string("CharactersPool/") + std::string(names.mecha),
        [names, paint](engine::GameObject& root) { BuildMecha(root, names.mecha, paint); });
    engine::Templates::Register(
        std::string("CharactersPool/") + std::string(names.car) + std::string(ModelData::kShowModelSuffix),
        [names, paint](engine::GameObject& root) { BuildShow(root, names, paint); });
  }
  const auto registerEffect = [](std::string_view name, bool looping) {
    engine::Templates::Register(std::string("CarParticlePool/") + std::string(name),
                                [looping](engine::GameObject& root) { BuildEffect(root, looping); });
  };
  for (size_t i = 0; i < CarParticleControl::kEffectNames.size(); ++i) {
    // The explosion bursts once; every other effect lasts until it is stopped.
    registerEffect(CarParticleControl::kEffectNames[i],
                   i != static_cast<size_t>(CarParticleType::AttackExplode));
  }
  // The shield turns about itself while it lasts.
  engine::Templates::Register(
      std::string("CarParticlePool/") +
          std::string(CarParticleControl::kEffectNames[static_cast<size_t>(CarParticleType::Shield)]),
      [](engine::GameObject& root) {
        // The loop above has already registered this path without ShieldAnim, so this registration
        // must stay after it. The looping flag is the same as the loop gives the shield.
        BuildEffect(root, true);
        root.AddComponent<ShieldAnim>();
      });
  registerEffect(CarParticleControl::kTraceEffectName, true);
  registerEffect(CarParticleControl::kSparkEffectName, true);
}

}  // namespace game
