#include "game/track/road_authoring.h"

#include <deque>

#include "engine/core/log.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/debug_draw.h"
#include "engine/render/renderer.h"

namespace game {
namespace {

// The probes look for solid road parts; pickups and car volumes on the road
// are triggers and would only get in the way.
constexpr bool kHitTriggers = false;
constexpr float kProbeRayLifetime = 100.0f;
const engine::Color kProbeColorFromLeft = engine::Color::Gray();
const engine::Color kProbeColorFromRight = engine::Color(0.0f, 1.0f, 1.0f);

template <typename Visit>
void VisitBreadthFirst(engine::GameObject& root, Visit&& visit) {
  std::deque<engine::GameObject*> pending{&root};
  while (!pending.empty()) {
    engine::GameObject* node = pending.front();
    pending.pop_front();
    for (engine::Transform* child : node->GetTransform().Children())
      pending.push_back(&child->GetGameObject());
    visit(*node);
  }
}

std::optional<engine::RaycastHit> Probe(engine::Vector3 origin, engine::Vector3 direction,
                                        float maxDistance) {
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(origin, direction, maxDistance, engine::LayerMask::All(), &hit,
                                kHitTriggers)) {
    return std::nullopt;
  }
  return hit;
}

}  // namespace

void AddMeshColliders(engine::GameObject* roadModel, bool convex) {
  if (!roadModel) {
    engine::Log("No Road Model");
    return;
  }
  VisitBreadthFirst(*roadModel, [convex](engine::GameObject& node) {
    const auto* renderer = node.GetComponent<engine::MeshRenderer>();
    if (renderer && !node.GetComponent<engine::MeshCollider>()) {
      node.AddComponent<engine::MeshCollider>(renderer->GetMesh().Triangles(), convex);
    }
  });
}

void RemoveMeshColliders(engine::GameObject* roadModel) {
  if (!roadModel) {
    engine::Log("No Road Model");
    return;
  }
  VisitBreadthFirst(*roadModel, [](engine::GameObject& node) {
    for (engine::MeshCollider* collider : node.GetComponents<engine::MeshCollider>()) {
      // Gone from every ray cast at once, though the component itself only
      // leaves at the end of the frame.
      engine::Component::Destroy(collider);
    }
  });
}

std::optional<engine::Vector3> SnapToSurface(engine::Vector3 point) {
  const auto up = Probe(point, engine::Vector3::Up(), engine::Physics::kInfinity);
  const auto down = Probe(point, engine::Vector3::Down(), engine::Physics::kInfinity);
  if (up && down) return up->distance < down->distance ? up->point : down->point;
  if (up) return up->point;
  if (down) return down->point;
  return std::nullopt;
}

std::optional<engine::Vector3> CentreBetweenWalls(engine::Vector3 point, engine::Vector3 side,
                                                  bool drawRays) {
  // A vertical step of the loop has no side to look to.
  if (side.SqrMagnitude() < 0.5f) return std::nullopt;
  const engine::Vector3 raised = point + engine::Vector3::Up() * kWallProbeHeight;
  const engine::Vector3 leftStart = raised + side * kWallProbeDistance;
  const engine::Vector3 rightStart = raised - side * kWallProbeDistance;
  if (drawRays) {
    engine::DebugDraw::Ray(leftStart, -side * kWallProbeDistance, kProbeColorFromLeft, kProbeRayLifetime);
    engine::DebugDraw::Ray(rightStart, side * kWallProbeDistance, kProbeColorFromRight, kProbeRayLifetime);
  }
  // A ray that ran on past the point would find the far wall and put the
  // midpoint on it, so each probe stops at the point.
  const auto left = Probe(leftStart, -side, kWallProbeDistance);
  const auto right = Probe(rightStart, side, kWallProbeDistance);
  if (!left || !right) return std::nullopt;
  const engine::Vector3 middle = (left->point + right->point) * 0.5f;
  return engine::Vector3{middle.x, point.y, middle.z};
}

}  // namespace game
