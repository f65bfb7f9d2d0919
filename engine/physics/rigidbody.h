// Rigidbody: makes its object a physics body. The first collider on the same
// object gives the body its shape; colliders on children ride along with it.
//
// Contract:
// - Kinematic bodies follow their object's transform (moved by game code) and
//   push dynamic bodies; forces on them are ignored.
// - Dynamic bodies are moved by the simulation, which writes their position
//   and rotation back to the object after every step; moving the object by its
//   transform teleports the body (its velocity is kept).
// - A new body is dynamic, uses gravity and weighs 1. Velocities are in units
//   per second, angular velocity in radians per second.
// - Every call on a Rigidbody that is being destroyed throws EngineError naming
//   the object and the call, as does a mass that is not a positive number.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/physics_types.h"

class btRigidBody;
class btTransform;

namespace engine {

class Collider;
class PhysicsWorld;

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  bool IsKinematic() const;
  // Turning dynamic starts the body at rest.
  void SetKinematic(bool kinematic);
  bool UseGravity() const;
  void SetUseGravity(bool useGravity);
  float Mass() const;
  void SetMass(float mass);

  Vector3 Velocity() const;
  void SetVelocity(Vector3 velocity);
  Vector3 AngularVelocity() const;
  void SetAngularVelocity(Vector3 radiansPerSecond);

  // Dynamic bodies only; ignored on kinematic ones.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
  // A blast at `centre`: the push acts on the point of the body's shape nearest
  // to the centre, falls off linearly from `force` at the centre to nothing at
  // `radius` (0 means no fall-off), and points away from a centre lowered by
  // `upwardsModifier`, which throws bodies upward. Bodies beyond the radius are
  // not touched.
  void AddExplosionForce(float force, Vector3 centre, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  // Where the body is (its object's position) and its shape's centre of mass.
  Vector3 Position() const;
  Vector3 WorldCenterOfMass() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;

  void CheckUsable(const char* operation) const;
  // Kinematic as asked, or because its shape is a triangle mesh, which Bullet
  // cannot simulate.
  bool EffectiveKinematic() const;
  // Applies mass, gravity and the kinematic flag to the Bullet body.
  void ApplySettings();
  // What Bullet's saveKinematicState does at a step, with the velocities left
  // to be worked out when something asks for them: the step only records
  // where the body came from.
  void DeferKinematicState(float seconds);
  // Works out the velocities of a deferred step, as Bullet would have then.
  // Everything that reads or changes the body's velocities, or its
  // interpolation transform, calls it first.
  void SettleKinematicState() const;

  bool kinematic_ = false;
  bool useGravity_ = true;
  float mass_ = 1.0f;
  PhysicsWorld* world_ = nullptr;      // set while registered
  Collider* shapeCollider_ = nullptr;  // the collider that gives the body its shape
  std::unique_ptr<btRigidBody> body_;
  // A deferred kinematic step: the interpolation transform before it, and its length.
  std::unique_ptr<btTransform> kinematicFrom_;
  float kinematicStep_ = 0.0f;
  mutable bool kinematicPending_ = false;
  // The object's pose at the last sync, for a body without a collider.
  Vector3 syncedPosition_;
  Quaternion syncedRotation_;
  uint64_t syncedVersion_ = 0;  // its transform's PoseVersion then
  bool synced_ = false;
  bool warnedMesh_ = false;
};

}  // namespace engine
