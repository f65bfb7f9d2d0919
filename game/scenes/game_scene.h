// The race scene "GameScene", built in code. Its root objects:
//   "Car"          the player's car object "PlayerCar" (start distance 0) and
//                  the four opponent car objects "OpponentCar0".."3", each at
//                  its start distance
//   "Manager"      the road "Road", the car manager "CarManager", the race
//                  controller "GameController", the race counters "GameData",
//                  the missions "MissionBoard", the labels "DropItemManage",
//                  the pickup spawner "CreatePropManager" and the race field
//                  the race flow talks to
//   "RaceCamera"   the chase camera with its speed-lines and lightning overlays
//   "SceneParticle" the player of one-shot effects
//   "UIRoot"       the UI camera, the input layers and the race screens'
//                  manager with its four canvases
//   "CharactersPool", "CarParticlePool", "UIModulesPool"  the pools' roots
// The road, the mode and the cars come from the profile's selected level and
// hero when the scene is built.
#pragma once

#include <array>
#include <string_view>

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

inline constexpr std::string_view kGameSceneName = "GameScene";
// Start distances of the player and of the opponent slots 0 to 3: the field
// starts in a wedge ahead of the player.
inline constexpr float kPlayerStartLen = 0.0f;
inline constexpr std::array<float, 4> kOpponentStartLens = {6.0f, 12.0f, 12.0f, 6.0f};

// Registers the scene and every template it spawns (again, harmlessly).
void RegisterGameScene();

// The scene's "UIRoot": the UI camera, the input layers and the race screens'
// manager with its four canvases (the screens themselves come with Init).
engine::GameObject* CreateRaceUIRoot();

}  // namespace game
