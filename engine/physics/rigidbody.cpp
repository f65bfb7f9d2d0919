/*
 * Keeps a Bullet rigid body in line with a component's settings and turns forces into Bullet
 * calls. SetMass, SetUseGravity and SetKinematic store their value first and, while world_ is set,
 * pass it on through ApplySettings or Rebind. Kinematic velocities are worked out late:
 * DeferKinematicState records where a step began, and SettleKinematicState turns that into
 * velocities before they are read or changed. Forces pass through PushOf, and an explosion ends as
 * one AddForceAtPosition call.
 */
#include "engine/physics/rigidbody.h"

#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <fmt/format.h>

#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_state.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

// A body without a shape still needs some inertia to turn: that of a ball of
// radius 0.5 (2/5 m r^2).
btVector3 BallInertia(float mass) {
  return btVector3(1, 1, 1) * (0.1f * mass);
}

// Matches common engines' default: free flight, a little spin damping.
constexpr float kAngularDamping = 0.05f;

void CheckFinite(Vector3 v, const char* what) {
  if (!IsFinite(v)) throw EngineError(fmt::format("{} must be a finite vector", what));
}

void CheckFinite(float value, const char* what) {
  if (!std::isfinite(value))
    throw EngineError(fmt::format("{} must be a finite number, got {}", what, value));
}

}  // namespace

Rigidbody::Rigidbody() {
  // There is no motion state, so the body's own world transform is the one Bullet works with. The
  // empty shape holds the place until a collider gives a real one.
  btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, EmptyBulletShape(), BallInertia(mass_));
  info.m_angularDamping = kAngularDamping;
  body_ = std::make_unique<btRigidBody>(info);
  kinematicFrom_ = std::make_unique<btTransform>(btTransform::getIdentity());
}

void Rigidbody::DeferKinematicState(float seconds) {
  btRigidBody& rigid = *body_;
  *kinematicFrom_ = rigid.getInterpolationWorldTransform();
  kinematicStep_ = seconds;
  kinematicPending_ = true;
  // Set only when it differs: setting counts as a change, and a body whose
  // transforms are untouched is not boxed again for the step.
  if (!(rigid.getInterpolationWorldTransform() == rigid.getWorldTransform())) {
    // From here until the step is settled, the interpolation transform holds the pose at the step,
    // which SettleKinematicState reads back as atStep.
    rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
  }
}

// Const because the velocity getters need it; it changes the Bullet body behind the pointer and
// the mutable pending flag. A second call does nothing until another step is deferred.
void Rigidbody::SettleKinematicState() const {
  if (!kinematicPending_) return;
  kinematicPending_ = false;
  // Bullet's own step, on the transforms it would have seen then.
  btRigidBody& rigid = *body_;
  const btTransform now = rigid.getWorldTransform();
  const btTransform atStep = rigid.getInterpolationWorldTransform();
  rigid.setInterpolationWorldTransform(*kinematicFrom_);
  rigid.setWorldTransform(atStep);
  // Bullet divides the move from the interpolation transform to the world transform by the step
  // length: from x = 0 to x = 1 in 0.5 s gives 2 units per second. The world transform is put back
  // afterwards, since the body may have moved since the step.
  rigid.saveKinematicState(kinematicStep_);
  rigid.setWorldTransform(now);
}

Rigidbody::~Rigidbody() {
  // This runs before the members are destroyed, so body_ still exists while the world lets go of
  // it.
  if (world_) world_->RemoveBody(*this, false);
}

void Rigidbody::OnEnable() {
  PhysicsWorld::Instance().AddBody(*this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->RemoveBody(*this);
}

void Rigidbody::OnDestroy() {
  if (world_) world_->RemoveBody(*this);
}

void Rigidbody::CheckUsable(const char* operation) const {
  CheckNotDestroyed(*this, "the Rigidbody", operation);
}

// This can be true while IsKinematic() returns false, because kinematic_ keeps only what the
// caller asked for. Code that depends on how the body really behaves must ask here.
bool Rigidbody::EffectiveKinematic() const {
  return kinematic_ ||
         (shapeCollider_ && shapeCollider_->state_->shape.kind == BulletShape::Kind::TriangleMesh);
}

void Rigidbody::ApplySettings() {
  SettleKinematicState();
  btRigidBody& rigid = *body_;
  const bool kinematic = EffectiveKinematic();
  if (kinematic && !kinematic_ && !warnedMesh_) {
    Log("Rigidbody of \"{}\": a non-convex mesh collider cannot move freely; the body stays kinematic",
        GetGameObject()->Name());
    warnedMesh_ = true;
  }
  // Read before setMassProps, which edits these flags itself. Both bits are cleared so that a body
  // turning dynamic carries neither of them over.
  const int flags = rigid.getCollisionFlags() &
                    ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (kinematic) {
    rigid.setMassProps(0, btVector3(0, 0, 0));
    // setMassProps marks a massless body static; a kinematic one must stay
    // in Bullet's moving set so that it reaches its new places and meets others.
    rigid.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    rigid.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    // The ball's inertia stays in use for an empty shape, which has no inertia to calculate; a
    // real shape overwrites it.
    btVector3 inertia = BallInertia(mass_);
    const btCollisionShape* shape = rigid.getCollisionShape();
    if (shape && shape->getShapeType() != EMPTY_SHAPE_PROXYTYPE) shape->calculateLocalInertia(mass_, inertia);
    rigid.setMassProps(mass_, inertia);
    rigid.setCollisionFlags(flags);
    // setMassProps changes only the local inertia; the world-space tensor used for turning has to
    // be refreshed from it.
    rigid.updateInertiaTensor();
    // activate() cannot leave DISABLE_DEACTIVATION, so without the forced state a body that was
    // once kinematic would never fall asleep.
    if (rigid.getActivationState() == DISABLE_DEACTIVATION) rigid.forceActivationState(ACTIVE_TAG);
    rigid.activate(true);
  }
  const bool falls = useGravity_ && !kinematic;
  // The flag stops the Bullet world from giving the body its own gravity when the body is added or
  // the world's gravity changes.
  rigid.setFlags(falls ? (rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY)
                       : (rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY));
  const Vector3 gravity = world_ ? world_->Gravity() : Vector3::Zero();
  rigid.setGravity(falls ? ToBullet(gravity) : btVector3(0, 0, 0));
}

bool Rigidbody::IsKinematic() const {
  CheckUsable("IsKinematic");
  return kinematic_;
}

void Rigidbody::SetKinematic(bool kinematic) {
  CheckUsable("SetKinematic");
  // Must come before the velocities are zeroed: a step still pending would otherwise be settled
  // later and bring the old motion back.
  SettleKinematicState();
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  if (!kinematic) {
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
  }
  // The body changes between Bullet's moving kinds, and so do the pairs it keeps.
  if (world_) world_->Rebind(*GetGameObject());
}

bool Rigidbody::UseGravity() const {
  CheckUsable("UseGravity");
  return useGravity_;
}

void Rigidbody::SetUseGravity(bool useGravity) {
  CheckUsable("SetUseGravity");
  useGravity_ = useGravity;
  // Outside a world only the field changes; the Bullet body is left as it was.
  if (world_) ApplySettings();
}

float Rigidbody::Mass() const {
  CheckUsable("Mass");
  return mass_;
}

void Rigidbody::SetMass(float mass) {
  CheckUsable("SetMass");
  // Written as !(mass > 0) so that NaN fails too; isfinite then catches infinity.
  if (!(mass > 0) || !std::isfinite(mass)) {
    throw EngineError(fmt::format("Rigidbody of \"{}\": mass must be a positive number, got {}",
                                  GetGameObject()->Name(), mass));
  }
  mass_ = mass;
  if (world_) ApplySettings();
}

Vector3 Rigidbody::Velocity() const {
  CheckUsable("Velocity");
  // Without this a kinematic body would report the velocity of an earlier step.
  SettleKinematicState();
  return FromBullet(body_->getLinearVelocity());
}

void Rigidbody::SetVelocity(Vector3 velocity) {
  CheckUsable("SetVelocity");
  // Settling later would overwrite the velocity set below.
  SettleKinematicState();
  CheckFinite(velocity, "velocity");
  body_->setLinearVelocity(ToBullet(velocity));
  // Bullet does not wake a sleeping body when its velocity is set.
  body_->activate(true);
}

Vector3 Rigidbody::AngularVelocity() const {
  CheckUsable("AngularVelocity");
  SettleKinematicState();
  return FromBullet(body_->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(Vector3 radiansPerSecond) {
  CheckUsable("SetAngularVelocity");
  SettleKinematicState();
  CheckFinite(radiansPerSecond, "angular velocity");
  body_->setAngularVelocity(ToBullet(radiansPerSecond));
  body_->activate(true);
}

namespace {

// How a mode acts: at once (an impulse) or over the step (a force), and what
// the given vector is multiplied by to become that impulse or force.
struct Push {
  bool instant;
  float factor;
};

// Bullet divides by the mass when it applies a push, so the modes that ignore mass multiply by it
// first. With mass 2, an Acceleration of 3 becomes a force of 6, which speeds the body up by 3
// again.
Push PushOf(ForceMode mode, float mass) {
  switch (mode) {
    case ForceMode::Force:
      return {false, 1.0f};
    case ForceMode::Acceleration:
      return {false, mass};
    case ForceMode::Impulse:
      return {true, 1.0f};
    case ForceMode::VelocityChange:
      return {true, mass};
  }
  // Reached only by a value outside the four modes, which then acts as Force.
  return {false, 1.0f};
}

}  // namespace

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  CheckUsable("AddForce");
  SettleKinematicState();
  CheckFinite(force, "force");
  // Comes after the checks, so a vector that is not finite throws on a kinematic body as well.
  if (EffectiveKinematic()) return;
  const Push push = PushOf(mode, mass_);
  const btVector3 f = ToBullet(force) * push.factor;
  // An impulse changes the velocity now, while a force is gathered and acts during Bullet's next
  // step.
  if (push.instant) {
    body_->applyCentralImpulse(f);
  } else {
    body_->applyCentralForce(f);
  }
  body_->activate(true);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
  CheckUsable("AddForceAtPosition");
  SettleKinematicState();
  CheckFinite(force, "force");
  CheckFinite(position, "force position");
  if (EffectiveKinematic()) return;
  const Push push = PushOf(mode, mass_);
  const btVector3 f = ToBullet(force) * push.factor;
  // Bullet wants the offset from the centre of mass in world axes, not a world position. A push at
  // (1, 2, 0) on a body centred at (1, 0, 0) has the arm (0, 2, 0).
  const btVector3 arm = ToBullet(position - WorldCenterOfMass());
  if (push.instant) {
    body_->applyImpulse(f, arm);
  } else {
    body_->applyForce(f, arm);
  }
  body_->activate(true);
}

void Rigidbody::AddExplosionForce(float force, Vector3 centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
  CheckUsable("AddExplosionForce");
  CheckFinite(force, "explosion force");
  CheckFinite(centre, "explosion centre");
  CheckFinite(radius, "explosion radius");
  CheckFinite(upwardsModifier, "explosion upwards modifier");
  if (radius < 0) throw EngineError(fmt::format("explosion radius must be >= 0, got {}", radius));
  if (EffectiveKinematic()) return;

  const Vector3 mid = WorldCenterOfMass();
  // Without a shape collider, a collider found on the object serves instead; with none at all, the
  // blast acts on the centre of mass and causes no spin.
  Collider* shape = shapeCollider_ ? shapeCollider_ : GetComponent<Collider>();
  const Vector3 point = shape ? shape->ClosestPoint(centre) : mid;
  const float distance = Vector3::Distance(point, centre);
  if (radius > 0 && distance > radius) return;
  // With radius 10 and distance 2.5 the factor is 0.75, so a force of 100 pushes with 75. At
  // exactly the radius it is 0.
  const float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;

  // Only the direction uses the lowered centre; the distance above is measured from the real one.
  // For a centre at the origin, a point at (3, 0, 0) and a modifier of 4, the direction is (3, 4,
  // 0) normalized, or (0.6, 0.8, 0).
  const Vector3 lowered = centre - Vector3::Up() * upwardsModifier;
  Vector3 direction = (point - lowered).Normalized();
  // A centre inside the body with no lift has no direction of its own.
  if (direction == Vector3::Zero()) direction = (mid - lowered).Normalized();
  // Still zero when the lowered centre is also the centre of mass; the body is then thrown
  // straight up.
  if (direction == Vector3::Zero()) direction = Vector3::Up();
  AddForceAtPosition(direction * (force * falloff), point, mode);
}

Vector3 Rigidbody::Position() const {
  CheckUsable("Position");
  return GetTransform().Position();
}

Vector3 Rigidbody::WorldCenterOfMass() const {
  CheckUsable("WorldCenterOfMass");
  const Transform& transform = GetTransform();
  if (!shapeCollider_) return transform.Position();
  // The local centre is scaled, then rotated, then moved. With the object at (10, 0, 0), scale 2
  // and no rotation, a local centre of (1, 0, 0) ends at (12, 0, 0).
  return transform.Position() +
         transform.Rotation() * Vector3::Scale(shapeCollider_->LocalCenter(), transform.LossyScale());
}

}  // namespace engine
