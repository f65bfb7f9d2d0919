// Collider: the base of every shape component that takes part in physics. A
// collider follows its object's transform (position, rotation and world
// scale); a Rigidbody on the same object moves it instead and makes it a body.
//
// Contract:
// - It is in the physics world while it is active and enabled; a disabled,
//   inactive or destroyed collider is never reported by a query or a trigger.
// - A trigger reports contacts (OnTriggerEnter/OnTriggerExit on the components
//   of both objects) and pushes nothing. Contacts are reported between any two
//   colliders when one is a trigger, except between two colliders without a
//   Rigidbody (on their object or an ancestor), between colliders of the same
//   Rigidbody, and between layers that do not collide (Layers::SetCollides).
// - Its layer is its object's layer, its tag its object's tag. Which layers
//   collide decides contacts and pushes alike; queries go by their own mask.
//   A new layer or matrix counts from the next step or query.
// - Queries on a collider that is being destroyed throw EngineError.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/physics_types.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct BulletShape;
struct ColliderState;

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool IsTrigger() const { return trigger_; }
  void SetTrigger(bool trigger);

  // The Rigidbody that carries this collider (on its object or the nearest
  // ancestor with one that is enabled), or nullptr.
  Rigidbody* AttachedRigidbody() const { return owner_; }
  // Whether it currently takes part in physics (active, enabled, registered).
  bool InWorld() const { return world_ != nullptr; }

  // World-space bounds of the shape as it is placed now; empty (min = max =
  // position) for a collider without a shape.
  Bounds GetBounds();
  // The point of the shape nearest to `point` (the point itself when inside).
  // Exact for boxes and spheres; for meshes, the nearest point of the bounds.
  Vector3 ClosestPoint(Vector3 point);
  // A ray against this collider alone (maxDistance may be infinity). A ray that
  // starts inside a solid shape does not hit it.
  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit* hit);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // The shape's centre in the object's local frame.
  virtual Vector3 LocalCenter() const { return Vector3::Zero(); }
  // Builds the shape for an object of this world scale (components may be negative).
  virtual BulletShape BuildShape(Vector3 scale) const = 0;
  // Subclasses call this when a shape parameter changes; the shape is rebuilt
  // before the next step or query.
  void ShapeChanged();
  // Throws EngineError naming the object when this collider is being destroyed.
  void CheckUsable(const char* operation) const;

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;

  bool trigger_ = false;
  PhysicsWorld* world_ = nullptr;  // set while registered
  Rigidbody* owner_ = nullptr;     // the body that carries it, if any
  std::unique_ptr<ColliderState> state_;
};

}  // namespace engine
