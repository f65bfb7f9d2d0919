// Transform: the position, rotation and scale of one GameObject relative to
// its parent, and the parent/child links of the hierarchy. Every GameObject
// has exactly one; it lives and dies with it. World values are computed from
// the parent chain on request (hierarchies here are shallow); the world
// position and rotation are kept until their chain's PoseVersion moves, so a
// value read again is the very value the walk gave.
//
// PoseVersion tells cheaply whether the world pose may have changed since it
// was last looked at, so that whatever is derived from the pose (a physics
// placement, say) need not be recomputed and compared every time. A watched
// transform goes further: every change that may move it is noted in a list,
// so whoever watches finds what moved without looking at the rest.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/block_heap.h"
#include "engine/core/math.h"

namespace engine {

class GameObject;

enum class Space { Self, World };

class Transform {
 public:
  // Its children in sibling order; the list's memory comes from the block
  // heap, like the objects'.
  using ChildList = std::vector<Transform*, BlockAllocator<Transform*>>;

  explicit Transform(GameObject& owner) : owner_(&owner), stamp_(++clock_) {}
  ~Transform() { Unnote(); }
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& GetGameObject() const { return *owner_; }

  // ---- local values (relative to the parent)
  Vector3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 position) {
    localPosition_ = position;
    positionKey_ = 0;
    LocalValuesChanged();
  }
  Quaternion LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion rotation) {
    localRotation_ = rotation.Normalized();
    rotationKey_ = 0;
    LocalValuesChanged();
  }
  Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 eulerDeg) { SetLocalRotation(Quaternion::Euler(eulerDeg)); }
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vector3 scale) {
    if (!SameBits(scale, localScale_)) ++scaleClock_;
    localScale_ = scale;
    LocalValuesChanged();
  }

  // ---- world values
  Vector3 Position() const;
  void SetPosition(Vector3 position);
  Quaternion Rotation() const;
  void SetRotation(Quaternion rotation);
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 eulerDeg) { SetRotation(Quaternion::Euler(eulerDeg)); }
  // The world scale, exact when no parent is rotated against a non-uniform scale.
  Vector3 LossyScale() const {
    if (!parent_) return localScale_;
    return lossyScaleAt_ == scaleClock_ ? lossyScale_ : WorkOutLossyScale();
  }
  void SetPositionAndRotation(Vector3 position, Quaternion rotation);

  // ---- change tracking
  // Grows whenever the world pose (position, rotation or scale) may have
  // changed: its own local values were set, it got another parent, or any of
  // that happened to an ancestor. While it stays the same, so does the pose.
  // Setting a value equal to the old one still counts as a change. Constant
  // time for a root, and for anything else once its chain has been read since
  // the last change of any transform.
  uint64_t PoseVersion() const { return parent_ ? ChainVersion() : stamp_; }
  // Grows with every change of any transform (and with every new one): while
  // it stays the same, no pose anywhere has changed.
  static uint64_t ChangeClock() { return clock_; }
  // Grows whenever any transform gets another parent or leaves its parent:
  // while it stays the same, every parent chain is as it was.
  static uint64_t HierarchyClock() { return hierarchyClock_; }

  // ---- watching
  // Watch and Unwatch count the watchers of this transform's world pose.
  // While a transform is watched, every change of it or of one of its
  // ancestors (own values, parent) notes the transform that changed, once,
  // until TakeTouched hands it over; that one or one of its descendants is
  // the watched transform that may have moved.
  void Watch() { AddWatched(1, 1); }
  void Unwatch() { AddWatched(-1, -1); }
  int Watchers() const { return watchers_; }
  // The watched transforms in this one's subtree, itself included.
  int WatchedInSubtree() const { return watchedInSubtree_; }
  // The next noted transform, taken off the list (nullptr when there is
  // none). A destroyed transform leaves the list.
  static Transform* TakeTouched();

  // ---- directions in world space
  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
  Vector3 Right() const { return Rotation() * Vector3::Right(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }
  // Turns so that Forward() points at target (nothing happens when the target
  // is at the transform's own position).
  void LookAt(Vector3 target, Vector3 worldUp = Vector3::Up());
  void LookAt(const Transform& target, Vector3 worldUp = Vector3::Up()) {
    LookAt(target.Position(), worldUp);
  }
  void Rotate(Vector3 eulerDeg, Space relativeTo = Space::Self);
  void Rotate(Vector3 axis, float angleDeg, Space relativeTo = Space::Self);
  void RotateAround(Vector3 point, Vector3 axis, float angleDeg);
  void Translate(Vector3 offset, Space relativeTo = Space::Self);

  // ---- conversions
  Vector3 TransformPoint(Vector3 localPoint) const;
  Vector3 InverseTransformPoint(Vector3 worldPoint) const;
  // Rotation only (no scale, no translation).
  Vector3 TransformDirection(Vector3 localDirection) const { return Rotation() * localDirection; }
  Vector3 InverseTransformDirection(Vector3 worldDirection) const {
    return Quaternion::Inverse(Rotation()) * worldDirection;
  }
  // Rotation and scale, no translation.
  Vector3 TransformVector(Vector3 localVector) const;
  Matrix4x4 LocalToWorld() const;
  Matrix4x4 WorldToLocal() const { return LocalToWorld().Inverse(); }

  // ---- hierarchy
  Transform* Parent() const { return parent_; }
  Transform& Root();
  // Null makes it a root. With worldPositionStays the world position, rotation
  // and (as far as it can) scale are kept; otherwise the local values are.
  // Parenting to itself or to one of its own descendants is refused with an
  // EngineError (it would make a cycle).
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  // Throws EngineError when index is out of range.
  Transform* Child(int index) const;
  const ChildList& Children() const { return children_; }
  // A descendant by a path of child names ("a/b"); nullptr when there is none.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;  // true for itself too
  int SiblingIndex() const;
  void SetAsLastSibling();
  void SetAsFirstSibling();

 private:
  friend class GameObject;
  friend struct WorldState;
  void DetachFromParent();
  // Self: turn about its own axes (after its rotation); World: about the world's.
  void Turn(Quaternion turn, Space relativeTo);
  // Every change of any transform takes the next tick of one clock, so the
  // newest stamp along a parent chain is a version of the world pose at its end.
  // Its own new stamp is the newest along its chain.
  void Touch() {
    stamp_ = ++clock_;
    chainVersion_ = stamp_;
    chainVersionAt_ = clock_;
    if (watchedInSubtree_ > 0 && !noted_) Note();
  }
  // After any of its own local values was set (the setter forgets the kept
  // world value it changes).
  void LocalValuesChanged() {
    identity_ = Identity::Unknown;
    Touch();
  }
  // Whether the local values are zero, no turn and one (either sign of zero).
  bool AtIdentity() const {
    return identity_ == Identity::Unknown ? WorkOutIdentity() : identity_ == Identity::Yes;
  }
  bool WorkOutIdentity() const;
  Vector3 WorkOutLossyScale() const;
  static bool SameBits(Vector3 a, Vector3 b);
  uint64_t ChainVersion() const;
  // Adds to its own watchers and to the watched count of its subtree and of
  // every ancestor's.
  void AddWatched(int own, int subtree);
  void Note();
  void Unnote();

  static inline uint64_t clock_ = 0;
  static inline uint64_t hierarchyClock_ = 0;
  // Grows whenever a local scale changes to other bits or a transform gets
  // another parent: while it stays the same, so does every LossyScale.
  static inline uint64_t scaleClock_ = 1;
  // The noted transforms, newest first.
  static inline Transform* notedHead_ = nullptr;

  GameObject* owner_;
  Transform* parent_ = nullptr;
  ChildList children_;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::One();
  uint64_t stamp_;  // the clock at its last own change
  // The chain's version as of a clock reading: siblings share the walk up, and
  // nothing is walked again until some transform changes.
  mutable uint64_t chainVersion_ = 0;
  mutable uint64_t chainVersionAt_ = 0;
  // The world rotation and position, each with the parent's PoseVersion it
  // was worked out at (0: to be worked out). Its own rotation does not move
  // its position, nor its own position its rotation, and its own scale moves
  // neither: each setter forgets only what it changes, and a new parent both.
  mutable Quaternion rotation_;
  mutable uint64_t rotationKey_ = 0;
  mutable Vector3 position_;
  mutable uint64_t positionKey_ = 0;
  // LossyScale as of a reading of scaleClock_ (0: none yet).
  mutable Vector3 lossyScale_;
  mutable uint64_t lossyScaleAt_ = 0;
  // AtIdentity as of the last change of the local values: the point
  // conversions pass most points through such a transform unchanged.
  enum class Identity : uint8_t { Unknown, Yes, No };
  mutable Identity identity_ = Identity::Yes;
  int watchers_ = 0;
  int watchedInSubtree_ = 0;
  bool noted_ = false;
  Transform* notedPrev_ = nullptr;
  Transform* notedNext_ = nullptr;
};

}  // namespace engine
