// Small value types of the physics layer: what a ray cast reports, world-space
// bounds, and how a force is applied to a body.
#pragma once

#include "engine/core/math.h"

namespace engine {

class Collider;

// One ray hit. The collider pointer is valid until the end of the frame (the
// earliest a collider can be destroyed); keep a Ref<Collider> for longer.
struct RaycastHit {
  Vector3 point;
  Vector3 normal;  // the surface normal at the hit, pointing back toward the ray
  float distance = 0.0f;
  Collider* collider = nullptr;
};

// An axis-aligned box in world space.
struct Bounds {
  Vector3 min;
  Vector3 max;

  Vector3 Center() const { return (min + max) * 0.5f; }
  Vector3 Size() const { return max - min; }
  bool Contains(Vector3 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
  }
};

enum class ForceMode {
  Force,          // newtons, spread over the next step
  Acceleration,   // like Force, ignoring the mass
  Impulse,        // an instant change of momentum
  VelocityChange  // an instant change of velocity, ignoring the mass
};

}  // namespace engine
