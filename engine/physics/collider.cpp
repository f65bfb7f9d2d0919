#include "engine/physics/collider.h"

#include <functional>

#include "engine/core/game_object.h"
#include "engine/physics/collider_state.h"
#include "engine/physics/physics_world.h"

namespace engine {

Collider::Collider() : state_(std::make_unique<ColliderState>(*this)) {}

Collider::~Collider() {
  if (world_) world_->RemoveCollider(*this, false);
}

void Collider::OnEnable() {
  PhysicsWorld::Instance().AddCollider(*this);
}

void Collider::OnDisable() {
  if (world_) world_->RemoveCollider(*this);
}

void Collider::OnDestroy() {
  if (world_) world_->RemoveCollider(*this);
}

void Collider::SetTrigger(bool trigger) {
  if (trigger_ == trigger) return;
  trigger_ = trigger;
  // Bullet decides which pairs to keep when objects enter; re-enter so the
  // new kind of contact is found.
  if (world_) world_->Reinsert(*this);
}

void Collider::ShapeChanged() {
  state_->shapeDirty = true;
  // The next sync looks for dirty shapes only when told there are some.
  if (world_) world_->NoteShapeChanged();
}

void Collider::CheckUsable(const char* operation) const {
  CheckNotDestroyed(*this, "a collider", operation);
}

namespace {

// The shape as placed now. In the world, Bullet's copy is brought up to date;
// out of it, the collider's own copy is rebuilt when needed.
btTransform PlaceShape(Collider& collider, ColliderState& state, PhysicsWorld* world, Vector3 center,
                       const std::function<BulletShape(Vector3)>& build) {
  if (world) {
    world->SyncTransforms();
    if (state.inBullet) return state.inBullet->getWorldTransform();
  }
  const Pose pose = ReadPose(collider.GetTransform());
  if (state.shapeDirty || !(pose.scale == state.builtScale)) {
    state.shape = build(pose.scale);
    state.builtScale = pose.scale;
    state.shapeDirty = false;
  }
  return Placement(pose, center);
}

}  // namespace

Bounds Collider::GetBounds() {
  CheckUsable("GetBounds");
  const btTransform placed =
      PlaceShape(*this, *state_, world_, LocalCenter(), [this](Vector3 scale) { return BuildShape(scale); });
  if (!state_->shape.shape) {
    const Vector3 at = GetTransform().Position();
    return {at, at};
  }
  btVector3 lo;
  btVector3 hi;
  state_->shape.shape->getAabb(placed, lo, hi);
  return {FromBullet(lo), FromBullet(hi)};
}

Vector3 Collider::ClosestPoint(Vector3 point) {
  CheckUsable("ClosestPoint");
  const btTransform placed =
      PlaceShape(*this, *state_, world_, LocalCenter(), [this](Vector3 scale) { return BuildShape(scale); });
  if (!state_->shape.shape) return GetTransform().Position();
  const btVector3 local = placed.invXform(ToBullet(point));
  return FromBullet(placed(state_->shape.ClosestPoint(local)));
}

bool Collider::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit* hit) {
  CheckUsable("Raycast");
  return PhysicsWorld::Instance().RaycastCollider(*this, origin, direction, maxDistance, hit);
}

}  // namespace engine
