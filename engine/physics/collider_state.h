// Physics-internal: the Bullet side of one collider, and the small helpers the
// physics sources share (object poses, finiteness, refusing calls on destroyed
// components). Bullet objects point back here through their user pointer,
// which is how queries and contacts find the collider they met.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

#include <btBulletCollisionCommon.h>

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/physics/bullet_shape.h"

namespace engine {

class Collider;

enum class Motion { Static, Kinematic, Dynamic };

struct ColliderState {
  explicit ColliderState(Collider& owner) : collider(owner) { object.setUserPointer(this); }

  Collider& collider;
  BulletShape shape;
  bool shapeDirty = true;
  Vector3 builtScale;
  // The collider's own Bullet object, used unless a Rigidbody carries the shape.
  btCollisionObject object;
  // What stands for the collider in Bullet now (its own object or the body's),
  // or nullptr while it is out of the Bullet world.
  btCollisionObject* inBullet = nullptr;
  Motion motion = Motion::Static;
  // The object's layer when the collider entered Bullet: what the pair filter
  // goes by.
  int layer = 0;
  // Increases with every entry into the world; orders contacts and results.
  uint64_t serial = 0;
  // Where the world keeps its sync record of this collider.
  size_t slot = 0;
  bool warnedNotFinite = false;
};

struct Pose {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
};

// Roots (most colliders) read their local values inline; this runs for every
// collider before every step and query, so the shortcut matters.
inline Pose ReadPose(const Transform& t) {
  if (!t.Parent()) return {t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
  return {t.Position(), t.Rotation(), t.LossyScale()};
}

inline bool IsFinite(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A transform broken by NaN or infinity must not reach Bullet's trees.
inline bool IsFinite(const Pose& pose) {
  return IsFinite(pose.position) && IsFinite(pose.scale) && std::isfinite(pose.rotation.x) &&
         std::isfinite(pose.rotation.y) && std::isfinite(pose.rotation.z) && std::isfinite(pose.rotation.w);
}

// Where the Bullet object of a shape centred at localCenter sits.
inline btTransform Placement(const Pose& pose, Vector3 localCenter) {
  const Vector3 origin = pose.position + pose.rotation * Vector3::Scale(localCenter, pose.scale);
  return btTransform(ToBullet(pose.rotation), ToBullet(origin));
}

// Calls on a component that is being destroyed are refused with the object's name.
inline void CheckNotDestroyed(const Component& component, const char* what, const char* operation) {
  const GameObject& object = *component.GetGameObject();
  if (component.IsDestroying() || object.IsDestroying()) {
    throw EngineError(
        fmt::format("{} on {} of \"{}\", which is being destroyed", operation, what, object.Name()));
  }
}

// The collider a Bullet object stands for, or nullptr (a body without a collider).
inline ColliderState* StateOf(const btCollisionObject* object) {
  return object ? static_cast<ColliderState*>(object->getUserPointer()) : nullptr;
}

}  // namespace engine
