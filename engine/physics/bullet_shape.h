// Physics-internal: conversions between engine and Bullet math, and the Bullet
// shape a collider builds. Only the physics sources include this header; the
// public headers stay free of Bullet.
#pragma once

#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/core/math.h"

namespace engine {

inline btVector3 ToBullet(Vector3 v) {
  return {v.x, v.y, v.z};
}
inline Vector3 FromBullet(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBullet(Quaternion q) {
  return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBullet(const btQuaternion& q) {
  return {q.x(), q.y(), q.z(), q.w()};
}

// The shape of a body without a collider: it meets nothing.
btCollisionShape* EmptyBulletShape();

// The bounds tree of a triangle mesh (every three points one triangle, in
// order), node for node the tree Bullet's btOptimizedBvh::build makes without
// compressed bounds, in a fraction of its time.
std::unique_ptr<btOptimizedBvh> BuildTriangleTree(const std::vector<Vector3>& points);

// One collider's shape, already scaled to the object's world scale and
// centred on the collider's centre (the Bullet object sits at that centre).
struct BulletShape {
  enum class Kind { None, Box, Sphere, ConvexHull, TriangleMesh };

  Kind kind = Kind::None;
  btVector3 halfExtents{0, 0, 0};  // Box
  btScalar radius = 0;             // Sphere
  // ConvexHull faces as planes (normal, offset): inside where n.p + offset <= 0.
  std::vector<btVector4> planes;
  // TriangleMesh: the points and indices the mesh reads, and the mesh. Every
  // mesh reads its points in order, through a list 0, 1, 2, ... shared by all.
  std::vector<Vector3> meshPoints;
  std::shared_ptr<const std::vector<int>> meshIndices;
  std::unique_ptr<btTriangleIndexVertexArray> mesh;
  // TriangleMesh: the bounds tree the shape walks, once PrepareWalk built it.
  std::unique_ptr<btOptimizedBvh> tree;
  std::unique_ptr<btCollisionShape> shape;

  // Builds what Bullet needs to look inside the shape (a triangle mesh's
  // bounds tree), unless it is there already. Bullet only looks inside a mesh
  // for a ray that reached its bounds or for a pair the world keeps; those
  // call this first. A road is many meshes, and most are never reached in a
  // race, so their trees are never built.
  void PrepareWalk() {
    if (kind == Kind::TriangleMesh && !tree) BuildTree();
  }
  // Whether a point in the shape's frame lies inside the solid. Triangle meshes
  // have no inside.
  bool Contains(const btVector3& p) const;
  // The point of the solid nearest to p (p itself when inside), in the shape's
  // frame; exact for boxes, spheres and hulls' bounds, the bounding box otherwise.
  btVector3 ClosestPoint(const btVector3& p) const;
  // Whether a sphere (in the shape's frame) touches a box, a sphere or a
  // triangle of a mesh; false for the other kinds, which Bullet tests.
  bool TouchesSphere(const btVector3& centre, btScalar radius);

  static BulletShape Box(Vector3 halfExtents);
  static BulletShape Sphere(float radius);
  // The convex hull of the points; None when they span no volume.
  static BulletShape ConvexHull(const std::vector<Vector3>& points);
  // Every three points make a triangle (a last incomplete one is dropped);
  // None for fewer than three points.
  static BulletShape TriangleMesh(std::vector<Vector3> points);

 private:
  void BuildTree();
};

}  // namespace engine
