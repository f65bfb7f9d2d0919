// The road and environment models of a race, built from the road's own
// sampled loop: a drivable ribbon a little wider than the cars' lanes, side
// walls with colliders (which opponents' side rays, the authoring probes
// and knocked-away cars meet), and the ground the road runs over.
//
// "Road/<name>" and "Environment/<name>" resolve to the loop of the road that
// the endless-track and level tables pair with that name (PathModelName or
// RoadModelName, SceneName or SceneType, with PathId or RoadPointID). The
// models are placed in world coordinates: their parent sits at the origin.
#pragma once

#include <span>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace game {

// Cars drive between offsets -18 and 18; the ribbon leaves them a margin.
inline constexpr float kRoadHalfWidth = 21.0f;
inline constexpr float kWallThickness = 1.0f;
// Walls reach this far below and above the surface.
inline constexpr float kWallDepth = 1.0f;
inline constexpr float kWallHeight = 3.0f;
// Length of loop one wall box covers: short enough that the boxes follow the
// tightest bend within a few tenths, long enough to keep colliders few.
inline constexpr float kWallBoxLength = 12.0f;
// Wall boxes along one surface piece. The surface carries exact triangle
// colliders, so its pieces can be long.
inline constexpr int kWallBoxesPerSurfacePiece = 4;

// The sampled closed loop of a road table row. Throws as RoadData does for a
// missing or malformed row.
std::vector<engine::Vector3> SampleRoad(int roadId);

// Adds to root the children "Surface" (ribbon pieces with mesh renderers and
// mesh colliders), "LeftWall" and "RightWall" (one triangle-mesh collider
// each, over their boxes, which carry the mesh renderers), all on the
// "Default" layer.
void BuildRoadModel(engine::GameObject& root, std::span<const engine::Vector3> loop);
// Adds to root the "Ground" under the whole loop (no collider).
void BuildEnvironmentModel(engine::GameObject& root, std::span<const engine::Vector3> loop);

// Registers "Road/<name>" and "Environment/<name>" for every name the tables
// give. A name given to two different roads keeps the first and logs the
// conflict. Throws when a table does not load or a road id does not parse.
void RegisterRoadTemplates();

}  // namespace game
