#include "engine/physics/physics_world.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <exception>
#include <functional>
#include <unordered_map>
#include <utility>

#include <btBulletDynamicsCommon.h>
#include <fmt/format.h>

#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_state.h"
#include "engine/physics/pair_grid_broadphase.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

// Bullet objects all share one filter group; PairFilter decides who meets whom.
constexpr int kGroup = 1;
constexpr int kMask = -1;

void SetFlag(btCollisionObject& object, int flag, bool on) {
  const int flags = object.getCollisionFlags();
  object.setCollisionFlags(on ? (flags | flag) : (flags & ~flag));
}

// Which pairs Bullet keeps: contacts are only ever needed for triggers and
// for the response of dynamic bodies, and only between layers that collide.
// Bullet asks when two bounds start to overlap and keeps the answer, so a
// collider whose layer or layer pairs change is entered again (SyncTransforms).
// The broadphase sorts proxies by the layer they entered with, and looks for
// pairs only between layers that collide.
static_assert(PairGridBroadphase::ProxyKinds::kCount == Layers::kCount);
struct PairFilter : btOverlapFilterCallback, PairGridBroadphase::ProxyKinds {
  int KindOf(const btBroadphaseProxy& proxy) const override {
    const ColliderState* state = StateOf(static_cast<const btCollisionObject*>(proxy.m_clientObject));
    return state ? state->layer : 0;
  }
  uint32_t PairedKinds(int layer) const override {
    if (rowsVersion != Layers::CollisionVersion()) {
      for (int a = 0; a < Layers::kCount; ++a) {
        uint32_t row = 0;
        for (int b = 0; b < Layers::kCount; ++b) row |= Layers::Collides(a, b) ? 1u << b : 0u;
        rows[static_cast<size_t>(a)] = row;
      }
      rowsVersion = Layers::CollisionVersion();
    }
    return rows[static_cast<size_t>(layer)];
  }
  // The collision matrix by rows, as of rowsVersion.
  mutable std::array<uint32_t, Layers::kCount> rows{};
  mutable uint64_t rowsVersion = ~uint64_t{0};

  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
    ColliderState* a = StateOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    ColliderState* b = StateOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    if (!a || !b) return false;
    if (a->motion == Motion::Static && b->motion == Motion::Static) return false;
    if (!Layers::Collides(a->layer, b->layer)) return false;
    const Rigidbody* bodyA = a->collider.AttachedRigidbody();
    if (bodyA && bodyA == b->collider.AttachedRigidbody()) return false;
    if (!a->collider.IsTrigger() && !b->collider.IsTrigger() && a->motion != Motion::Dynamic &&
        b->motion != Motion::Dynamic) {
      return false;
    }
    // A kept pair gets the narrow phase, which looks inside both shapes.
    a->shape.PrepareWalk();
    b->shape.PrepareWalk();
    return true;
  }
};

bool Queryable(const ColliderState* state, int layerMask, bool hitTriggers) {
  if (!state) return false;
  const Collider& collider = state->collider;
  if (!hitTriggers && collider.IsTrigger()) return false;
  const GameObject* object = collider.GetGameObject();
  if (!LayerMask::Contains(layerMask, object->Layer())) return false;
  return !collider.IsDestroying() && !object->IsDestroying();
}

bool StartsInside(const ColliderState& state, const btVector3& origin) {
  if (!state.inBullet) return false;
  return state.shape.Contains(state.inBullet->getWorldTransform().invXform(origin));
}

// Checks a ray's arguments; returns its unit direction.
Vector3 CheckRay(Vector3 origin, Vector3 direction, float maxDistance) {
  if (!IsFinite(origin)) throw EngineError("ray origin is not a finite position");
  if (!IsFinite(direction) || direction.SqrMagnitude() < kEpsilon * kEpsilon) {
    throw EngineError("ray direction must be a finite, non-zero vector");
  }
  if (std::isnan(maxDistance) || maxDistance < 0) {
    throw EngineError(fmt::format("ray length must be zero or more, got {}", maxDistance));
  }
  return direction.Normalized();
}

// One ray hit in world space, as Bullet reports it.
struct RayHit {
  const btCollisionObject* object = nullptr;
  btScalar fraction = 1;
  btVector3 normal{0, 0, 0};
};

RayHit ToRayHit(const btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
  RayHit hit;
  hit.object = result.m_collisionObject;
  hit.fraction = result.m_hitFraction;
  hit.normal = normalInWorldSpace ? result.m_hitNormalLocal
                                  : hit.object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
  return hit;
}

// A ray that meets only queryable colliders it does not start inside.
struct FilteredRay : btCollisionWorld::RayResultCallback {
  FilteredRay(const btVector3& from, int mask, bool triggers)
      : origin(from), layerMask(mask), hitTriggers(triggers) {}

  // Bullet tests the ray against the shapes of the colliders passed here.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    ColliderState* state = StateOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!Queryable(state, layerMask, hitTriggers) || StartsInside(*state, origin)) return false;
    state->shape.PrepareWalk();
    return true;
  }

  btVector3 origin;
  int layerMask;
  bool hitTriggers;
};

struct ClosestRay : FilteredRay {
  using FilteredRay::FilteredRay;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    best = ToRayHit(result, normalInWorldSpace);
    m_collisionObject = best.object;
    m_closestHitFraction = best.fraction;
    return best.fraction;
  }
  RayHit best;
};

struct AllRays : FilteredRay {
  using FilteredRay::FilteredRay;
  // Keeps the nearest hit per object (a mesh reports one per triangle crossed).
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    const RayHit hit = ToRayHit(result, normalInWorldSpace);
    m_collisionObject = hit.object;
    auto same =
        std::find_if(hits.begin(), hits.end(), [&](const RayHit& h) { return h.object == hit.object; });
    if (same == hits.end()) {
      hits.push_back(hit);
    } else if (hit.fraction < same->fraction) {
      *same = hit;
    }
    return m_closestHitFraction;
  }
  std::vector<RayHit> hits;
};

// Whether Bullet finds the two objects touching.
struct TouchTest : btCollisionWorld::ContactResultCallback {
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    // Points closer than the contact threshold are reported too; only real
    // contact counts.
    if (point.getDistance() <= 0) touching = true;
    return 0;
  }
  bool touching = false;
};

// The colliders whose bounds meet the sphere's, then exactly those whose shape
// meets the sphere: boxes, spheres and the triangles of meshes by their
// nearest point (a blast on the road reaches a hundred road triangles, and one
// touched is enough), hulls by Bullet's narrow phase.
struct SphereOverlap : btBroadphaseAabbCallback {
  SphereOverlap(btCollisionWorld& world, btCollisionObject& probe, int mask, bool triggers)
      : world(world), probe(probe), layerMask(mask), hitTriggers(triggers) {}

  bool process(const btBroadphaseProxy* proxy) override {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    ColliderState* state = StateOf(object);
    if (!Queryable(state, layerMask, hitTriggers) || !Meets(*state, *object)) return true;
    found.push_back(state);
    return true;
  }

  bool Meets(ColliderState& state, btCollisionObject& object) {
    BulletShape& shape = state.shape;
    if (shape.kind != BulletShape::Kind::ConvexHull) {
      const btVector3& centre = probe.getWorldTransform().getOrigin();
      const btScalar radius = static_cast<const btSphereShape*>(probe.getCollisionShape())->getRadius();
      return shape.TouchesSphere(object.getWorldTransform().invXform(centre), radius);
    }
    TouchTest test;
    world.contactPairTest(&probe, &object, test);
    return test.touching;
  }

  btCollisionWorld& world;
  btCollisionObject& probe;
  int layerMask;
  bool hitTriggers;
  std::vector<ColliderState*> found;
};

// Two colliders touching at the end of a step, lower serial first.
struct TouchingPair {
  uint64_t first = 0;
  uint64_t second = 0;
  Ref<Collider> a;
  Ref<Collider> b;

  friend bool operator<(const TouchingPair& x, const TouchingPair& y) {
    return x.first != y.first ? x.first < y.first : x.second < y.second;
  }
  friend bool operator==(const TouchingPair& x, const TouchingPair& y) {
    return x.first == y.first && x.second == y.second;
  }
};

bool Touching(const btPersistentManifold& manifold) {
  for (int i = 0; i < manifold.getNumContacts(); ++i) {
    if (manifold.getContactPoint(i).getDistance() <= 0) return true;
  }
  return false;
}

void SendContact(Collider& self, Collider& other, bool enter) {
  std::vector<Component*> targets;
  for (const auto& component : self.GetGameObject()->Components()) {
    if (component->IsActiveAndEnabled() && !component->IsDestroying()) targets.push_back(component.get());
  }
  for (Component* target : targets) {
    if (!target->IsActiveAndEnabled() || target->IsDestroying()) continue;
    try {
      if (enter) {
        target->OnTriggerEnter(other);
      } else {
        target->OnTriggerExit(other);
      }
    } catch (const std::exception& error) {
      Log("{} on \"{}\" (touching \"{}\") failed: {}", enter ? "OnTriggerEnter" : "OnTriggerExit",
          self.GetGameObject()->Name(), other.GetGameObject()->Name(), error.what());
    }
  }
}

// Bullet's pools of contact manifolds and pair algorithms, sized for a race:
// a few dozen colliders of which a handful move, so a few dozen pairs at most.
// Bullet's own default (4096 of each) is made for big simulations, and laying
// out that many takes longer than a short race. Past a pool's end Bullet takes
// memory from the heap, so a bigger scene still works.
constexpr int kManifoldPoolSize = 128;
constexpr int kAlgorithmPoolSize = 128;

btDefaultCollisionConstructionInfo PoolsForARace() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = kManifoldPoolSize;
  info.m_defaultMaxCollisionAlgorithmPoolSize = kAlgorithmPoolSize;
  return info;
}

// Bullet's world, boxing again only what may have moved: a body Bullet moves
// itself every step, as Bullet does, and any other object only once its
// transform or shape was set since it was last boxed (the object's update
// revision counts those). A collider the game leaves where it is costs the
// step nothing, and a static one is not even looked at: it sleeps from the
// moment it enters (nothing in Bullet wakes a static object), and the physics
// world boxes it by hand when it moves. The others are kept in Bullet's own
// order, so they are boxed in the order Bullet would box them.
class MovedOnlyBoxingWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  // Bullet works out every kinematic body's velocities at the start of a
  // step; the physics world only records the step (deferKinematicStates) and
  // works them out for the bodies the solver meets (settleForSolver) and for
  // those the game asks about.
  std::function<void(btScalar)> deferKinematicStates;
  std::function<void()> settleForSolver;

  void saveKinematicState(btScalar timeStep) override { deferKinematicStates(timeStep); }
  void solveConstraints(btContactSolverInfo& solverInfo) override {
    settleForSolver();
    btDiscreteDynamicsWorld::solveConstraints(solverInfo);
  }

  void addCollisionObject(btCollisionObject* object, int group, int mask) override {
    btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
    membersChanged_ = true;
  }
  void removeCollisionObject(btCollisionObject* object) override {
    btDiscreteDynamicsWorld::removeCollisionObject(object);
    membersChanged_ = true;
  }
  void addRigidBody(btRigidBody* body) override {
    btDiscreteDynamicsWorld::addRigidBody(body);
    membersChanged_ = true;
  }
  void addRigidBody(btRigidBody* body, int group, int mask) override {
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    membersChanged_ = true;
  }
  void removeRigidBody(btRigidBody* body) override {
    btDiscreteDynamicsWorld::removeRigidBody(body);
    membersChanged_ = true;
  }

  void updateAabbs() override {
    if (membersChanged_) {
      movable_.clear();
      for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* object = m_collisionObjects[i];
        if (btRigidBody::upcast(object) || !object->isStaticObject()) movable_.push_back(object);
      }
      membersChanged_ = false;
    }
    const bool all = m_forceUpdateAllAabbs;
    const auto box = [this, all](btCollisionObject* object) {
      if (!all && !object->isActive()) return;
      const btRigidBody* body = btRigidBody::upcast(object);
      const bool movedByBullet = body && !body->isStaticOrKinematicObject();
      const int revision = object->getUpdateRevisionInternal();
      if (!movedByBullet && object->getUserIndex3() == revision) return;
      object->setUserIndex3(revision);
      updateSingleAabb(object);
    };
    if (all) {
      for (int i = 0; i < m_collisionObjects.size(); ++i) box(m_collisionObjects[i]);
    } else {
      for (btCollisionObject* object : movable_) box(object);
    }
  }

 private:
  // The objects that are not static or are bodies, in Bullet's order, as of
  // the last time an object entered or left.
  std::vector<btCollisionObject*> movable_;
  bool membersChanged_ = true;
};

}  // namespace

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration configuration{PoolsForARace()};
  btCollisionDispatcher dispatcher{&configuration};
  PairGridBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  PairFilter filter;  // before the world, which keeps a pointer to it
  MovedOnlyBoxingWorld world{&dispatcher, &broadphase, &solver, &configuration};

  // One record per registered collider, in the order they entered the world.
  // The pose cache lives here rather than in the collider so that the sync
  // before every step and query walks one array instead of chasing pointers.
  struct Entry {
    Collider* collider;
    const Transform* transform;
    const Transform* parent = nullptr;  // when it entered Bullet: a new parent may bring a new body
    Pose pose;                          // at the last sync
    // The transform's PoseVersion at the last sync: while it holds, the pose
    // is not even read.
    uint64_t version = 0;
    int layer = 0;  // the object's layer when it entered Bullet
  };
  std::vector<Entry> colliders;
  // The registered colliders by their entry's layer, in no particular order,
  // for the rays that look for a few layers.
  std::array<std::vector<Collider*>, Layers::kCount> byLayer;
  // The registered colliders by the transform they sit on.
  std::unordered_multimap<const Transform*, const Collider*> byTransform;
  // The slots the sync looks at (kept to reuse its memory).
  std::vector<size_t> moved;
  bool shapesChanged = false;
  // The collision matrix the pairs in Bullet were filtered by.
  uint64_t collisionVersion = Layers::CollisionVersion();
  // The transform and layer clocks at the last sync: while both hold (and no
  // shape changed), Bullet already has everything as it is.
  bool synced = false;
  uint64_t syncedTransforms = 0;
  uint64_t syncedLayers = 0;
  std::vector<Rigidbody*> bodies;
  std::vector<TouchingPair> touching;  // sorted
  uint64_t nextSerial = 1;

  btSphereShape probeShape{1};
  btCollisionObject probe;

  Impl() {
    world.getPairCache()->setOverlapFilterCallback(&filter);
    broadphase.SetProxyKinds(&filter);
    // Static colliders are re-boxed by hand when they move; Bullet only
    // re-boxes the active ones.
    world.setForceUpdateAllAabbs(false);
    probe.setCollisionShape(&probeShape);
  }
};

PhysicsWorld& PhysicsWorld::Instance() {
  static PhysicsWorld instance;
  return instance;
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
  impl_->world.setGravity(ToBullet(gravity_));
  // As Bullet's step chooses them: kinematic bodies in the world that are not asleep.
  impl_->world.deferKinematicStates = [this](btScalar seconds) {
    for (Rigidbody* body : impl_->bodies) {
      const btRigidBody& rigid = *body->body_;
      if (rigid.getBroadphaseHandle() && rigid.isKinematicObject() &&
          rigid.getActivationState() != ISLAND_SLEEPING) {
        body->DeferKinematicState(seconds);
      }
    }
  };
  // The solver reads the velocities of the kinematic bodies in contacts.
  impl_->world.settleForSolver = [this] {
    const int manifolds = impl_->dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
      const btPersistentManifold& manifold = *impl_->dispatcher.getManifoldByIndexInternal(i);
      for (const btCollisionObject* object : {manifold.getBody0(), manifold.getBody1()}) {
        const ColliderState* state = StateOf(object);
        const Rigidbody* body = state ? state->collider.AttachedRigidbody() : nullptr;
        if (body && body->body_.get() == object) body->SettleKinematicState();
      }
    }
  };
  World::Instance().AddSystem(this);
}

PhysicsWorld::~PhysicsWorld() {
  // Whatever is still registered outlives us (process exit): detach it so its
  // own teardown does not call back into a dead world.
  for (Impl::Entry& entry : impl_->colliders) {
    Collider* collider = entry.collider;
    ColliderState& state = *collider->state_;
    if (state.inBullet && state.inBullet->getBroadphaseHandle())
      impl_->world.removeCollisionObject(state.inBullet);
    state.inBullet = nullptr;
    collider->GetTransform().Unwatch();
    collider->world_ = nullptr;
    collider->owner_ = nullptr;
  }
  for (Rigidbody* body : impl_->bodies) {
    if (body->body_->getBroadphaseHandle()) impl_->world.removeRigidBody(body->body_.get());
    body->world_ = nullptr;
    body->shapeCollider_ = nullptr;
  }
  World::Instance().RemoveSystem(this);
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
  if (!IsFinite(gravity)) throw EngineError("gravity must be a finite vector");
  gravity_ = gravity;
  impl_->world.setGravity(ToBullet(gravity));
  for (Rigidbody* body : impl_->bodies) body->ApplySettings();
}

int PhysicsWorld::ColliderCount() const {
  return static_cast<int>(impl_->colliders.size());
}

int PhysicsWorld::TouchingPairCount() const {
  return static_cast<int>(impl_->touching.size());
}

void PhysicsWorld::OnWorldReset() {
  // Reset destroyed every object, so colliders and bodies have left already.
  impl_->touching.clear();
  SetGravity({0.0f, -9.81f, 0.0f});
}

// ---- registration

void PhysicsWorld::AddCollider(Collider& collider) {
  if (collider.world_) return;
  collider.world_ = this;
  collider.state_->serial = impl_->nextSerial++;
  collider.state_->slot = impl_->colliders.size();
  impl_->colliders.push_back({&collider, &collider.GetTransform(), nullptr, {}, 0, 0});
  impl_->byLayer[0].push_back(&collider);
  collider.GetTransform().Watch();
  impl_->byTransform.emplace(&collider.GetTransform(), &collider);
  Rebind(*collider.GetGameObject());
}

void PhysicsWorld::RemoveCollider(Collider& collider, bool rebind) {
  if (collider.world_ != this) return;
  Impl& impl = *impl_;
  ColliderState& state = *collider.state_;
  if (state.inBullet && state.inBullet->getBroadphaseHandle())
    impl.world.removeCollisionObject(state.inBullet);
  state.inBullet = nullptr;
  collider.GetTransform().Unwatch();
  const auto [first, last] = impl.byTransform.equal_range(&collider.GetTransform());
  for (auto at = first; at != last; ++at) {
    if (at->second == &collider) {
      impl.byTransform.erase(at);
      break;
    }
  }
  std::erase(impl.byLayer[static_cast<size_t>(impl.colliders[state.slot].layer)], &collider);
  impl.colliders.erase(impl.colliders.begin() + static_cast<std::ptrdiff_t>(state.slot));
  for (size_t i = state.slot; i < impl.colliders.size(); ++i) impl.colliders[i].collider->state_->slot = i;
  std::erase_if(impl.touching, [&](const TouchingPair& pair) {
    return pair.first == state.serial || pair.second == state.serial;
  });
  collider.world_ = nullptr;
  collider.owner_ = nullptr;
  for (Rigidbody* body : impl.bodies) {
    if (body->shapeCollider_ == &collider) body->shapeCollider_ = nullptr;
  }
  // A body that it gave its shape to needs another one.
  if (rebind) Rebind(*collider.GetGameObject());
}

void PhysicsWorld::AddBody(Rigidbody& body) {
  if (body.world_) return;
  body.world_ = this;
  impl_->bodies.push_back(&body);
  Rebind(*body.GetGameObject());
}

void PhysicsWorld::RemoveBody(Rigidbody& body, bool rebind) {
  if (body.world_ != this) return;
  body.SettleKinematicState();
  Impl& impl = *impl_;
  if (body.body_->getBroadphaseHandle()) impl.world.removeRigidBody(body.body_.get());
  for (const Impl::Entry& entry : impl.colliders) {
    Collider* collider = entry.collider;
    if (collider->owner_ != &body) continue;
    collider->owner_ = nullptr;
    if (collider->state_->inBullet == body.body_.get()) collider->state_->inBullet = nullptr;
  }
  body.shapeCollider_ = nullptr;
  body.synced_ = false;
  std::erase(impl.bodies, &body);
  body.world_ = nullptr;
  // Its colliders go back to following their transforms.
  if (rebind) Rebind(*body.GetGameObject());
}

namespace {

// The registered body on this object, if any (a second Rigidbody on one object
// is inert).
Rigidbody* BodyOn(const GameObject& object, const std::vector<Rigidbody*>& bodies) {
  for (Rigidbody* body : bodies) {
    if (body->GetGameObject() == &object) return body;
  }
  return nullptr;
}

}  // namespace

void PhysicsWorld::Rebind(GameObject& object) {
  Impl& impl = *impl_;
  const Transform& root = object.GetTransform();

  // The colliders on the object and below it, in the order they entered.
  std::vector<size_t> slots;
  CollectWatched(root, slots);
  std::sort(slots.begin(), slots.end());
  std::vector<Collider*> affected;
  affected.reserve(slots.size());
  for (const size_t slot : slots) affected.push_back(impl.colliders[slot].collider);
  for (Collider* collider : affected) {
    ColliderState& state = *collider->state_;
    if (state.inBullet && state.inBullet->getBroadphaseHandle())
      impl.world.removeCollisionObject(state.inBullet);
    state.inBullet = nullptr;
  }
  Rigidbody* body = BodyOn(object, impl.bodies);
  if (body && body->body_->getBroadphaseHandle()) impl.world.removeRigidBody(body->body_.get());

  if (body) {
    body->shapeCollider_ = nullptr;
    for (Collider* collider : affected) {
      if (collider->GetGameObject() == &object) {
        body->shapeCollider_ = collider;
        break;
      }
    }
  }
  for (Collider* collider : affected) {
    collider->owner_ = nullptr;
    for (const Transform* at = &collider->GetTransform(); at && !collider->owner_; at = at->Parent()) {
      collider->owner_ = BodyOn(at->GetGameObject(), impl.bodies);
    }
  }
  for (Collider* collider : affected) Reinsert(*collider);
  if (body && !body->shapeCollider_) ReinsertBody(*body);
}

// ---- entering Bullet

void PhysicsWorld::Reinsert(Collider& collider) {
  Impl& impl = *impl_;
  ColliderState& state = *collider.state_;
  if (state.inBullet && state.inBullet->getBroadphaseHandle())
    impl.world.removeCollisionObject(state.inBullet);
  state.inBullet = nullptr;

  const Pose pose = ReadPose(collider.GetTransform());
  Impl::Entry& entry = impl.colliders[state.slot];
  entry.pose = pose;
  entry.version = entry.transform->PoseVersion();
  entry.parent = entry.transform->Parent();
  if (const int layer = collider.GetGameObject()->Layer(); layer != entry.layer) {
    std::erase(impl.byLayer[static_cast<size_t>(entry.layer)], &collider);
    impl.byLayer[static_cast<size_t>(layer)].push_back(&collider);
    entry.layer = layer;
  }
  state.layer = entry.layer;
  if (!IsFinite(pose)) {
    WarnNotFinite(collider);  // it stays out until its transform is sound again
    return;
  }
  if (state.shapeDirty || !(pose.scale == state.builtScale)) {
    state.shape = collider.BuildShape(pose.scale);
    state.builtScale = pose.scale;
    state.shapeDirty = false;
  }
  const btTransform placement = Placement(pose, collider.LocalCenter());

  Rigidbody* body = collider.owner_;
  if (body && body->shapeCollider_ == &collider) {
    body->SettleKinematicState();
    btRigidBody& rigid = *body->body_;
    rigid.setCollisionShape(state.shape.shape ? state.shape.shape.get() : EmptyBulletShape());
    rigid.setUserPointer(&state);
    rigid.setWorldTransform(placement);
    rigid.setInterpolationWorldTransform(placement);
    SetFlag(rigid, btCollisionObject::CF_NO_CONTACT_RESPONSE, collider.IsTrigger());
    state.motion = body->EffectiveKinematic() ? Motion::Kinematic : Motion::Dynamic;
    body->ApplySettings();
    impl.world.addRigidBody(&rigid, kGroup, kMask);
    body->ApplySettings();  // adding a body resets its gravity to the world's
    state.inBullet = &rigid;
    return;
  }
  if (!state.shape.shape) return;  // an empty mesh: nothing can meet it
  btCollisionObject& own = state.object;
  own.setCollisionShape(state.shape.shape.get());
  own.setWorldTransform(placement);
  own.setInterpolationWorldTransform(placement);
  state.motion = body ? Motion::Kinematic : Motion::Static;
  SetFlag(own, btCollisionObject::CF_STATIC_OBJECT, !body);
  SetFlag(own, btCollisionObject::CF_KINEMATIC_OBJECT, body != nullptr);
  SetFlag(own, btCollisionObject::CF_NO_CONTACT_RESPONSE, collider.IsTrigger());
  own.forceActivationState(body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  impl.world.addCollisionObject(&own, kGroup, kMask);
  state.inBullet = &own;
}

void PhysicsWorld::ReinsertBody(Rigidbody& body) {
  body.SettleKinematicState();
  btRigidBody& rigid = *body.body_;
  if (rigid.getBroadphaseHandle()) impl_->world.removeRigidBody(&rigid);
  const Pose pose = ReadPose(body.GetTransform());
  body.syncedPosition_ = pose.position;
  body.syncedRotation_ = pose.rotation;
  body.syncedVersion_ = body.GetTransform().PoseVersion();
  body.synced_ = true;
  if (!IsFinite(pose)) return;  // the sync adds it once its transform is sound
  const btTransform placement = Placement(pose, Vector3::Zero());
  rigid.setCollisionShape(EmptyBulletShape());
  rigid.setUserPointer(nullptr);
  rigid.setWorldTransform(placement);
  rigid.setInterpolationWorldTransform(placement);
  body.ApplySettings();
  impl_->world.addRigidBody(&rigid, kGroup, kMask);
  body.ApplySettings();
}

// ---- syncing

void PhysicsWorld::WarnNotFinite(Collider& collider) {
  ColliderState& state = *collider.state_;
  if (state.warnedNotFinite) return;
  state.warnedNotFinite = true;
  Log("collider of \"{}\": its transform is not finite; physics leaves it where it last was",
      collider.GetGameObject()->Name());
}

void PhysicsWorld::CollectWatched(const Transform& touched, std::vector<size_t>& slots) const {
  if (touched.Watchers() > 0) {
    const auto [first, last] = impl_->byTransform.equal_range(&touched);
    for (auto at = first; at != last; ++at) slots.push_back(at->second->state_->slot);
  }
  for (const Transform* child : touched.Children()) {
    if (child->WatchedInSubtree() > 0) CollectWatched(*child, slots);
  }
}

void PhysicsWorld::NoteShapeChanged() {
  impl_->shapesChanged = true;
}

void PhysicsWorld::SyncTransforms() {
  Impl& impl = *impl_;
  // Queries often come in runs with nothing changed in between: then Bullet
  // is up to date already.
  const bool layersChanged = !impl.synced || GameObject::LayerChanges() != impl.syncedLayers;
  const bool refilterAll = impl.collisionVersion != Layers::CollisionVersion();
  if (impl.synced && !impl.shapesChanged && !layersChanged && !refilterAll &&
      Transform::ChangeClock() == impl.syncedTransforms) {
    return;
  }
  const bool checkShapes = impl.shapesChanged;
  impl.shapesChanged = false;
  // Bullet filtered its pairs once, when bounds began to overlap: a changed
  // matrix or layer takes the collider out and in again to filter them anew.
  impl.collisionVersion = Layers::CollisionVersion();
  // The colliders to look at, in the order they entered the world: all of
  // them when shapes or layers changed, else those whose transforms were
  // noted as changed (their own or an ancestor's).
  std::vector<size_t>& slots = impl.moved;
  slots.clear();
  const bool everyCollider = checkShapes || layersChanged || refilterAll;
  while (Transform* touched = Transform::TakeTouched()) {
    if (!everyCollider) CollectWatched(*touched, slots);
  }
  if (everyCollider) {
    slots.resize(impl.colliders.size());
    for (size_t i = 0; i < slots.size(); ++i) slots[i] = i;
  } else {
    std::sort(slots.begin(), slots.end());
    slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
  }
  for (const size_t slot : slots) {
    Impl::Entry& entry = impl.colliders[slot];
    const Transform& transform = *entry.transform;
    const uint64_t version = transform.PoseVersion();
    const bool reshape = checkShapes && entry.collider->state_->shapeDirty;
    const bool refilter =
        refilterAll || (layersChanged && entry.collider->GetGameObject()->Layer() != entry.layer);
    if (version == entry.version && !reshape && !refilter) continue;
    if (transform.Parent() != entry.parent) {
      Rebind(*entry.collider->GetGameObject());  // moved under (or out from) another body
      continue;
    }
    if (refilter) {
      Reinsert(*entry.collider);
      continue;
    }
    entry.version = version;
    const Pose pose = ReadPose(transform);
    if (pose.position == entry.pose.position && pose.rotation == entry.pose.rotation &&
        pose.scale == entry.pose.scale && !reshape) {
      continue;
    }
    ColliderState& state = *entry.collider->state_;
    if (!IsFinite(pose)) {
      WarnNotFinite(*entry.collider);  // Bullet keeps its last sound place
      continue;
    }
    const bool leftOut = !state.inBullet && (state.shape.shape || state.shapeDirty);
    if (state.shapeDirty || !(pose.scale == state.builtScale) || leftOut) {
      Reinsert(*entry.collider);  // a new shape: Bullet must drop what it cached for the old one
      continue;
    }
    entry.pose = pose;
    btCollisionObject* object = state.inBullet;
    if (!object) continue;
    const btTransform placement = Placement(pose, entry.collider->LocalCenter());
    object->setWorldTransform(placement);
    if (state.motion == Motion::Dynamic) {
      // Teleported by game code: the body jumps there, keeping its velocity.
      object->setInterpolationWorldTransform(placement);
      object->activate(true);
    } else if (state.motion == Motion::Static) {
      impl.world.updateSingleAabb(object);
    }
  }
  for (Rigidbody* body : impl.bodies) {
    if (body->shapeCollider_) continue;
    const bool inBullet = body->body_->getBroadphaseHandle() != nullptr;
    const uint64_t version = body->GetTransform().PoseVersion();
    if (inBullet && body->synced_ && version == body->syncedVersion_) continue;
    const Pose pose = ReadPose(body->GetTransform());
    if (!IsFinite(pose)) continue;
    if (!inBullet) {
      if (BodyOn(*body->GetGameObject(), impl.bodies) == body) ReinsertBody(*body);
      continue;
    }
    body->syncedVersion_ = version;
    if (body->synced_ && pose.position == body->syncedPosition_ && pose.rotation == body->syncedRotation_) {
      continue;
    }
    body->syncedPosition_ = pose.position;
    body->syncedRotation_ = pose.rotation;
    body->synced_ = true;
    const btTransform placement = Placement(pose, Vector3::Zero());
    body->body_->setWorldTransform(placement);
    if (!body->EffectiveKinematic()) {
      body->body_->setInterpolationWorldTransform(placement);
      body->body_->activate(true);
    }
  }
  impl.synced = true;
  impl.syncedTransforms = Transform::ChangeClock();
  impl.syncedLayers = GameObject::LayerChanges();
}

// ---- stepping

// What a Bullet step does in a world where no body is dynamic (all of them
// kinematic, moved by game code): kinematic bodies take their velocities from
// how far they were moved, contacts are found, forces are cleared. Bullet's
// motion prediction, islands, solver and integration would have nothing to do.
void PhysicsWorld::StepWithoutDynamicBodies(float seconds) {
  Impl& impl = *impl_;
  for (Rigidbody* body : impl.bodies) {
    if (body->body_->getBroadphaseHandle()) body->DeferKinematicState(seconds);
  }
  btDispatcherInfo& dispatchInfo = impl.world.getDispatchInfo();
  dispatchInfo.m_timeStep = seconds;
  dispatchInfo.m_stepCount = 0;
  impl.world.performDiscreteCollisionDetection();
  impl.world.clearForces();
}

void PhysicsWorld::Step(float seconds) {
  if (!(seconds > 0)) return;
  Impl& impl = *impl_;
  SyncTransforms();
  const bool anyDynamic = std::any_of(impl.bodies.begin(), impl.bodies.end(), [](const Rigidbody* body) {
    return !body->EffectiveKinematic() && body->body_->getBroadphaseHandle();
  });
  if (anyDynamic) {
    // No sub-stepping: the World already calls us on a fixed step.
    impl.world.stepSimulation(seconds, 0);
  } else {
    StepWithoutDynamicBodies(seconds);
  }

  for (Rigidbody* body : impl.bodies) {
    btRigidBody& rigid = *body->body_;
    if (body->EffectiveKinematic() || !rigid.getBroadphaseHandle() || !rigid.isActive()) continue;
    Transform& transform = body->GetTransform();
    const btTransform& placed = rigid.getWorldTransform();
    const Quaternion rotation = FromBullet(placed.getRotation());
    Impl::Entry* entry = body->shapeCollider_ ? &impl.colliders[body->shapeCollider_->state_->slot] : nullptr;
    Vector3 offset;
    if (entry) offset = rotation * Vector3::Scale(entry->collider->LocalCenter(), entry->pose.scale);
    transform.SetPositionAndRotation(FromBullet(placed.getOrigin()) - offset, rotation);
    // Cache what the transform now reports, so the next sync sees no teleport.
    const Pose pose = ReadPose(transform);
    if (entry) {
      entry->pose.position = pose.position;
      entry->pose.rotation = pose.rotation;
      entry->version = transform.PoseVersion();
    } else {
      body->syncedPosition_ = pose.position;
      body->syncedRotation_ = pose.rotation;
      body->syncedVersion_ = transform.PoseVersion();
    }
  }

  std::vector<TouchingPair> now;
  const int manifolds = impl.dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold& manifold = *impl.dispatcher.getManifoldByIndexInternal(i);
    ColliderState* a = StateOf(manifold.getBody0());
    ColliderState* b = StateOf(manifold.getBody1());
    if (!a || !b || !(a->collider.IsTrigger() || b->collider.IsTrigger())) continue;
    if (!Touching(manifold)) continue;
    if (b->serial < a->serial) std::swap(a, b);
    now.push_back({a->serial, b->serial, Ref<Collider>(&a->collider), Ref<Collider>(&b->collider)});
  }
  std::sort(now.begin(), now.end());
  now.erase(std::unique(now.begin(), now.end()), now.end());

  std::vector<TouchingPair> entered;
  std::set_difference(now.begin(), now.end(), impl.touching.begin(), impl.touching.end(),
                      std::back_inserter(entered));
  std::vector<TouchingPair> left;
  std::set_difference(impl.touching.begin(), impl.touching.end(), now.begin(), now.end(),
                      std::back_inserter(left));
  impl.touching = std::move(now);

  // A callback may disable or destroy either collider; such a pair says no more.
  const auto live = [](const TouchingPair& pair) {
    for (const auto& [ref, serial] : {std::pair{pair.a, pair.first}, std::pair{pair.b, pair.second}}) {
      const Collider* collider = ref.Get();
      if (!collider || !collider->InWorld() || collider->state_->serial != serial ||
          collider->IsDestroying() || collider->GetGameObject()->IsDestroying()) {
        return false;
      }
    }
    return true;
  };
  for (const auto* list : {&entered, &left}) {
    const bool enter = list == &entered;
    for (const TouchingPair& pair : *list) {
      if (live(pair)) SendContact(*pair.a.Get(), *pair.b.Get(), enter);
      if (live(pair)) SendContact(*pair.b.Get(), *pair.a.Get(), enter);
    }
  }
}

// ---- queries

namespace {

// How far an unbounded ray has to go to leave everything in the world.
btScalar UnboundedLength(const btBroadphaseInterface& broadphase, const btVector3& origin) {
  btVector3 lo;
  btVector3 hi;
  broadphase.getBroadphaseAabb(lo, hi);
  btScalar farthest = 0;
  for (int corner = 0; corner < 8; ++corner) {
    const btVector3 p((corner & 1) ? hi.x() : lo.x(), (corner & 2) ? hi.y() : lo.y(),
                      (corner & 4) ? hi.z() : lo.z());
    farthest = std::max(farthest, (p - origin).length());
  }
  return farthest + 1;
}

RaycastHit ToRaycastHit(const RayHit& hit, const btVector3& from, const btVector3& to, btScalar length) {
  RaycastHit out;
  out.point = FromBullet(from.lerp(to, hit.fraction));
  out.normal = FromBullet(hit.normal.length2() > 0 ? hit.normal.normalized() : hit.normal);
  out.distance = hit.fraction * length;
  out.collider = &StateOf(hit.object)->collider;
  return out;
}

}  // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                           RaycastHit* hit, bool hitTriggers) {
  const Vector3 unit = CheckRay(origin, direction, maxDistance);
  SyncTransforms();
  const btVector3 from = ToBullet(origin);
  const btScalar length = std::isinf(maxDistance) ? UnboundedLength(impl_->broadphase, from) : maxDistance;
  if (length <= 0) return false;
  const btVector3 to = from + ToBullet(unit) * length;
  constexpr int kFewLayers = 4;
  if (!hit && std::popcount(static_cast<uint32_t>(layerMask)) <= kFewLayers) {
    return RayMeetsAnyOnLayers(origin, FromBullet(to), layerMask, hitTriggers);
  }
  ClosestRay callback(from, layerMask, hitTriggers);
  impl_->world.rayTest(from, to, callback);
  if (!callback.best.object) return false;
  if (hit) *hit = ToRaycastHit(callback.best, from, to, length);
  return true;
}

// Bullet's world ray walks the bounds trees of every collider, most of which
// the mask then turns away; a ray on a few layers tries their colliders
// directly instead. Each gets the tests Bullet's would give it: the ray
// against the bounds the broadphase keeps for it (those of a kinematic body
// moved since the last step lag behind, so the same colliders pass), then the
// same narrow-phase test. Which one is met first does not matter to a yes or no.
bool PhysicsWorld::RayMeetsAnyOnLayers(Vector3 origin, Vector3 end, int layerMask, bool hitTriggers) {
  const btVector3 from = ToBullet(origin);
  const btVector3 to = ToBullet(end);
  // The ray as Bullet's world ray prepares it for the bounds tests.
  btVector3 direction = to - from;
  direction.normalize();
  btVector3 inverse;
  unsigned int signs[3];
  for (int axis = 0; axis < 3; ++axis) {
    inverse[axis] = direction[axis] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[axis];
    signs[axis] = inverse[axis] < btScalar(0);
  }
  const btScalar lambdaMax = direction.dot(to - from);
  ClosestRay callback(from, layerMask, hitTriggers);
  // The segment's bounds, widened by far more than the rounding of the slab
  // test: bounds that miss them cannot meet the ray, and are passed over with
  // six comparisons.
  const btScalar reach = std::max({from.x(), from.y(), from.z(), to.x(), to.y(), to.z()});
  const btScalar depth = -std::min({from.x(), from.y(), from.z(), to.x(), to.y(), to.z()});
  const btScalar slack = btScalar(1e-3) * (1 + lambdaMax + std::max(reach, depth));
  btVector3 low = from;
  low.setMin(to);
  low -= btVector3(slack, slack, slack);
  btVector3 high = from;
  high.setMax(to);
  high += btVector3(slack, slack, slack);
  // After the sync, every entry's layer is its object's layer.
  for (uint32_t layers = static_cast<uint32_t>(layerMask); layers != 0; layers &= layers - 1) {
    for (Collider* collider : impl_->byLayer[static_cast<size_t>(std::countr_zero(layers))]) {
      btCollisionObject* object = collider->state_->inBullet;
      btBroadphaseProxy* proxy = object ? object->getBroadphaseHandle() : nullptr;
      if (!proxy) continue;
      const btDbvtVolume& bounds = static_cast<const btDbvtProxy*>(proxy)->leaf->volume;
      if (!TestAabbAgainstAabb2(low, high, bounds.Mins(), bounds.Maxs())) continue;
      const btVector3 box[2] = {bounds.Mins(), bounds.Maxs()};
      btScalar enter = 1;
      if (!btRayAabb2(from, inverse, signs, box, enter, 0, lambdaMax)) continue;
      if (!callback.needsCollision(proxy)) continue;
      const btTransform fromPlace(btMatrix3x3::getIdentity(), from);
      const btTransform toPlace(btMatrix3x3::getIdentity(), to);
      btCollisionWorld::rayTestSingle(fromPlace, toPlace, object, object->getCollisionShape(),
                                      object->getWorldTransform(), callback);
      if (callback.best.object) return true;
    }
  }
  return false;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                 int layerMask, bool hitTriggers) {
  const Vector3 unit = CheckRay(origin, direction, maxDistance);
  SyncTransforms();
  const btVector3 from = ToBullet(origin);
  const btScalar length = std::isinf(maxDistance) ? UnboundedLength(impl_->broadphase, from) : maxDistance;
  std::vector<RaycastHit> out;
  if (length <= 0) return out;
  const btVector3 to = from + ToBullet(unit) * length;
  AllRays callback(from, layerMask, hitTriggers);
  impl_->world.rayTest(from, to, callback);
  std::sort(callback.hits.begin(), callback.hits.end(), [](const RayHit& a, const RayHit& b) {
    if (a.fraction != b.fraction) return a.fraction < b.fraction;
    return StateOf(a.object)->serial < StateOf(b.object)->serial;
  });
  for (const RayHit& hit : callback.hits) out.push_back(ToRaycastHit(hit, from, to, length));
  return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 centre, float radius, int layerMask,
                                                   bool hitTriggers) {
  if (!IsFinite(centre)) throw EngineError("overlap sphere centre is not a finite position");
  if (std::isnan(radius) || radius < 0 || std::isinf(radius)) {
    throw EngineError(fmt::format("overlap sphere radius must be a finite number >= 0, got {}", radius));
  }
  SyncTransforms();
  Impl& impl = *impl_;
  impl.probeShape.setUnscaledRadius(radius);
  impl.probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(centre)));
  const btVector3 reach(radius, radius, radius);
  SphereOverlap callback(impl.world, impl.probe, layerMask, hitTriggers);
  impl.broadphase.aabbTest(ToBullet(centre) - reach, ToBullet(centre) + reach, callback);
  std::sort(callback.found.begin(), callback.found.end(),
            [](const ColliderState* a, const ColliderState* b) { return a->serial < b->serial; });
  std::vector<Collider*> out;
  out.reserve(callback.found.size());
  for (ColliderState* state : callback.found) out.push_back(&state->collider);
  return out;
}

bool PhysicsWorld::RaycastCollider(Collider& collider, Vector3 origin, Vector3 direction, float maxDistance,
                                   RaycastHit* hit) {
  const Vector3 unit = CheckRay(origin, direction, maxDistance);
  SyncTransforms();
  ColliderState& state = *collider.state_;
  if (!state.inBullet || !state.shape.shape) return false;
  const btVector3 from = ToBullet(origin);
  if (StartsInside(state, from)) return false;
  state.shape.PrepareWalk();
  const btTransform& placed = state.inBullet->getWorldTransform();
  btScalar length = maxDistance;
  if (std::isinf(maxDistance)) {
    btVector3 lo;
    btVector3 hi;
    state.shape.shape->getAabb(placed, lo, hi);
    length = std::max((lo - from).length(), (hi - from).length()) + (hi - lo).length() + 1;
  }
  if (length <= 0) return false;
  const btVector3 to = from + ToBullet(unit) * length;
  ClosestRay callback(from, LayerMask::All(), true);
  btTransform fromTransform(btQuaternion::getIdentity(), from);
  btTransform toTransform(btQuaternion::getIdentity(), to);
  btCollisionWorld::rayTestSingle(fromTransform, toTransform, state.inBullet, state.shape.shape.get(), placed,
                                  callback);
  if (!callback.best.object) return false;
  if (hit) *hit = ToRaycastHit(callback.best, from, to, length);
  return true;
}

}  // namespace engine
