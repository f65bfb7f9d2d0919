// The road and environment models of a race, built from the road's own
// sampled loop: a drivable ribbon a little wider than the cars' lanes, side
// walls with colliders (which opponents' side rays and the authoring probes
// meet), and the ground the road runs over.
//
// "Road/<name>" and "Environment/<name>" resolve to the loop of the road that
// the endless-track and level tables pair with that name (PathModelName or
// RoadModelName, SceneName or SceneType, with PathId or RoadPointID). The
// models are placed in world coordinates: their parent sits at the origin.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"

namespace game {

// Cars drive between offsets -18 and 18; the ribbon leaves them a margin.
inline constexpr float kRoadHalfWidth = 21.0f;
inline constexpr float kWallThickness = 1.0f;
// Walls reach this far below and above the surface.
inline constexpr float kWallDepth = 1.0f;
inline constexpr float kWallHeight = 3.0f;
// Length of loop one wall box covers: short enough that the boxes follow the
// tightest bend within a few tenths, long enough to keep them few.
inline constexpr float kWallBoxLength = 12.0f;
// Wall boxes along one road piece. Each piece of surface, and each wall
// beside it, is one triangle-mesh collider: few colliders for the physics to
// walk, each with bounds that cover its own stretch of road only.
inline constexpr int kWallBoxesPerSurfacePiece = 8;

// The layer of the road's surface and walls. Rays that name it in their mask
// meet the road; the race keeps its car boxes from colliding with it.
inline constexpr int kRoadLayer = 9;
inline constexpr char kRoadLayerName[] = "Road";

// Names the road layer; naming it again is harmless.
inline void DefineRoadLayer() {
  engine::Layers::Define(kRoadLayer, kRoadLayerName);
}

// The sampled closed loop of a road table row. Throws as RoadData does for a
// missing or malformed row.
std::vector<engine::Vector3> SampleRoad(int roadId);

// Adds to root the children "Surface" (ribbon pieces "Surface<k>" with mesh
// renderers and mesh colliders), "LeftWall" and "RightWall" (pieces
// "LeftWallPiece<k>" and "RightWallPiece<k>" beside surface piece k, each the
// triangle list of its wall boxes, drawn by one mesh renderer and met as one
// triangle-mesh collider), all on the "Road" layer.
void BuildRoadModel(engine::GameObject& root, std::span<const engine::Vector3> loop);
// Adds to root the "Ground" under all of the points (the loops of every road
// raced in that scene type; no collider), coloured for
// the scene type ("City", "Desert", "Harbor"; others look like the city), and
// gives the main camera, when there is one, that scene type's sky.
void BuildEnvironmentModel(engine::GameObject& root, std::span<const engine::Vector3> loop,
                           std::string_view sceneType = "City");

// Registers "Road/<name>" and "Environment/<name>" for every name the tables
// give. A name given to two different roads keeps the first and logs the
// conflict. Throws when a table does not load or a road id does not parse.
void RegisterRoadTemplates();

}  // namespace game
