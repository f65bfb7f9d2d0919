#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>

#include "engine/physics/bullet_shape.h"

namespace engine {
namespace {

// Reads the nodes a tree was built into.
struct TreeNodes : btOptimizedBvh {
  static const btOptimizedBvhNode* Of(const btOptimizedBvh& tree, int& count) {
    const auto& nodes = static_cast<const TreeNodes&>(tree);
    count = nodes.m_curNodeIndex;
    return count > 0 ? &nodes.m_contiguousNodes[0] : nullptr;
  }
  static const btVector3& Low(const btOptimizedBvh& tree) {
    return static_cast<const TreeNodes&>(tree).m_bvhAabbMin;
  }
  static const btVector3& High(const btOptimizedBvh& tree) {
    return static_cast<const TreeNodes&>(tree).m_bvhAabbMax;
  }
};

// Bullet's own build of the same triangles.
std::unique_ptr<btOptimizedBvh> BulletsTree(const std::vector<Vector3>& points, btTriangleMesh& mesh) {
  btVector3 low = ToBullet(points[0]);
  btVector3 high = low;
  for (size_t i = 0; i + 2 < points.size(); i += 3) {
    mesh.addTriangle(ToBullet(points[i]), ToBullet(points[i + 1]), ToBullet(points[i + 2]));
    for (size_t k = i; k < i + 3; ++k) {
      low.setMin(ToBullet(points[k]));
      high.setMax(ToBullet(points[k]));
    }
  }
  auto tree = std::make_unique<btOptimizedBvh>();
  tree->build(&mesh, false, low, high);
  return tree;
}

bool SameVector(const btVector3& a, const btVector3& b) {
  return a.x() == b.x() && a.y() == b.y() && a.z() == b.z() && std::signbit(a.x()) == std::signbit(b.x()) &&
         std::signbit(a.y()) == std::signbit(b.y()) && std::signbit(a.z()) == std::signbit(b.z());
}

void ExpectSameNodes(btOptimizedBvh& built, btOptimizedBvh& expected) {
  int expectedCount = 0;
  int builtCount = 0;
  const btOptimizedBvhNode* want = TreeNodes::Of(expected, expectedCount);
  const btOptimizedBvhNode* got = TreeNodes::Of(built, builtCount);
  ASSERT_EQ(builtCount, expectedCount);
  EXPECT_EQ(built.isQuantized(), expected.isQuantized());
  EXPECT_TRUE(SameVector(TreeNodes::Low(built), TreeNodes::Low(expected)));
  EXPECT_TRUE(SameVector(TreeNodes::High(built), TreeNodes::High(expected)));
  for (int i = 0; i < expectedCount; ++i) {
    SCOPED_TRACE("node " + std::to_string(i));
    ASSERT_TRUE(SameVector(got[i].m_aabbMinOrg, want[i].m_aabbMinOrg));
    ASSERT_TRUE(SameVector(got[i].m_aabbMaxOrg, want[i].m_aabbMaxOrg));
    ASSERT_EQ(got[i].m_escapeIndex, want[i].m_escapeIndex);
    ASSERT_EQ(got[i].m_subPart, want[i].m_subPart);
    ASSERT_EQ(got[i].m_triangleIndex, want[i].m_triangleIndex);
  }
}

void ExpectSameTree(const std::vector<Vector3>& points) {
  btTriangleMesh mesh;
  const std::unique_ptr<btOptimizedBvh> expected = BulletsTree(points, mesh);
  ExpectSameNodes(*BuildTriangleTree(points), *expected);
}

// A road-like strip: two triangles per step along a winding, climbing line.
std::vector<Vector3> Strip(int steps) {
  std::vector<Vector3> points;
  for (int i = 0; i < steps; ++i) {
    const float a = 0.05f * static_cast<float>(i);
    const float b = 0.05f * static_cast<float>(i + 1);
    const Vector3 l0{40.0f * std::cos(a) - 4.0f, 0.3f * a, 40.0f * std::sin(a)};
    const Vector3 r0{40.0f * std::cos(a) + 4.0f, 0.3f * a, 40.0f * std::sin(a)};
    const Vector3 l1{40.0f * std::cos(b) - 4.0f, 0.3f * b, 40.0f * std::sin(b)};
    const Vector3 r1{40.0f * std::cos(b) + 4.0f, 0.3f * b, 40.0f * std::sin(b)};
    points.insert(points.end(), {l0, r0, l1, r0, r1, l1});
  }
  return points;
}

std::vector<Vector3> Scattered(uint64_t seed, int triangles) {
  std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
  std::uniform_real_distribution<float> across(-50.0f, 50.0f);
  std::uniform_real_distribution<float> up(-5.0f, 5.0f);
  std::vector<Vector3> points;
  for (int i = 0; i < 3 * triangles; ++i) points.push_back({across(random), up(random), across(random)});
  return points;
}

TEST(BoundsTree, IsBulletsTreeNodeForNode) {
  // One triangle, two, a few identical ones (no spread on any axis: the
  // middle split), a road strip and scattered soups of odd and even sizes.
  ExpectSameTree({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
  ExpectSameTree({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {5, 1, 5}, {6, 1, 5}, {5, 1, 6}});
  std::vector<Vector3> same;
  for (int i = 0; i < 7; ++i) same.insert(same.end(), {{0, 0, 0}, {1, 0, -0.0f}, {0, 0, 1}});
  ExpectSameTree(same);
  ExpectSameTree(Strip(250));
  for (const uint64_t seed : {1u, 2u, 3u}) {
    ExpectSameTree(Scattered(seed, 97));
    ExpectSameTree(Scattered(seed + 10, 512));
  }
}

// A mesh shape builds its tree when first asked to, once, and walks that one.
TEST(BoundsTree, AMeshShapeBuildsItsTreeWhenFirstWalked) {
  const std::vector<Vector3> points = Strip(40);
  BulletShape shape = BulletShape::TriangleMesh(points);
  ASSERT_EQ(shape.kind, BulletShape::Kind::TriangleMesh);
  EXPECT_EQ(shape.tree, nullptr);
  auto& mesh = static_cast<btBvhTriangleMeshShape&>(*shape.shape);
  EXPECT_EQ(mesh.getOptimizedBvh(), nullptr);
  shape.PrepareWalk();
  ASSERT_NE(shape.tree, nullptr);
  btOptimizedBvh* built = shape.tree.get();
  EXPECT_EQ(mesh.getOptimizedBvh(), built);
  shape.PrepareWalk();
  EXPECT_EQ(shape.tree.get(), built);

  // The tree is the one BuildTriangleTree gives for the same points.
  ExpectSameNodes(*built, *BuildTriangleTree(points));

  // Bounds need no tree.
  btVector3 low;
  btVector3 high;
  BulletShape fresh = BulletShape::TriangleMesh(points);
  fresh.shape->getAabb(btTransform::getIdentity(), low, high);
  EXPECT_EQ(fresh.tree, nullptr);
  EXPECT_LT(low.x(), high.x());
}

// The triangles a mesh hands Bullet, read back through its indices.
std::vector<Vector3> TrianglesOf(const BulletShape& shape) {
  const unsigned char* vertices = nullptr;
  const unsigned char* indices = nullptr;
  int vertexCount = 0;
  int vertexStride = 0;
  int indexStride = 0;
  int triangles = 0;
  PHY_ScalarType vertexType = PHY_FLOAT;
  PHY_ScalarType indexType = PHY_INTEGER;
  shape.mesh->getLockedReadOnlyVertexIndexBase(&vertices, vertexCount, vertexType, vertexStride, &indices,
                                               indexStride, triangles, indexType);
  std::vector<Vector3> out;
  for (int t = 0; t < triangles; ++t) {
    const auto* corners = reinterpret_cast<const int*>(indices + t * indexStride);
    for (int k = 0; k < 3; ++k) {
      const auto* p = reinterpret_cast<const float*>(vertices + corners[k] * vertexStride);
      out.push_back({p[0], p[1], p[2]});
    }
  }
  return out;
}

// Meshes built one after another, each bigger than any before, each read
// their own triangles, the first ones too, and are bounded as Bullet bounds
// points (the first of equal values, so 0 before -0 stays 0).
TEST(BoundsTree, MeshesOfEverySizeReadTheirOwnTriangles) {
  std::vector<std::vector<Vector3>> meshes = {{{0, 0, 0}, {1, -0.0f, 0}, {0, 0, 1}}, Strip(30), Strip(500)};
  meshes.push_back(Scattered(5, 7));
  std::vector<BulletShape> shapes;
  for (const std::vector<Vector3>& points : meshes) shapes.push_back(BulletShape::TriangleMesh(points));
  for (size_t i = 0; i < meshes.size(); ++i) {
    SCOPED_TRACE("mesh " + std::to_string(i));
    const std::vector<Vector3> read = TrianglesOf(shapes[i]);
    ASSERT_EQ(read.size(), meshes[i].size());
    for (size_t k = 0; k < read.size(); ++k) ASSERT_TRUE(read[k] == meshes[i][k]) << "point " << k;
    btVector3 low = ToBullet(meshes[i][0]);
    btVector3 high = low;
    for (const Vector3& p : meshes[i]) {
      low.setMin(ToBullet(p));
      high.setMax(ToBullet(p));
    }
    btVector3 premadeLow;
    btVector3 premadeHigh;
    shapes[i].mesh->getPremadeAabb(&premadeLow, &premadeHigh);
    EXPECT_TRUE(SameVector(premadeLow, low));
    EXPECT_TRUE(SameVector(premadeHigh, high));
  }
}

// A sphere against one triangle, over the face, past an edge and past a
// corner, just touching and just clear; and a triangle with no area. The mesh
// answers the same with its tree and without.
TEST(MeshSphereTouch, ASphereTouchesAMeshWhereItsTrianglesAre) {
  struct Case {
    const char* name;
    std::vector<Vector3> triangle;
    btVector3 centre;
    btScalar radius;
    bool touches;
  };
  const std::vector<Vector3> flat{{0, 0, 0}, {4, 0, 0}, {0, 0, 4}};
  const Case cases[] = {
      {"over the face", flat, {1, 0.9f, 1}, 1, true},
      {"above the face", flat, {1, 1.1f, 1}, 1, false},
      {"under the face", flat, {1, -0.5f, 1}, 1, true},
      {"past the long edge", flat, {2.6f, 0, 2.6f}, 1, true},
      {"clear of the long edge", flat, {3, 0, 3}, 1, false},
      {"past a corner", flat, {-0.6f, 0.6f, -0.6f}, 1.1f, true},
      {"clear of a corner", flat, {-0.6f, 0.6f, -0.6f}, 1.0f, false},
      {"exactly touching", flat, {2, 1, 1}, 1, true},
      {"a line of a triangle", {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}}, {3, 0.5f, 0}, 0.6f, true},
      {"clear of a line", {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}}, {5, 0.5f, 0}, 0.6f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The triangle among others far away, so that the tree has something to skip.
    std::vector<Vector3> points = Strip(20);
    for (Vector3& p : points) p.y += 100;
    points.insert(points.begin() + 30, c.triangle.begin(), c.triangle.end());
    BulletShape withoutTree = BulletShape::TriangleMesh(points);
    EXPECT_EQ(withoutTree.TouchesSphere(c.centre, c.radius), c.touches);
    EXPECT_EQ(withoutTree.tree, nullptr);
    BulletShape withTree = BulletShape::TriangleMesh(points);
    withTree.PrepareWalk();
    EXPECT_EQ(withTree.TouchesSphere(c.centre, c.radius), c.touches);
  }
}

}  // namespace
}  // namespace engine
