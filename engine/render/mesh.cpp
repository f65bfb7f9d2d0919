/*
 * The factories only record a kind, a size and, for lines and lists, the points. Triangles()
 * builds the geometry from these, anew on each call: it halves the size once, then branches on the
 * kind, and all shapes but the ready-made list are put together from quads. Ribbon and
 * FromTriangles check the width and the point count up front and throw, so Triangles() does no
 * checking of its own.
 */
#include "engine/render/mesh.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "engine/core/portable_math.h"

namespace engine {
namespace {

// Rings run from pole to pole and segments around the y axis, so a sphere comes to 8 * 12 = 96
// quads, or 576 points.
constexpr int kSphereRings = 8;
constexpr int kSphereSegments = 12;

// Two triangles; the list has room for them (Triangles reserves it).
void AddQuad(std::vector<Vector3>& out, Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
  // The corners must go round the outline in order; a and c are the shared diagonal. Both
  // triangles wind the same way, so the order of the arguments decides which way the quad faces.
  out.push_back(a);
  out.push_back(b);
  out.push_back(c);
  out.push_back(a);
  out.push_back(c);
  out.push_back(d);
}

constexpr size_t kPointsPerQuad = 6;

}  // namespace

Mesh Mesh::Box(Vector3 size) {
  Mesh mesh;
  mesh.kind_ = Kind::Box;
  mesh.size_ = size;
  return mesh;
}

Mesh Mesh::Sphere(float diameter) {
  Mesh mesh;
  mesh.kind_ = Kind::Sphere;
  // The diameter goes into all three axes, so Size() is the bounding box here too, and half of x
  // is the radius.
  mesh.size_ = Vector3::One() * diameter;
  return mesh;
}

Mesh Mesh::Quad(Vector3 size) {
  Mesh mesh;
  mesh.kind_ = Kind::Quad;
  mesh.size_ = {size.x, size.y, 0.0f};
  return mesh;
}

Mesh Mesh::Ribbon(std::vector<Vector3> centreLine, float width) {
  // NaN < 0 is false, so the comparison alone would let NaN through. A width of 0 is accepted and
  // gives a strip without area.
  if (!std::isfinite(width) || width < 0) {
    throw EngineError(fmt::format("a ribbon needs a width >= 0, got {}", width));
  }
  Mesh mesh;
  mesh.kind_ = Kind::Ribbon;
  mesh.size_ = {width, 0.0f, 0.0f};
  mesh.points_ = std::move(centreLine);
  return mesh;
}

Mesh Mesh::FromTriangles(std::vector<Vector3> triangles) {
  if (triangles.size() % 3 != 0) {
    throw EngineError(fmt::format("a triangle list needs whole triangles, got {} points", triangles.size()));
  }
  Mesh mesh;
  mesh.kind_ = Kind::Triangles;
  mesh.points_ = std::move(triangles);
  return mesh;
}

std::vector<Vector3> Mesh::Triangles() const {
  std::vector<Vector3> out;
  const Vector3 h = size_ * 0.5f;
  switch (kind_) {
    case Kind::None:
      break;
    case Kind::Box: {
      out.reserve(6 * kPointsPerQuad);
      // Turns corner signs into half extents: with size (2, 4, 6), p(-1, 1, -1) is (-1, 2, -3).
      const auto p = [&](float x, float y, float z) { return Vector3{x * h.x, y * h.y, z * h.z}; };
      AddQuad(out, p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), p(1, -1, -1));  // front (-z)
      AddQuad(out, p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), p(-1, -1, 1));      // back (+z)
      AddQuad(out, p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), p(-1, -1, -1));  // left (-x)
      AddQuad(out, p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), p(1, -1, 1));      // right (+x)
      AddQuad(out, p(-1, 1, -1), p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1));      // top (+y)
      AddQuad(out, p(-1, -1, 1), p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1));  // bottom (-y)
      break;
    }
    case Kind::Sphere: {
      out.reserve(kSphereRings * kSphereSegments * kPointsPerQuad);
      const float radius = h.x;
      const auto at = [&](int ring, int segment) {
        // Ring 0 is the +y pole, ring 4 the equator and ring 8 the -y pole. At a pole the segments
        // meet in one point (to within rounding), so one triangle of each quad there has no area.
        const float polar = kPi * static_cast<float>(ring) / kSphereRings;
        const float azimuth = 2.0f * kPi * static_cast<float>(segment) / kSphereSegments;
        return Vector3{radius * portable::Sin(polar) * portable::Cos(azimuth), radius * portable::Cos(polar),
                       radius * portable::Sin(polar) * portable::Sin(azimuth)};
      };
      for (int ring = 0; ring < kSphereRings; ++ring) {
        for (int segment = 0; segment < kSphereSegments; ++segment) {
          AddQuad(out, at(ring, segment), at(ring, segment + 1), at(ring + 1, segment + 1),
                  at(ring + 1, segment));
        }
      }
      break;
    }
    case Kind::Quad:
      out.reserve(kPointsPerQuad);
      AddQuad(out, {-h.x, -h.y, 0}, {-h.x, h.y, 0}, {h.x, h.y, 0}, {h.x, -h.y, 0});
      break;
    case Kind::Ribbon:
      // With no points, the unsigned size() - 1 would wrap to a huge number and reserve would
      // throw. Fewer than two points give an empty list.
      if (points_.size() > 1) out.reserve((points_.size() - 1) * kPointsPerQuad);
      for (size_t i = 1; i < points_.size(); ++i) {
        const Vector3 along = points_[i] - points_[i - 1];
        // A quarter turn of the segment's x-z direction, leaving its slope out: along (0, 0, 2)
        // with width 4 gives side (-2, 0, 0). Each segment uses its own side, so neighbouring
        // quads do not share corners at a bend.
        const Vector3 side = Vector3{-along.z, 0.0f, along.x}.Normalized() * h.x;
        AddQuad(out, points_[i - 1] - side, points_[i - 1] + side, points_[i] + side, points_[i] - side);
      }
      break;
    case Kind::Triangles:
      out = points_;
      break;
  }
  return out;
}

}  // namespace engine
