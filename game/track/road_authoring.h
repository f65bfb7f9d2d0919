// The ray work of the road authoring tools: temporary mesh colliders on a road
// model, and the two probes that put a point onto the road surface and midway
// between the side walls.
#pragma once

#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace game {

// How far to either side of a point the wall probes start.
inline constexpr float kWallProbeDistance = 60.0f;
// The probes run this much above the point: a ray lying in the road surface
// would graze its triangles anywhere along the way.
inline constexpr float kWallProbeHeight = 1.0f;

// Walks the road model breadth first and gives every object that has a mesh
// renderer but no mesh collider one made from the renderer's mesh. Logs
// "No Road Model" when there is no model.
void AddMeshColliders(engine::GameObject* roadModel, bool convex);
// Takes every mesh collider of the model away at once; "No Road Model" too.
void RemoveMeshColliders(engine::GameObject* roadModel);

// The surface point straight below or above point, whichever is nearer;
// nullopt when there is none either way.
std::optional<engine::Vector3> SnapToSurface(engine::Vector3 point);

// The point midway between the walls met by rays cast toward point from
// kWallProbeDistance to either side (side is a horizontal unit vector), at
// the height of point; nullopt when either ray meets nothing before reaching
// point. With drawRays the probes stay on screen for a while as debug lines.
std::optional<engine::Vector3> CentreBetweenWalls(engine::Vector3 point, engine::Vector3 side,
                                                  bool drawRays = false);

}  // namespace game
