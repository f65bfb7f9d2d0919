// Mesh: a simple description of what a renderer draws: a kind and a size, or
// a line or triangle list, all in the object's local frame. Enough for a
// front-end to draw boxes, balls, quads and ribbons (strips along a line), and for tools to
// turn into colliders (Triangles).
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

class Mesh {
 public:
  enum class Kind { None, Box, Sphere, Quad, Ribbon, Triangles };

  Mesh() = default;
  // Centred on the origin.
  static Mesh Box(Vector3 size = Vector3::One());
  static Mesh Sphere(float diameter = 1.0f);
  // In the x-y plane, facing -z; size.z is ignored.
  static Mesh Quad(Vector3 size = Vector3::One());
  // A flat strip `width` wide along the centre line, level across (its side
  // is horizontal, as a path on the ground has).
  static Mesh Ribbon(std::vector<Vector3> centreLine, float width);
  // Every three points make a triangle; EngineError when the count is not a
  // multiple of three.
  static Mesh FromTriangles(std::vector<Vector3> triangles);

  Kind GetKind() const { return kind_; }
  Vector3 Size() const { return size_; }
  // The centre line of a ribbon or the points of a triangle list.
  const std::vector<Vector3>& Points() const { return points_; }

  // The surface as a triangle list, three points per triangle.
  std::vector<Vector3> Triangles() const;

 private:
  Kind kind_ = Kind::None;
  Vector3 size_;
  std::vector<Vector3> points_;
};

}  // namespace engine
