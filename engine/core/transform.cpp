/*
 * Keeps a tree of transforms, storing position, rotation and scale relative to the parent and
 * working out world values on demand. World setters convert back to local values, while Position
 * and Rotation cache their results against the parent's pose version. SetParent changes links,
 * caches, clocks, watcher counts and the owner's active and destruction state together, so its
 * order of steps matters. A separate linked list holds noted transforms until TakeTouched hands
 * them out one at a time.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "engine/core/game_object.h"

namespace engine {
namespace {

// A scale of zero has no inverse; giving 0 keeps infinities and NaNs from such a division out of
// local positions and scales.
float SafeDivide(float a, float b) {
  return std::fabs(b) < kEpsilon ? 0.0f : a / b;
}

Vector3 DivideScale(Vector3 a, Vector3 b) {
  return {SafeDivide(a.x, b.x), SafeDivide(a.y, b.y), SafeDivide(a.z, b.z)};
}

// Whether a transform at identity maps this coordinate to itself, bit for bit,
// through the full arithmetic: the products with its ones are exact, those
// with its zeros are zeros, and adding a zero leaves any finite value as it is
// except -0 (-0 + +0 is +0). An infinity or a NaN times zero is a NaN.
inline bool Kept(float value) {
  const uint32_t bits = std::bit_cast<uint32_t>(value);
  constexpr uint32_t kExponent = 0x7f800000u;  // all ones: infinite or NaN
  constexpr uint32_t kNegativeZero = 0x80000000u;
  return (bits & kExponent) != kExponent && bits != kNegativeZero;
}

// All three must pass, because the rotation mixes coordinates: a NaN in x would reach y and z
// through the products.
inline bool PassesIdentity(Vector3 point) {
  return Kept(point.x) && Kept(point.y) && Kept(point.z);
}

}  // namespace

bool Transform::WorkOutIdentity() const {
  const bool identity = localPosition_ == Vector3::Zero() && localRotation_ == Quaternion::Identity() &&
                        localScale_ == Vector3::One();
  identity_ = identity ? Identity::Yes : Identity::No;
  return identity;
}

// The cached value holds while the parent's version equals the key. A key of 0 forces fresh work,
// which relies on no pose version being 0.
Vector3 Transform::Position() const {
  if (!parent_) return localPosition_;
  const uint64_t key = parent_->PoseVersion();
  if (positionKey_ != key) {
    position_ = parent_->TransformPoint(localPosition_);
    positionKey_ = key;
  }
  return position_;
}

void Transform::SetPosition(Vector3 position) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
  // Changing a local value does not change the parent's version, so the key must be cleared by
  // hand or Position would return the old result.
  positionKey_ = 0;
  LocalValuesChanged();
}

Quaternion Transform::Rotation() const {
  if (!parent_) return localRotation_;
  const uint64_t key = parent_->PoseVersion();
  if (rotationKey_ != key) {
    rotation_ = parent_->Rotation() * localRotation_;
    rotationKey_ = key;
  }
  return rotation_;
}

void Transform::SetRotation(Quaternion rotation) {
  // Taking the parent's rotation off on the left leaves the local part. Normalizing keeps rounding
  // from building up over many turns.
  localRotation_ = (parent_ ? Quaternion::Inverse(parent_->Rotation()) * rotation : rotation).Normalized();
  rotationKey_ = 0;
  LocalValuesChanged();
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

// Needs a parent, as parent_ is not checked. Scales multiply by component and rotations between
// them are ignored: a parent of (2,1,1) over a local (3,1,1) gives (6,1,1).
Vector3 Transform::WorkOutLossyScale() const {
  lossyScale_ = Vector3::Scale(parent_->LossyScale(), localScale_);
  lossyScaleAt_ = scaleClock_;
  return lossyScale_;
}

// Unlike a float comparison, this tells -0 from +0 and finds a NaN equal to the same NaN.
bool Transform::SameBits(Vector3 a, Vector3 b) {
  const auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
  return bits(a.x) == bits(b.x) && bits(a.y) == bits(b.y) && bits(a.z) == bits(b.z);
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
  const Vector3 direction = target - Position();
  // A target at the transform's own position gives no direction, so the rotation stays. The
  // epsilon is squared to match the squared length.
  if (direction.SqrMagnitude() < kEpsilon * kEpsilon) return;
  SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::Turn(Quaternion turn, Space relativeTo) {
  // Multiplying on the right turns about the transform's own axes, on the left about the world's.
  if (relativeTo == Space::Self) {
    SetLocalRotation(localRotation_ * turn);
  } else {
    SetRotation(turn * Rotation());
  }
}

void Transform::Rotate(Vector3 eulerDeg, Space relativeTo) {
  Turn(Quaternion::Euler(eulerDeg), relativeTo);
}

void Transform::Rotate(Vector3 axis, float angleDeg, Space relativeTo) {
  Turn(Quaternion::AngleAxis(angleDeg, axis), relativeTo);
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angleDeg) {
  const Quaternion turn = Quaternion::AngleAxis(angleDeg, axis);
  // The offset from the point is turned and added back: (2,0,0) turned by 180 degrees around a
  // vertical axis through (1,0,0) lands on (0,0,0).
  SetPosition(point + turn * (Position() - point));
  SetRotation(turn * Rotation());
}

void Transform::Translate(Vector3 offset, Space relativeTo) {
  SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

// Points and vectors go up the chain one parent at a time; that composes the
// affine maps exactly, including non-uniform scales under rotated parents.
// The steps through identity transforms (the plain grouping objects) are
// skipped where they would give the same bits.
Vector3 Transform::TransformPoint(Vector3 localPoint) const {
  Vector3 point = localPoint;
  for (const Transform* at = this; at; at = at->parent_) {
    if (at->AtIdentity() && PassesIdentity(point)) continue;
    // Scale, then rotate, then move: with position (10,0,0), scale 2 and no rotation, (1,0,0)
    // becomes (12,0,0).
    point = at->localPosition_ + at->localRotation_ * Vector3::Scale(at->localScale_, point);
  }
  return point;
}

// Recursion brings the point down from the root, then this level undoes the steps in reverse
// order: 12 less 10, divided by 2, is 1 again. An axis with zero scale gives 0.
Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const {
  const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(worldPoint) : worldPoint;
  if (AtIdentity() && PassesIdentity(inParent)) return inParent;
  return DivideScale(Quaternion::Inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

// No position is added at any level, so a vector is scaled and turned but not moved.
Vector3 Transform::TransformVector(Vector3 localVector) const {
  const Vector3 inParent = localRotation_ * Vector3::Scale(localScale_, localVector);
  return parent_ ? parent_->TransformVector(inParent) : inParent;
}

Matrix4x4 Transform::LocalToWorld() const {
  const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  return parent_ ? parent_->LocalToWorld() * local : local;
}

Transform& Transform::Root() {
  Transform* root = this;
  while (root->parent_) root = root->parent_;
  return *root;
}

// The walk starts at this transform, so it counts as a child of itself. SetParent's cycle check
// builds on this walk.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* at = this; at; at = at->parent_) {
    if (at == &ancestor) return true;
  }
  return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // Only an object with children can be an ancestor of another.
  if (parent && (parent == this || (!children_.empty() && parent->IsChildOf(*this)))) {
    // A cycle would leave the loops that follow parent_ to the root without an end.
    throw EngineError(fmt::format("SetParent: \"{}\" cannot go under its own descendant \"{}\"",
                                  owner_->Name(), parent->owner_->Name()));
  }
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
  // World values must be read before detaching, while the local ones still refer to the old
  // parent.
  if (worldPositionStays) {
    position = Position();
    rotation = Rotation();
    scale = LossyScale();
  }
  // Also asked before detaching, since afterwards the old root can no longer be reached from here.
  const bool kept = !parent && owner_->IsKeptAcrossLoads();
  DetachFromParent();
  parent_ = parent;
  // The new parent may have the very version the old one had, so the keys cannot be trusted to
  // differ.
  positionKey_ = rotationKey_ = 0;
  ++hierarchyClock_;
  ++scaleClock_;
  if (parent) {
    parent->children_.push_back(this);
    // The whole subtree's count moves to the new chain; DetachFromParent took it off the old one.
    if (watchedInSubtree_ != 0) parent->AddWatched(0, watchedInSubtree_);
  } else if (kept) {
    // A kept object that leaves its kept root stays kept.
    owner_->kept_ = true;
  }
  if (worldPositionStays) {
    SetPosition(position);
    SetRotation(rotation);
    // A world scale of 6 under a parent of scale 2 becomes a local 3.
    localScale_ = parent ? DivideScale(scale, parent->LossyScale()) : scale;
    ++scaleClock_;
    LocalValuesChanged();
  }
  Touch();
  if (parent && parent->owner_->IsDestroying()) {
    owner_->MarkDestroying();
  } else if (owner_->IsDestroying()) {
    // Taken out of a tree that is being destroyed: it still goes, on its own,
    // rather than linger half-destroyed.
    owner_->QueueDestruction();
  }
  // Last, so that links, pose and destruction state are settled before the active state is worked
  // out.
  owner_->RefreshActiveInHierarchy();
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  ++hierarchyClock_;
  auto& siblings = parent_->children_;
  // Relies on a transform being listed in its parent's children exactly while parent_ is set;
  // erasing keeps the other siblings in order.
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  // Must run before parent_ is cleared, as the count comes off the old parent and its ancestors.
  if (watchedInSubtree_ != 0) parent_->AddWatched(0, -watchedInSubtree_);
  parent_ = nullptr;
  positionKey_ = rotationKey_ = 0;
  ++scaleClock_;
  Touch();
}

// AddWatched(1, 1) raises watchers_ here, and watchedInSubtree_ here and on each ancestor up to
// the root.
void Transform::AddWatched(int own, int subtree) {
  watchers_ += own;
  for (Transform* at = this; at; at = at->parent_) at->watchedInSubtree_ += subtree;
}

// Puts this transform at the head of the list. It must not be on the list already, since relinking
// would cut off its neighbours.
void Transform::Note() {
  noted_ = true;
  notedPrev_ = nullptr;
  notedNext_ = notedHead_;
  if (notedHead_) notedHead_->notedPrev_ = this;
  notedHead_ = this;
}

void Transform::Unnote() {
  if (!noted_) return;
  noted_ = false;
  // Without a predecessor this is the head, so the head itself moves on.
  if (notedPrev_) {
    notedPrev_->notedNext_ = notedNext_;
  } else {
    notedHead_ = notedNext_;
  }
  if (notedNext_) notedNext_->notedPrev_ = notedPrev_;
  notedPrev_ = nullptr;
  notedNext_ = nullptr;
}

// Gives the most recently noted transform, or null when the list is empty. Unnote takes it off, so
// it can be noted again.
Transform* Transform::TakeTouched() {
  Transform* taken = notedHead_;
  if (taken) taken->Unnote();
  return taken;
}

// Needs a parent. The larger value wins: a stamp_ of 5 under a parent at version 9 gives 9. The
// result is reused until clock_ moves.
uint64_t Transform::ChainVersion() const {
  if (chainVersionAt_ != clock_) {
    chainVersion_ = std::max(stamp_, parent_->PoseVersion());
    chainVersionAt_ = clock_;
  }
  return chainVersion_;
}

Transform* Transform::Child(int index) const {
  if (index < 0 || index >= ChildCount()) {
    throw EngineError(
        fmt::format("Child({}) of \"{}\": it has {} children", index, owner_->Name(), ChildCount()));
  }
  return children_[static_cast<size_t>(index)];
}

// Goes down one name at a time and takes the first child that matches, without backtracking: for
// "A/B" with two children named A, only the first is searched for B. An empty path gives null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    const auto found = std::find_if(at->children_.begin(), at->children_.end(),
                                    [name](const Transform* child) { return child->owner_->Name() == name; });
    if (found == at->children_.end()) return nullptr;
    at = *found;
  }
  return at == this ? nullptr : const_cast<Transform*>(at);
}

int Transform::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetAsLastSibling() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  // Moves this one past the later siblings and keeps their order: B in [A,B,C] gives [A,C,B].
  std::rotate(std::find(siblings.begin(), siblings.end(), this),
              std::find(siblings.begin(), siblings.end(), this) + 1, siblings.end());
}

void Transform::SetAsFirstSibling() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  const auto at = std::find(siblings.begin(), siblings.end(), this);
  // Only the range up to this transform turns: C in [A,B,C,D] gives [C,A,B,D].
  std::rotate(siblings.begin(), at, at + 1);
}

}  // namespace engine
