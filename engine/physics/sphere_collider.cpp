/*
 * Stores a sphere's centre and radius, calls ShapeChanged after each change, and builds the scaled
 * shape.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_shape.h"

namespace engine {

void SphereCollider::SetCenter(Vector3 center) {
  center_ = center;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

BulletShape SphereCollider::BuildShape(Vector3 scale) const {
  // Magnitudes keep mirrored axes positive: radius 0.5 at scale (-3, 1, 2) gives 1.5.
  return BulletShape::Sphere(radius_ *
                             std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)}));
}

}  // namespace engine
