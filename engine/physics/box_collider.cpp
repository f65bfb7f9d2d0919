/*
 * Holds the box's dimensions and reports each change through ShapeChanged.
 */
#include "engine/physics/box_collider.h"

#include "engine/physics/bullet_shape.h"

namespace engine {

void BoxCollider::SetCenter(Vector3 center) {
  center_ = center;
  ShapeChanged();
}

void BoxCollider::SetSize(Vector3 size) {
  size_ = size;
  ShapeChanged();
}

BulletShape BoxCollider::BuildShape(Vector3 scale) const {
  // Box takes half extents: size 2 at scale 3 gives 3.
  return BulletShape::Box(Vector3::Scale(size_, scale) * 0.5f);
}

}  // namespace engine
