#include "engine/physics/bullet_shape.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <numeric>
#include <utility>

#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>
#include <LinearMath/btConvexHullComputer.h>

namespace engine {
namespace {

// Hull faces are built from float input; a point this close to a face counts as on it.
constexpr btScalar kPlaneTolerance = 1e-5f;

// Bullet's bounds tree over plain float bounds, built the way Bullet's own
// build() builds it: the same split axis (widest spread of the leaves'
// centres), the same split (the leaves whose centre lies beyond the mean
// first, in Bullet's order of swaps; the middle when that is too lopsided),
// the same nodes in the same order with the same bounds. Bullet works out
// every leaf's centre again at each visit, swaps whole 64-byte nodes and
// bounds each inner node by a pass over its leaves; this keeps the centres in
// the leaves' order as it swaps them, places each leaf once and bounds an
// inner node by its two children, which is the same box.
struct TreeBuilder : btOptimizedBvh {
  void Build(const std::vector<Vector3>& points) {
    const int count = static_cast<int>(points.size() / 3);
    m_useQuantization = false;
    leaves_.resize(static_cast<size_t>(count));
    centres_.resize(static_cast<size_t>(count));
    order_.resize(static_cast<size_t>(count));
    for (int t = 0; t < count; ++t) {
      btOptimizedBvhNode& leaf = leaves_[static_cast<size_t>(t)];
      btVector3 low(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
      btVector3 high(-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT);
      for (int corner = 0; corner < 3; ++corner) {
        const btVector3 point = ToBullet(points[static_cast<size_t>(3 * t + corner)]);
        low.setMin(point);
        high.setMax(point);
      }
      leaf.m_aabbMinOrg = low;
      leaf.m_aabbMaxOrg = high;
      leaf.m_escapeIndex = -1;
      leaf.m_subPart = 0;
      leaf.m_triangleIndex = t;
      centres_[static_cast<size_t>(t)] = btScalar(0.5) * (high + low);
      order_[static_cast<size_t>(t)] = t;
    }
    m_contiguousNodes.resize(2 * count);
    m_curNodeIndex = 0;
    if (count > 0) BuildRange(0, count);
    m_subtreeHeaderCount = m_SubtreeHeaders.size();
    // The tree lives as long as its shape; the working copies need not.
    std::vector<btOptimizedBvhNode>().swap(leaves_);
    std::vector<btVector3>().swap(centres_);
    std::vector<int>().swap(order_);
  }

 private:
  // The centre of the leaf now at place `at`.
  const btVector3& Centre(int at) const { return centres_[static_cast<size_t>(at)]; }

  btVector3 MeanCentre(int start, int end) const {
    btVector3 means(0, 0, 0);
    for (int i = start; i < end; ++i) means += Centre(i);
    means *= btScalar(1.) / static_cast<btScalar>(end - start);
    return means;
  }

  int SplitAxis(int start, int end, const btVector3& means) const {
    btVector3 variance(0, 0, 0);
    for (int i = start; i < end; ++i) {
      btVector3 diff2 = Centre(i) - means;
      diff2 = diff2 * diff2;
      variance += diff2;
    }
    variance *= btScalar(1.) / (static_cast<btScalar>(end - start) - 1);
    return variance.maxAxis();
  }

  int Split(int start, int end, int axis, const btVector3& means) {
    const btScalar splitValue = means[axis];
    int split = start;
    for (int i = start; i < end; ++i) {
      if (Centre(i)[axis] > splitValue) {
        std::swap(order_[static_cast<size_t>(i)], order_[static_cast<size_t>(split)]);
        std::swap(centres_[static_cast<size_t>(i)], centres_[static_cast<size_t>(split)]);
        ++split;
      }
    }
    const int count = end - start;
    const int balanced = count / 3;
    if (split <= start + balanced || split >= end - 1 - balanced) split = start + (count >> 1);
    return split;
  }

  void BuildRange(int start, int end) {
    const int node = m_curNodeIndex;
    if (end - start == 1) {
      m_contiguousNodes[node] = leaves_[static_cast<size_t>(order_[static_cast<size_t>(start)])];
      ++m_curNodeIndex;
      return;
    }
    const btVector3 means = MeanCentre(start, end);
    const int split = Split(start, end, SplitAxis(start, end, means), means);
    ++m_curNodeIndex;
    const int left = m_curNodeIndex;
    BuildRange(start, split);
    const int right = m_curNodeIndex;
    BuildRange(split, end);
    // Each child holds the box of its leaves; the union of the two is the
    // box of all of them, to the bit (min and max round nothing).
    btOptimizedBvhNode& inner = m_contiguousNodes[node];
    inner.m_aabbMinOrg = m_bvhAabbMax;
    inner.m_aabbMaxOrg = m_bvhAabbMin;
    for (const int child : {left, right}) {
      inner.m_aabbMinOrg.setMin(m_contiguousNodes[child].m_aabbMinOrg);
      inner.m_aabbMaxOrg.setMax(m_contiguousNodes[child].m_aabbMaxOrg);
    }
    inner.m_escapeIndex = m_curNodeIndex - node;
  }

  std::vector<btOptimizedBvhNode> leaves_;
  // The leaves' centres and numbers, in the order the splits put them.
  std::vector<btVector3> centres_;
  std::vector<int> order_;
};

// The point of triangle abc nearest to p, by the region of the triangle p
// lies over (its face, an edge or a corner).
btVector3 ClosestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
  const btVector3 ab = b - a;
  const btVector3 ac = c - a;
  const btVector3 ap = p - a;
  const btScalar d1 = ab.dot(ap);
  const btScalar d2 = ac.dot(ap);
  if (d1 <= 0 && d2 <= 0) return a;
  const btVector3 bp = p - b;
  const btScalar d3 = ab.dot(bp);
  const btScalar d4 = ac.dot(bp);
  if (d3 >= 0 && d4 <= d3) return b;
  const btScalar vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  const btVector3 cp = p - c;
  const btScalar d5 = ab.dot(cp);
  const btScalar d6 = ac.dot(cp);
  if (d6 >= 0 && d5 <= d6) return c;
  const btScalar vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  const btScalar va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  const btScalar sum = va + vb + vc;
  // A triangle of no area has no face: its nearest point is on an edge.
  if (!(sum > 0)) {
    btVector3 best = a;
    for (const auto& [from, to] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}}) {
      const btVector3 edge = to - from;
      const btScalar length2 = edge.length2();
      const btScalar t =
          length2 > 0 ? std::clamp((p - from).dot(edge) / length2, btScalar(0), btScalar(1)) : 0;
      const btVector3 onEdge = from + edge * t;
      if ((onEdge - p).length2() < (best - p).length2()) best = onEdge;
    }
    return best;
  }
  const btScalar v = vb / sum;
  const btScalar w = vc / sum;
  return a + ab * v + ac * w;
}

// Whether the sphere touches triangle t of the points, every three one triangle.
bool SphereTouchesTriangle(const std::vector<Vector3>& points, size_t t, const btVector3& centre,
                           btScalar radius) {
  const btVector3 a = ToBullet(points[3 * t]);
  const btVector3 b = ToBullet(points[3 * t + 1]);
  const btVector3 c = ToBullet(points[3 * t + 2]);
  return (ClosestOnTriangle(centre, a, b, c) - centre).length2() <= radius * radius;
}

// Looks through the triangles of a mesh whose bounds meet a sphere's for one
// that the sphere touches.
struct SphereTouch : btNodeOverlapCallback {
  SphereTouch(const std::vector<Vector3>& points, const btVector3& centre, btScalar radius)
      : points(points), centre(centre), radius(radius) {}

  void processNode(int /*subPart*/, int triangle) override {
    if (!touching) touching = SphereTouchesTriangle(points, static_cast<size_t>(triangle), centre, radius);
  }

  const std::vector<Vector3>& points;
  btVector3 centre;
  btScalar radius;
  bool touching = false;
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

bool BulletShape::TouchesSphere(const btVector3& centre, btScalar radius) {
  switch (kind) {
    case Kind::Box:
    case Kind::Sphere:
      return (ClosestPoint(centre) - centre).length2() <= radius * radius;
    case Kind::TriangleMesh: {
      const btVector3 reach(radius, radius, radius);
      const btVector3 low = centre - reach;
      const btVector3 high = centre + reach;
      if (tree) {
        SphereTouch touch(meshPoints, centre, radius);
        tree->reportAabbOverlappingNodex(&touch, low, high);
        return touch.touching;
      }
      // Without a tree (nothing walked the mesh yet), going through the
      // triangles costs less than building one.
      for (size_t t = 0; t < meshPoints.size() / 3; ++t) {
        btVector3 triangleLow = ToBullet(meshPoints[3 * t]);
        btVector3 triangleHigh = triangleLow;
        for (size_t k = 1; k < 3; ++k) {
          triangleLow.setMin(ToBullet(meshPoints[3 * t + k]));
          triangleHigh.setMax(ToBullet(meshPoints[3 * t + k]));
        }
        if (!TestAabbAgainstAabb2(triangleLow, triangleHigh, low, high)) continue;
        if (SphereTouchesTriangle(meshPoints, t, centre, radius)) return true;
      }
      return false;
    }
    case Kind::ConvexHull:
    case Kind::None:
      return false;
  }
  return false;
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

std::unique_ptr<btOptimizedBvh> BuildTriangleTree(const std::vector<Vector3>& points) {
  auto tree = std::make_unique<TreeBuilder>();
  tree->Build(points);
  return tree;
}

namespace {

// The list 0, 1, 2, ... of at least `count` indices. It grows by making a
// longer one; the meshes that read a shorter one keep it alive.
std::shared_ptr<const std::vector<int>> CountingIndices(size_t count) {
  static std::mutex guard;
  static std::shared_ptr<const std::vector<int>> shared;
  const std::lock_guard<std::mutex> lock(guard);
  if (!shared || shared->size() < count) {
    auto longer = std::make_shared<std::vector<int>>(std::max(count, shared ? 2 * shared->size() : count));
    std::iota(longer->begin(), longer->end(), 0);
    shared = std::move(longer);
  }
  return shared;
}

}  // namespace

BulletShape BulletShape::TriangleMesh(std::vector<Vector3> points) {
  BulletShape out;
  if (points.size() < 3) return out;
  points.resize(points.size() - points.size() % 3);
  const int count = static_cast<int>(points.size());
  static_assert(sizeof(Vector3) == 3 * sizeof(float), "the mesh reads points as three packed floats");
  // Bullet reads the triangles straight from the points (every point a vertex
  // of its own) through an index list that counts up.
  out.meshIndices = CountingIndices(points.size());
  btIndexedMesh part;
  part.m_numTriangles = count / 3;
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(out.meshIndices->data());
  part.m_triangleIndexStride = 3 * static_cast<int>(sizeof(int));
  part.m_numVertices = count;
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(&points[0].x);
  part.m_vertexStride = static_cast<int>(sizeof(Vector3));
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = PHY_FLOAT;
  out.mesh = std::make_unique<btTriangleIndexVertexArray>();
  out.mesh->addIndexedMesh(part, PHY_INTEGER);
  // Bounds given up front spare Bullet a pass over every triangle per axis.
  // Each keeps the first of equal values, as btVector3::setMin and setMax do.
  Vector3 low = points[0];
  Vector3 high = low;
  for (const Vector3& point : points) {
    low = {std::min(low.x, point.x), std::min(low.y, point.y), std::min(low.z, point.z)};
    high = {std::max(high.x, point.x), std::max(high.y, point.y), std::max(high.z, point.z)};
  }
  out.mesh->setPremadeAabb(ToBullet(low), ToBullet(high));
  out.kind = Kind::TriangleMesh;
  // The bounds tree waits for PrepareWalk; the bounds come from the mesh.
  out.shape = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), false, false);
  // Moving a vector keeps its elements where they are, so the mesh still
  // reads them after the move.
  out.meshPoints = std::move(points);
  return out;
}

void BulletShape::BuildTree() {
  tree = BuildTriangleTree(meshPoints);
  static_cast<btBvhTriangleMeshShape&>(*shape).setOptimizedBvh(tree.get());
}

}  // namespace engine
