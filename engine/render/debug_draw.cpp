#include "engine/render/debug_draw.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"

namespace engine {
namespace {

struct LineList {
  std::vector<DebugLine> lines;
  int64_t prunedFrame = -1;
  float prunedTime = 0.0f;
  int64_t prunedWorld = 0;  // the world's reset count at the last prune
};

LineList& List() {
  static LineList list;
  return list;
}

// Drops what has expired; once per frame is enough, except after a world
// reset, when time runs again from zero and every old line goes.
void Prune(LineList& list) {
  const World& world = World::Instance();
  const int64_t frame = world.FrameCount();
  const float now = world.Time();
  if (world.ResetCount() != list.prunedWorld || frame < list.prunedFrame || now < list.prunedTime) {
    list.lines.clear();
  } else if (frame != list.prunedFrame) {
    std::erase_if(list.lines,
                  [&](const DebugLine& line) { return line.frame != frame && line.until <= now; });
  }
  list.prunedFrame = frame;
  list.prunedTime = now;
  list.prunedWorld = world.ResetCount();
}

}  // namespace

void DebugDraw::Line(Vector3 from, Vector3 to, Color color, float duration) {
  LineList& list = List();
  Prune(list);
  const World& world = World::Instance();
  const float lasting = std::isnan(duration) ? 0.0f : std::max(duration, 0.0f);
  // Dropping a quarter at a time keeps a flood of lines from costing a copy each.
  if (list.lines.size() >= kMaxLines)
    list.lines.erase(list.lines.begin(), list.lines.begin() + kMaxLines / 4);
  list.lines.push_back({from, to, color, world.Time() + lasting, world.FrameCount()});
}

void DebugDraw::Ray(Vector3 origin, Vector3 direction, Color color, float duration) {
  Line(origin, origin + direction, color, duration);
}

const std::vector<DebugLine>& DebugDraw::Lines() {
  LineList& list = List();
  Prune(list);
  return list.lines;
}

void DebugDraw::Clear() {
  List().lines.clear();
}

}  // namespace engine
