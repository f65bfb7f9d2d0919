#include "game/track/road_model.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/data/cell.h"
#include "game/data/game_level_data.h"
#include "game/track/road_data.h"
#include "game/track/road_sampling.h"
#include "game/track/wu_jing_scenepath_data.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

// Under the lowest wall bottom, so the ground never shows through the road.
constexpr float kGroundBelowRoad = kWallDepth + 0.5f;
constexpr float kGroundMargin = 150.0f;

std::shared_ptr<engine::Material> MakeMaterial(const char* name, engine::Color color) {
  auto material = engine::Material::Create(name);
  material->SetMainColor(color);
  return material;
}

// The level direction across the road at sample i: the side of the chord
// through its neighbours, so both wall boxes meeting there agree on it.
Vector3 SideAt(std::span<const Vector3> loop, std::size_t i) {
  const std::size_t last = loop.size() - 1;
  const bool closed = loop.front() == loop.back();
  std::size_t before = i > 0 ? i - 1 : (closed ? last - 1 : 0);
  std::size_t after = i < last ? i + 1 : (closed ? 1 : last);
  return LeftOf(loop[before], loop[after]);
}

// The sample indices where wall boxes start and end: every box covers about
// kWallBoxLength of loop and shares its end sample with the next one.
std::vector<std::size_t> PieceBounds(std::span<const Vector3> loop) {
  std::vector<std::size_t> bounds{0};
  float run = 0.0f;
  for (std::size_t i = 1; i < loop.size(); ++i) {
    run += engine::Distance(loop[i - 1], loop[i]);
    if (run >= kWallBoxLength || i + 1 == loop.size()) {
      bounds.push_back(i);
      run = 0.0f;
    }
  }
  return bounds;
}

// The triangles of one wall box from `from` to `to`, added to the piece's.
// The pieces sit in the road model's frame, in which the loop is given, so
// the box's corners go straight into them.
void AddWallBox(Vector3 from, Vector3 to, std::vector<Vector3>& pieceTriangles) {
  const Vector3 along = to - from;
  const float length = along.Magnitude();
  if (!(length > engine::kEpsilon)) return;
  const Vector3 centre = (from + to) * 0.5f + Vector3::Up() * ((kWallHeight - kWallDepth) * 0.5f);
  const engine::Quaternion rotation = engine::Quaternion::LookRotation(along);
  // A little longer than the chord so neighbouring boxes close the outside
  // corner of a bend.
  const Vector3 size{kWallThickness, kWallHeight + kWallDepth, length + kWallThickness};
  // The corners of the box of that size are those of the unit box scaled by
  // it, exactly (halving and scaling by one half round alike).
  static const std::vector<Vector3> kUnitBox = engine::Mesh::Box(Vector3::One()).Triangles();
  for (const Vector3& corner : kUnitBox)
    pieceTriangles.push_back(centre + rotation * Vector3::Scale(corner, size));
}

// The wall beside the boxes bounds[first] .. bounds[last] of the loop, on the
// side `side` (+1 left, -1 right): piece `index` of `wall`, one object whose
// triangle list is both what is drawn and the collider.
void AddWallPiece(GameObject& wall, int index, std::span<const Vector3> loop,
                  std::span<const std::size_t> bounds, std::size_t first, std::size_t last, float side,
                  const std::shared_ptr<engine::Material>& material) {
  constexpr float kWallOffset = kRoadHalfWidth + kWallThickness * 0.5f;
  // Twelve triangles a box.
  constexpr std::size_t kBoxPoints = 36;
  GameObject* piece = GameObject::Create(fmt::format("{}Piece{}", wall.Name(), index), &wall);
  std::vector<Vector3> triangles;
  triangles.reserve((last - first) * kBoxPoints);
  for (std::size_t p = first; p < last; ++p) {
    const std::size_t a = bounds[p];
    const std::size_t b = bounds[p + 1];
    AddWallBox(loop[a] + SideAt(loop, a) * (side * kWallOffset),
               loop[b] + SideAt(loop, b) * (side * kWallOffset), triangles);
  }
  if (triangles.empty()) return;
  piece->AddComponent<engine::MeshRenderer>(engine::Mesh::FromTriangles(triangles), material);
  piece->AddComponent<engine::MeshCollider>(std::move(triangles));
}

}  // namespace

std::vector<Vector3> SampleRoad(int roadId) {
  return SampledLoop(CloseLoop(RoadData::Instance().GetPointList(roadId)));
}

void BuildRoadModel(GameObject& root, std::span<const Vector3> loop) {
  GameObject* surface = GameObject::Create("Surface", &root);
  GameObject* leftWall = GameObject::Create("LeftWall", &root);
  GameObject* rightWall = GameObject::Create("RightWall", &root);
  if (loop.size() < 2) {
    engine::Log("road model \"{}\": no loop to build it from", root.Name());
    return;
  }
  const auto asphalt = MakeMaterial("Road", engine::Color(0.32f, 0.32f, 0.35f));
  const auto barrier = MakeMaterial("Wall", engine::Color(0.85f, 0.2f, 0.15f));

  const std::vector<std::size_t> bounds = PieceBounds(loop);
  constexpr std::size_t kStride = kWallBoxesPerSurfacePiece;
  for (std::size_t p = 0; p + 1 < bounds.size(); p += kStride) {
    const std::size_t last = std::min(p + kStride, bounds.size() - 1);
    const int index = static_cast<int>(p / kStride);
    GameObject* piece = GameObject::Create(fmt::format("Surface{}", index), surface);
    engine::Mesh ribbon =
        engine::Mesh::Ribbon(std::vector<Vector3>(loop.begin() + bounds[p], loop.begin() + bounds[last] + 1),
                             2.0f * kRoadHalfWidth);
    piece->AddComponent<engine::MeshCollider>(ribbon.Triangles());
    piece->AddComponent<engine::MeshRenderer>(std::move(ribbon), asphalt);
    AddWallPiece(*leftWall, index, loop, bounds, p, last, 1.0f, barrier);
    AddWallPiece(*rightWall, index, loop, bounds, p, last, -1.0f, barrier);
  }
  DefineRoadLayer();
  for (GameObject* part : {surface, leftWall, rightWall}) part->SetLayerRecursively(kRoadLayer);
}

namespace {

struct SceneLook {
  std::string_view sceneType;
  engine::Color ground;
  engine::Color sky;
};

constexpr SceneLook kSceneLooks[] = {
    {"City", engine::Color(0.3f, 0.55f, 0.25f), engine::Color(0.19f, 0.3f, 0.47f)},
    {"Desert", engine::Color(0.76f, 0.62f, 0.38f), engine::Color(0.45f, 0.55f, 0.7f)},
    {"Harbor", engine::Color(0.16f, 0.38f, 0.55f), engine::Color(0.3f, 0.4f, 0.52f)},
};

const SceneLook& LookOf(std::string_view sceneType) {
  for (const SceneLook& look : kSceneLooks) {
    if (look.sceneType == sceneType) return look;
  }
  return kSceneLooks[0];
}

}  // namespace

void BuildEnvironmentModel(GameObject& root, std::span<const Vector3> loop, std::string_view sceneType) {
  const SceneLook& look = LookOf(sceneType);
  if (engine::Camera* camera = engine::Camera::Main()) camera->SetBackgroundColor(look.sky);
  if (loop.empty()) {
    engine::Log("environment model \"{}\": no loop to build it from", root.Name());
    return;
  }
  Vector3 low = loop.front();
  Vector3 high = loop.front();
  for (const Vector3& p : loop) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
  }
  GameObject* ground = GameObject::Create("Ground", &root);
  const Vector3 centre{(low.x + high.x) * 0.5f, low.y - kGroundBelowRoad, (low.z + high.z) * 0.5f};
  // A quad faces -z; turned about x it lies flat, facing up.
  ground->GetTransform().SetPositionAndRotation(centre, engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
  const Vector3 size{high.x - low.x + 2.0f * kGroundMargin, high.z - low.z + 2.0f * kGroundMargin, 0.0f};
  // A backdrop: the window draws it behind everything, so that the road never
  // loses to it however far off both are.
  const auto material = MakeMaterial("Ground", look.ground);
  material->SetFloat("_Backdrop", 1.0f);
  ground->AddComponent<engine::MeshRenderer>(engine::Mesh::Quad(size), material);
}

namespace {

// Remembers which road a model name stands for; the first row naming it wins.
void Pair(std::map<std::string, int>& roadOfName, const std::string& name, int roadId, std::string_view file,
          std::string_view id) {
  if (name.empty()) return;
  const auto [known, added] = roadOfName.emplace(name, roadId);
  if (!added && known->second != roadId) {
    engine::Log("{} row {}: \"{}\" already stands for road {}; road {} is not used for it", file, id, name,
                known->second, roadId);
  }
}

}  // namespace

void RegisterRoadTemplates() {
  std::map<std::string, int> roadOfModel;
  // A scene type is shared by levels on different roads: its ground lies
  // under all of them.
  std::map<std::string, std::set<int>> roadsOfScene;

  const WuJingScenepathData& tracks = WuJingScenepathData::Instance();
  for (const TableRow& row : tracks.Text().Rows()) {
    const auto id = cell::ParseInt(row.id);
    if (!id) continue;
    const int road = tracks.GetPathID(*id);
    Pair(roadOfModel, tracks.GetPathModelName(*id), road, tracks.GetFileName(), row.id);
    if (const std::string scene = tracks.GetSceneName(*id); !scene.empty()) roadsOfScene[scene].insert(road);
  }
  const GameLevelData& levels = GameLevelData::Instance();
  for (const TableRow& row : levels.Text().Rows()) {
    const auto id = cell::ParseInt(row.id);
    if (!id) continue;
    const int road = cell::Reader(levels, "RoadPointID", *id).Int();
    Pair(roadOfModel, levels.GetRoadModelName(*id), road, levels.GetFileName(), row.id);
    if (const std::string scene = levels.GetSceneType(*id); !scene.empty()) roadsOfScene[scene].insert(road);
  }

  for (const auto& [name, road] : roadOfModel) {
    engine::Templates::Register("Road/" + name,
                                [road = road](GameObject& root) { BuildRoadModel(root, SampleRoad(road)); });
  }
  for (const auto& [name, roads] : roadsOfScene) {
    engine::Templates::Register("Environment/" + name, [roads = roads, name = name](GameObject& root) {
      std::vector<Vector3> points;
      for (const int road : roads) {
        const std::vector<Vector3> loop = SampleRoad(road);
        points.insert(points.end(), loop.begin(), loop.end());
      }
      BuildEnvironmentModel(root, points, name);
    });
  }
}

}  // namespace game
