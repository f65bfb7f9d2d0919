#include "engine/physics/bullet_shape.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>
#include <LinearMath/btConvexHullComputer.h>

namespace engine {
namespace {

// Hull faces are built from float input; a point this close to a face counts as on it.
constexpr btScalar kPlaneTolerance = 1e-5f;

// Bullet's bounds tree, with room for all its leaves made before they are
// added: Bullet would grow the list one doubling at a time, zeroing and
// copying every new block. The tree built is the same.
struct PresizedTree : btOptimizedBvh {
  void Build(btStridingMeshInterface& mesh, int triangles, const btVector3& low, const btVector3& high) {
    m_leafNodes.reserve(triangles);
    // Plain float bounds: they build in about two thirds of the time of
    // Bullet's compressed ones, for a few more bytes per triangle. A race
    // builds its whole road's trees at start and then mostly leaves them alone.
    build(&mesh, false, low, high);
  }
};

btVector3 ClampToAabb(const btCollisionShape& shape, const btVector3& p) {
  btVector3 lo;
  btVector3 hi;
  btTransform identity;
  identity.setIdentity();
  shape.getAabb(identity, lo, hi);
  return {std::clamp(p.x(), lo.x(), hi.x()), std::clamp(p.y(), lo.y(), hi.y()),
          std::clamp(p.z(), lo.z(), hi.z())};
}

}  // namespace

btCollisionShape* EmptyBulletShape() {
  static btEmptyShape shape;
  return &shape;
}

bool BulletShape::Contains(const btVector3& p) const {
  switch (kind) {
    case Kind::Box:
      return std::fabs(p.x()) <= halfExtents.x() && std::fabs(p.y()) <= halfExtents.y() &&
             std::fabs(p.z()) <= halfExtents.z();
    case Kind::Sphere:
      return p.length2() <= radius * radius;
    case Kind::ConvexHull:
      if (planes.empty()) return false;
      for (const btVector4& plane : planes) {
        if (plane.x() * p.x() + plane.y() * p.y() + plane.z() * p.z() + plane.w() > kPlaneTolerance) {
          return false;
        }
      }
      return true;
    case Kind::TriangleMesh:
    case Kind::None:
      return false;
  }
  return false;
}

btVector3 BulletShape::ClosestPoint(const btVector3& p) const {
  switch (kind) {
    case Kind::Box:
      return {std::clamp(p.x(), -halfExtents.x(), halfExtents.x()),
              std::clamp(p.y(), -halfExtents.y(), halfExtents.y()),
              std::clamp(p.z(), -halfExtents.z(), halfExtents.z())};
    case Kind::Sphere: {
      const btScalar length = p.length();
      if (length <= radius || length == 0) return p;
      return p * (radius / length);
    }
    case Kind::ConvexHull:
      if (Contains(p)) return p;
      return ClampToAabb(*shape, p);
    case Kind::TriangleMesh:
      return ClampToAabb(*shape, p);
    case Kind::None:
      return p;
  }
  return p;
}

BulletShape BulletShape::Box(Vector3 half) {
  BulletShape out;
  out.kind = Kind::Box;
  out.halfExtents = btVector3(std::fabs(half.x), std::fabs(half.y), std::fabs(half.z));
  out.shape = std::make_unique<btBoxShape>(out.halfExtents);
  return out;
}

BulletShape BulletShape::Sphere(float radius) {
  BulletShape out;
  out.kind = Kind::Sphere;
  out.radius = std::fabs(radius);
  out.shape = std::make_unique<btSphereShape>(out.radius);
  return out;
}

BulletShape BulletShape::ConvexHull(const std::vector<Vector3>& points) {
  BulletShape out;
  if (points.empty()) return out;
  btConvexHullComputer hull;
  hull.compute(&points[0].x, static_cast<int>(sizeof(Vector3)), static_cast<int>(points.size()), 0, 0);
  if (hull.vertices.size() == 0) return out;

  auto shape = std::make_unique<btConvexHullShape>();
  btVector3 centroid(0, 0, 0);
  for (int i = 0; i < hull.vertices.size(); ++i) {
    shape->addPoint(hull.vertices[i], false);
    centroid += hull.vertices[i];
  }
  centroid /= static_cast<btScalar>(hull.vertices.size());
  shape->recalcLocalAabb();
  // No rounding margin: rays and overlaps should meet the hull's own faces.
  shape->setMargin(0);

  for (int f = 0; f < hull.faces.size(); ++f) {
    // Newell's method: robust for faces with many (nearly collinear) corners.
    const btConvexHullComputer::Edge* first = &hull.edges[hull.faces[f]];
    const btConvexHullComputer::Edge* edge = first;
    btVector3 normal(0, 0, 0);
    btVector3 onFace = hull.vertices[first->getSourceVertex()];
    do {
      const btVector3& a = hull.vertices[edge->getSourceVertex()];
      const btVector3& b = hull.vertices[edge->getTargetVertex()];
      normal += btVector3((a.y() - b.y()) * (a.z() + b.z()), (a.z() - b.z()) * (a.x() + b.x()),
                          (a.x() - b.x()) * (a.y() + b.y()));
      edge = edge->getNextEdgeOfFace();
    } while (edge != first);
    if (normal.length2() <= 0) continue;
    normal.normalize();
    if (normal.dot(onFace - centroid) < 0) normal = -normal;
    out.planes.emplace_back(normal.x(), normal.y(), normal.z(), -normal.dot(onFace));
  }
  out.kind = Kind::ConvexHull;
  out.shape = std::move(shape);
  return out;
}

BulletShape BulletShape::TriangleMesh(const std::vector<Vector3>& points) {
  BulletShape out;
  if (points.size() < 3) return out;
  out.mesh = std::make_unique<btTriangleMesh>();
  // Every point is a vertex of its own (no search for duplicates) and an index.
  out.mesh->preallocateVertices(static_cast<int>(points.size()));
  out.mesh->preallocateIndices(static_cast<int>(points.size()));
  btVector3 low = ToBullet(points[0]);
  btVector3 high = low;
  for (size_t i = 0; i + 2 < points.size(); i += 3) {
    out.mesh->addTriangle(ToBullet(points[i]), ToBullet(points[i + 1]), ToBullet(points[i + 2]));
    for (size_t k = i; k < i + 3; ++k) {
      low.setMin(ToBullet(points[k]));
      high.setMax(ToBullet(points[k]));
    }
  }
  // Bounds given up front spare Bullet a pass over every triangle per axis.
  out.mesh->setPremadeAabb(low, high);
  out.kind = Kind::TriangleMesh;
  auto tree = std::make_unique<PresizedTree>();
  tree->Build(*out.mesh, static_cast<int>(points.size() / 3), low, high);
  auto shape = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), false, false);
  shape->setOptimizedBvh(tree.get());
  out.tree = std::move(tree);
  out.shape = std::move(shape);
  return out;
}

}  // namespace engine
