/*
 * Gathers the child objects into pointTranList, samples their positions into smoothPath and draws
 * that loop in blue. Sampling reads the gathered list, not the children, so GetPointList has to
 * run before UpdateSmoothPath whenever children change. The two adjusting methods put temporary
 * colliders on the road model, move the points, resample and take the colliders off again.
 * GetSamplePoint goes the other way and makes new children out of smoothPath.
 */
#include "game/track/road_point.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/render/debug_draw.h"
#include "game/track/road_authoring.h"
#include "game/track/road_sampling.h"

namespace game {

const std::vector<engine::Ref<engine::GameObject>>& RoadPoint::GetPointList() {
  pointTranList.clear();
  for (engine::Transform* child : GetTransform().Children()) {
    engine::GameObject& point = child->GetGameObject();
    // Destruction waits for the end of the frame; a resampled road must not
    // still count the points it replaced.
    if (!point.IsDestroying()) pointTranList.emplace_back(&point);
  }
  // The closing entry refers to the same object as the first, so a pass over the list meets that
  // point twice and moving the last entry moves the first.
  if (isLoop && !pointTranList.empty()) pointTranList.push_back(pointTranList.front());
  return pointTranList;
}

std::vector<engine::Vector3> RoadPoint::PointPositions() const {
  std::vector<engine::Vector3> positions;
  positions.reserve(pointTranList.size());
  for (const auto& point : pointTranList) {
    if (point) positions.push_back(point->GetTransform().Position());
  }
  return positions;
}

void RoadPoint::UpdateSmoothPath() {
  smoothPath = SampleCatmullRomLoop(PointPositions());
}

void RoadPoint::AddMeshCollider(bool isConvex) {
  AddMeshColliders(roadModel.Get(), isConvex);
}

void RoadPoint::RemoveMeshCollider() {
  RemoveMeshColliders(roadModel.Get());
}

void RoadPoint::AdjustPointVetical() {
  AddMeshCollider(true);
  for (const auto& point : GetPointList()) {
    if (!point) continue;
    engine::Transform& transform = point->GetTransform();
    if (auto surface = SnapToSurface(transform.Position())) transform.SetPosition(*surface);
  }
  UpdateSmoothPath();
  RemoveMeshCollider();
}

void RoadPoint::AdjustPointHorizontal() {
  AddMeshCollider(false);
  const auto& points = GetPointList();
  // Sides come from the points as they were, not from a neighbour just moved.
  const std::vector<engine::Vector3> before = PointPositions();
  // Starts at 1 because a side direction needs the point before. With isLoop the last entry is the
  // first point again, so that one is centred here too, across the closing section.
  for (std::size_t i = 1; i < points.size() && i < before.size(); ++i) {
    if (auto centre = CentreBetweenWalls(before[i], LeftOf(before[i - 1], before[i]), true)) {
      points[i]->GetTransform().SetPosition(*centre);
    } else {
      engine::Log("Point check Error");
    }
  }
  UpdateSmoothPath();
  RemoveMeshCollider();
}

void RoadPoint::GetSamplePoint() {
  if (smoothPath.empty()) {
    engine::Log("no sampled loop to resample; the points are kept");
    return;
  }
  for (engine::Transform* child : GetTransform().Children())
    engine::GameObject::Destroy(&child->GetGameObject());

  const auto addPoint = [this](std::size_t sample) {
    engine::GameObject* point = engine::GameObject::Create(fmt::format("Point{}", sample), GetGameObject());
    point->GetTransform().SetPosition(smoothPath[sample]);
  };
  addPoint(0);
  const std::size_t last = smoothPath.size() - 1;
  float travelled = 0.0f;
  int k = 1;
  for (std::size_t i = 1; i <= last; ++i) {
    travelled += engine::Distance(smoothPath[i - 1], smoothPath[i]);
    // The threshold is a multiple of sampleDis from the start, not from the last point made, so
    // overshoot does not add up: with sampleDis 10 and samples 4 apart, points land at 12, 24 and
    // 32.
    if (travelled > sampleDis * static_cast<float>(k)) {
      // On a loop the last sample is the first point again; a second point
      // there would give the road a section of no length.
      if (!(isLoop && i == last)) addPoint(i);
      ++k;
    }
  }
  // The list still holds the replaced points, so it is gathered again before sampling.
  GetPointList();
  UpdateSmoothPath();
}

void RoadPoint::Update() {
  for (std::size_t i = 1; i < smoothPath.size(); ++i) {
    engine::DebugDraw::Line(smoothPath[i - 1], smoothPath[i], engine::Color::Blue());
  }
}

}  // namespace game
