// BoxCollider: a box of `size` centred at `center`, both in the object's local
// frame, scaled with the object.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  BoxCollider(Vector3 center, Vector3 size) : center_(center), size_(size) {}

  Vector3 Center() const { return center_; }
  void SetCenter(Vector3 center);
  Vector3 Size() const { return size_; }
  // Negative components are taken as their magnitude.
  void SetSize(Vector3 size);

 protected:
  Vector3 LocalCenter() const override { return center_; }
  BulletShape BuildShape(Vector3 scale) const override;

 private:
  Vector3 center_;
  Vector3 size_ = Vector3::One();
};

}  // namespace engine
