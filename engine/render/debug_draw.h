// DebugDraw: line segments drawn by tools and debugging aids, kept in a list
// that a renderer reads each frame. Each line lasts `duration` seconds of game
// time; a line of duration 0 lasts for the frame it was drawn in. Expired
// lines are dropped when lines are drawn or read; at most kMaxLines are kept
// (the oldest go first). An infinite duration keeps a line until Clear.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct DebugLine {
  Vector3 from;
  Vector3 to;
  Color color;
  float until = 0.0f;  // game time it lasts to
  int64_t frame = 0;   // frame it was drawn in
};

class DebugDraw {
 public:
  static constexpr size_t kMaxLines = 65536;

  static void Line(Vector3 from, Vector3 to, Color color = Color::White(), float duration = 0.0f);
  // From origin along direction (its length is the ray's length).
  static void Ray(Vector3 origin, Vector3 direction, Color color = Color::White(), float duration = 0.0f);
  // The lines to draw now.
  static const std::vector<DebugLine>& Lines();
  static void Clear();
};

}  // namespace engine
