// MeshCollider: a shape from a triangle list in the object's local frame
// (every three points make one triangle). Convex, it is the convex hull of the
// points and can carry a dynamic body; otherwise it is the triangle surface
// itself, hit from either side, for static and kinematic use (a dynamic body
// cannot carry one; such a body stays kinematic and says so in the log).
#pragma once

#include <vector>

#include "engine/physics/collider.h"

namespace engine {

class MeshCollider : public Collider {
 public:
  MeshCollider() = default;
  explicit MeshCollider(std::vector<Vector3> triangles, bool convex = false);

  const std::vector<Vector3>& Triangles() const { return triangles_; }
  // Throws EngineError, keeping the old list, when the count is not a multiple
  // of three or a point is not finite. An empty list gives a collider that
  // nothing meets.
  void SetTriangles(std::vector<Vector3> triangles);
  bool Convex() const { return convex_; }
  void SetConvex(bool convex);

 protected:
  BulletShape BuildShape(Vector3 scale) const override;

 private:
  static void Validate(const std::vector<Vector3>& triangles);

  std::vector<Vector3> triangles_;
  bool convex_ = false;
};

}  // namespace engine
