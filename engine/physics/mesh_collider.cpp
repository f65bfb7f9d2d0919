/*
 * Keeps a checked triangle list in local space and turns it into a hull or a triangle surface
 * whenever the base class asks for a shape; setters only mark the shape dirty.
 */
#include "engine/physics/mesh_collider.h"

#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "engine/physics/bullet_shape.h"

namespace engine {

MeshCollider::MeshCollider(std::vector<Vector3> triangles, bool convex) : convex_(convex) {
  // No ShapeChanged is needed here, since a new collider's state starts out dirty.
  Validate(triangles);
  triangles_ = std::move(triangles);
}

void MeshCollider::Validate(const std::vector<Vector3>& triangles) {
  if (triangles.size() % 3 != 0) {
    throw EngineError(fmt::format("a mesh collider needs whole triangles, got {} points", triangles.size()));
  }
  for (size_t i = 0; i < triangles.size(); ++i) {
    const Vector3& p = triangles[i];
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
      // The index counts points, not triangles: point 7 belongs to triangle 2 (7 / 3).
      throw EngineError(fmt::format("mesh collider point {} is not a finite position", i));
    }
  }
}

void MeshCollider::SetTriangles(std::vector<Vector3> triangles) {
  Validate(triangles);
  triangles_ = std::move(triangles);
  ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
  convex_ = convex;
  ShapeChanged();
}

BulletShape MeshCollider::BuildShape(Vector3 scale) const {
  // A unit scale leaves every point as it is, to the bit: a copy will do.
  std::vector<Vector3> scaled;
  if (scale == Vector3::One()) {
    scaled = triangles_;
  } else {
    scaled.reserve(triangles_.size());
    // Scale is baked into the points because the Bullet transform carries only rotation and
    // position; scale (2, 1, 1) takes (1, 0, 0) to (2, 0, 0).
    for (const Vector3& p : triangles_) scaled.push_back(Vector3::Scale(p, scale));
  }
  return convex_ ? BulletShape::ConvexHull(scaled) : BulletShape::TriangleMesh(std::move(scaled));
}

}  // namespace engine
