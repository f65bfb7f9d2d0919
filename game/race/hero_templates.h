// The five heroes' car and robot models, built in code and registered as
// templates of the "CharactersPool" under their hero-table names, and the car
// effects of the "CarParticlePool". The race scene and the hero displays call
// RegisterHeroTemplates once before spawning a hero.
//
// A car model "<Car>" (for example "Hero1Car") is laid out the way the game
// finds its parts:
//   <Car>                 root: Animator, AnimatorStateCallBack, AnimatorManager
//     <Car>               the driver group
//       <Car>driver       the driver (SkinnedMeshRenderer, the skin material)
//     <Car>che            the body (MeshRenderer)
//       <Car>lun_FL, <Car>lun_FR, <Car>lun_BL, <Car>lun_BR
//                         the wheels (MeshRenderer, PlayerWheelsRotation)
// A robot model "<Mecha>" has its Animator, MechaAnimStateCallBack and
// MechaAnimatorManager on the root and box parts below it.
// A display model "<Car>Show" (ModelData::GetShowPrefabName) stands on the
// menu's stages:
//   <Car>Show             root
//     <Car>               child 0: the car, as above
//     <Mecha>             child 1: the robot: the car's showcase animator
//                         (Animator, AnimatorStateCallBack, AnimatorManager:
//                         "ShowTrigger1", "ShowTrigger2") and HeroShowMotion
//       Pose              its parts, turned to face the viewer; the arms on
//         ArmL, ArmR      shoulder pivots
#pragma once

#include <array>
#include <string_view>

namespace game {

struct HeroModelNames {
  std::string_view car;
  std::string_view mecha;
};

// The car and robot model names of hero types 1 to 5, as the hero table names them.
inline constexpr std::array<HeroModelNames, 5> kHeroModelNames = {{
    {"Hero1Car", "Hero1Mecha"},
    {"Hero2Car", "Hero2Mecha"},
    {"Hero3Car", "Hero3Mecha"},
    {"Hero4Car", "Hero4Mecha"},
    {"Hero5Car", "Hero5Mecha"},
}};

// The triggers and states of the car and robot animators.
inline constexpr std::array<std::string_view, 16> kCarAnimatorTriggers = {
    "SittingTrigger",      "ShowTrigger1",       "ShowTrigger2",         "LeftMoveTrigger",
    "LeftMoveBackTrigger", "RightMoveTrigger",   "RightMoveBackTrigger", "SpeedUpTrigger",
    "SpeedUpBackTrigger",  "PettyActionTrigger", "CrashTrigger",         "WinTrigger",
    "FailTrigger",         "Attack1Trigger",     "Attack2Trigger",       "Attack3Trigger"};
inline constexpr std::array<std::string_view, 10> kMechaAnimatorTriggers = {
    "IdleTrigger",      "ShowTrigger",          "OpenTrigger",   "LeftMoveTrigger", "LeftMoveBackTrigger",
    "RightMoveTrigger", "RightMoveBackTrigger", "AttackTrigger", "BeAttackTrigger", "FailTrigger"};

// Registers (again, harmlessly) every hero model and car effect template.
void RegisterHeroTemplates();

}  // namespace game
