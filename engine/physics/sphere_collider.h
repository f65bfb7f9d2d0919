// SphereCollider: a sphere of `radius` centred at `center` in the object's
// local frame. The radius scales with the largest component of the object's
// world scale, so the shape stays a sphere.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  SphereCollider() = default;
  SphereCollider(Vector3 center, float radius) : center_(center), radius_(radius) {}

  Vector3 Center() const { return center_; }
  void SetCenter(Vector3 center);
  float Radius() const { return radius_; }
  // A negative radius is taken as its magnitude.
  void SetRadius(float radius);

 protected:
  Vector3 LocalCenter() const override { return center_; }
  BulletShape BuildShape(Vector3 scale) const override;

 private:
  Vector3 center_;
  float radius_ = 0.5f;
};

}  // namespace engine
