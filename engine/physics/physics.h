// Physics: the scene queries. Every query first brings the physics world up to
// date with moved objects, so it sees the transforms as they are now.
//
// Contract:
// - layerMask has bit i set for layer i (LayerMask in engine/core/layers.h);
//   a collider is tested when the bit of its object's layer is set. Which
//   layers collide with which (Layers::SetCollides) does not matter here.
// - Only colliders in the world are reported (active, enabled, not destroyed).
// - A ray that starts inside a solid shape (box, sphere, convex mesh) does not
//   hit that shape; triangle meshes are hit from either side.
// - maxDistance may be infinity for an unbounded ray; a negative or NaN one,
//   a zero or non-finite direction, a non-finite origin or centre, or a
//   negative or NaN radius throws EngineError.
// - Results are repeatable: RaycastAll is sorted by distance, OverlapSphere by
//   the order in which colliders entered the world.
#pragma once

#include <limits>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/physics/physics_types.h"

namespace engine {

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  // Every layer except "Ignore Raycast".
  static constexpr int kDefaultRaycastLayers = ~(1 << 2);

  // The nearest hit along the ray, written to *hit when hit is not null.
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                      int layerMask = kDefaultRaycastLayers, RaycastHit* hit = nullptr,
                      bool hitTriggers = true);
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance = kInfinity,
                      int layerMask = kDefaultRaycastLayers, bool hitTriggers = true) {
    return Raycast(origin, direction, maxDistance, layerMask, hit, hitTriggers);
  }
  // The nearest hit on each collider along the ray, nearest first.
  static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                                            int layerMask = kDefaultRaycastLayers, bool hitTriggers = true);
  // Exactly the colliders whose shape meets the sphere (touching counts).
  static std::vector<Collider*> OverlapSphere(Vector3 centre, float radius, int layerMask = LayerMask::All(),
                                              bool hitTriggers = true);

  static Vector3 Gravity();
  static void SetGravity(Vector3 gravity);
  // Brings the physics world up to date with moved objects now.
  static void SyncTransforms();
};

}  // namespace engine
