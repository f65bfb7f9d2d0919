// The designer's companion of a road: its children are the road's control
// points. It snaps them onto the road model's surface, centres them between
// the side walls, resamples the loop into evenly spaced points and shows the
// loop the race will drive, so the positions can go into the road table.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace game {

class RoadPoint : public engine::Component {
 public:
  engine::Color pointColor = engine::Color::Yellow();
  // Close the loop: the first point is appended again.
  bool isLoop = true;
  bool isShowLine = true;
  // The control points: this object's children in order, plus the first
  // again when isLoop.
  std::vector<engine::Ref<engine::GameObject>> pointTranList;
  // The sampled loop through the control points.
  std::vector<engine::Vector3> smoothPath;
  // The road model whose meshes get temporary colliders for the snapping.
  engine::Ref<engine::GameObject> roadModel;
  // Spacing along the loop of the points GetSamplePoint makes.
  float sampleDis = 10.0f;

  // Rebuilds pointTranList from the children (those being destroyed left out).
  const std::vector<engine::Ref<engine::GameObject>>& GetPointList();
  // smoothPath = the loop sampling of the positions of pointTranList.
  void UpdateSmoothPath();

  // Gives every mesh of roadModel a mesh collider (convex when asked), or
  // takes every mesh collider away again; "No Road Model" without one.
  void AddMeshCollider(bool isConvex);
  void RemoveMeshCollider();

  // Moves every point onto the road surface straight above or below it.
  void AdjustPointVetical();
  // Centres every point after the first between the side walls, logging
  // "Point check Error" where the walls are not found.
  void AdjustPointHorizontal();
  // Replaces the children by points every sampleDis along smoothPath, named
  // "Point<sample index>". Without a sampled loop it logs and keeps them.
  void GetSamplePoint();

  void Update() override;

 private:
  std::vector<engine::Vector3> PointPositions() const;
};

}  // namespace game
