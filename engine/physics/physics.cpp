/*
 * Forwards the static physics calls to the single PhysicsWorld, which is built on first use; no
 * state is kept here.
 */
#include "engine/physics/physics.h"

#include "engine/physics/physics_world.h"

namespace engine {

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, RaycastHit* hit,
                      bool hitTriggers) {
  // With a null hit and at most four layers in the mask, the world tries just those layers'
  // colliders and stops at the first one met.
  return PhysicsWorld::Instance().Raycast(origin, direction, maxDistance, layerMask, hit, hitTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            int layerMask, bool hitTriggers) {
  // Hits at equal distances come in the order their colliders entered the world.
  return PhysicsWorld::Instance().RaycastAll(origin, direction, maxDistance, layerMask, hitTriggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 centre, float radius, int layerMask, bool hitTriggers) {
  // An infinite radius throws, unlike an infinite ray length.
  return PhysicsWorld::Instance().OverlapSphere(centre, radius, layerMask, hitTriggers);
}

Vector3 Physics::Gravity() {
  return PhysicsWorld::Instance().Gravity();
}

void Physics::SetGravity(Vector3 gravity) {
  // Throws EngineError for a non-finite vector; a world reset puts gravity back to (0, -9.81, 0).
  PhysicsWorld::Instance().SetGravity(gravity);
}

void Physics::SyncTransforms() {
  // Returns early when no transform, layer, shape or collision matrix changed since the last sync.
  PhysicsWorld::Instance().SyncTransforms();
}

}  // namespace engine
