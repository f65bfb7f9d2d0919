// PhysicsWorld: the engine system that runs Bullet for every collider and
// rigidbody. It registers itself with the World on first use and steps on the
// World's fixed step.
//
// One step, in order:
//   1. colliders whose object moved, turned or rescaled since the last sync
//      are moved in Bullet (kinematic and static ones, and teleported bodies);
//      those whose layer changed, or all of them after a change of the layer
//      collision matrix, enter Bullet again so that their pairs are filtered
//      anew;
//   2. Bullet advances by the step, in one sub-step (while no body is
//      dynamic, it only finds the contacts and the kinematic velocities);
//   3. dynamic bodies write their motion back to their objects;
//   4. trigger callbacks: for every pair that started touching in this step,
//      OnTriggerEnter(other) on each enabled component of the first object,
//      then of the second; then OnTriggerExit for pairs that separated. Pairs
//      are ordered by when their colliders entered the world, so a run is
//      repeatable. An exception from a callback is logged and the rest go on.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/math.h"
#include "engine/physics/physics_types.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

class PhysicsWorld : public EngineSystem {
 public:
  static PhysicsWorld& Instance();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vector3 Gravity() const { return gravity_; }
  void SetGravity(Vector3 gravity);

  // One simulation step of `seconds` (the World calls it on each fixed step).
  void Step(float seconds);
  // Brings Bullet up to date with moved objects and changed shapes; every
  // query does this first.
  void SyncTransforms();

  int ColliderCount() const;
  // Pairs touching as of the last step (for tests and tools).
  int TouchingPairCount() const;

  // ---- queries (see physics.h for the contracts)
  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, RaycastHit* hit,
               bool hitTriggers);
  std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                     bool hitTriggers);
  std::vector<Collider*> OverlapSphere(Vector3 centre, float radius, int layerMask, bool hitTriggers);
  // The ray against one collider only.
  bool RaycastCollider(Collider& collider, Vector3 origin, Vector3 direction, float maxDistance,
                       RaycastHit* hit);

  // ---- EngineSystem
  void OnFixedStep(float fixedDeltaTime) override { Step(fixedDeltaTime); }
  void OnWorldReset() override;

 private:
  friend class Collider;
  friend class Rigidbody;
  struct Impl;

  PhysicsWorld();

  void AddCollider(Collider& collider);
  // `rebind` false is for destructors: their hierarchy may already be half gone.
  void RemoveCollider(Collider& collider, bool rebind = true);
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body, bool rebind = true);
  // Re-evaluates which body carries the colliders of this object and of its
  // descendants, and re-enters their Bullet objects.
  void Rebind(GameObject& object);
  // Re-enters the Bullet objects of one collider, keeping its touching pairs.
  void Reinsert(Collider& collider);
  void ReinsertBody(Rigidbody& body);
  // A collider's shape parameters changed: the next sync looks for it.
  void NoteShapeChanged();
  // The slots of the registered colliders on this transform and below it.
  void CollectWatched(const Transform& touched, std::vector<size_t>& slots) const;
  void StepWithoutDynamicBodies(float seconds);
  // Whether the ray from `origin` to `end` meets a queryable collider on the
  // mask's layers (meant for masks of a few layers).
  bool RayMeetsAnyOnLayers(Vector3 origin, Vector3 end, int layerMask, bool hitTriggers);
  void WarnNotFinite(Collider& collider);

  Vector3 gravity_{0.0f, -9.81f, 0.0f};
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
