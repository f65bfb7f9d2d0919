// The geometry of a road loop: Catmull-Rom sampling of the control points, the
// cumulative length table, and the (distance, lateral offset) look-up that
// every moving thing of a race goes through. Pure functions, so the road
// manager, the authoring component and the road models all share one loop.
#pragma once

#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace game {

// How many samples each control point (the repeated closing one included)
// contributes to the sampled loop.
inline constexpr int kSamplesPerControlPoint = 100;

// The control points of a road with the first appended again, which is how a
// loop is closed for sampling.
inline std::vector<engine::Vector3> CloseLoop(std::vector<engine::Vector3> points) {
  if (!points.empty()) points.push_back(points.front());
  return points;
}

// The uniform Catmull-Rom spline through points, sampled at
// kSamplesPerControlPoint * points.size() + 1 evenly spread parameter values,
// both ends included. When the last point repeats the first, the end tangents
// wrap around so the loop closes smoothly; otherwise they are extrapolated.
// Fewer than two points give no samples.
std::vector<engine::Vector3> SampleCatmullRomLoop(std::span<const engine::Vector3> points);

// SampleCatmullRomLoop(points), kept for the points last asked about: a race
// samples its road for its own loop, for the road model and for the ground
// under it, from the same points each time. The result stays valid until the
// next call with other points.
const std::vector<engine::Vector3>& SampledLoop(std::span<const engine::Vector3> points);

// The length travelled up to each sample, by straight steps between them:
// element 0 is 0 and the last is the whole length. Empty for fewer than two
// samples, which make no path.
std::vector<float> BuildLengthTable(std::span<const engine::Vector3> samples);

// The horizontal unit vector to the left of the direction from a to b, that
// is the normalised cross product of b - a with up; zero when a and b are
// vertically aligned. Spelled out here so the hot path inlines it.
inline engine::Vector3 LeftOf(engine::Vector3 a, engine::Vector3 b) {
  const float dx = b.x - a.x;
  const float dz = b.z - a.z;
  const float length = std::sqrt(dx * dx + dz * dz);
  if (!(length > engine::kEpsilon)) return engine::Vector3::Zero();
  return {-dz / length, 0.0f, dx / length};
}

// len with whole laps taken off while it lies past the end of a path of
// length pathLen (one exactly at the end stays; negative ones are kept).
inline float WrapPathLen(float len, float pathLen) {
  if (pathLen > 0.0f && len > pathLen) {
    // Subtracting lap by lap is what the race expects; a distance of many
    // laps (or a huge one, where len - pathLen rounds back to len) would
    // never finish that way, so it is reduced in one exact step instead.
    constexpr float kLapsBySubtraction = 64.0f;
    if (len > pathLen * kLapsBySubtraction) {
      len = std::fmod(len, pathLen);
      if (len == 0.0f) len = pathLen;
    } else {
      while (len > pathLen) len -= pathLen;
    }
  }
  return len;
}

// The first sample of the segment that holds len (already wrapped), by
// bisection over the count entries of the length table: 0 before the start,
// count - 2 at or past the end.
inline std::size_t SegmentByBisection(const float* lens, std::size_t count, float len) {
  std::size_t lo = 0;
  std::size_t hi = count == 0 ? 0 : count - 1;
  while (hi - lo > 1) {
    const std::size_t mid = (lo + hi) / 2;
    if (len < lens[mid]) {
      hi = mid;
    } else {
      lo = mid;
    }
  }
  return lo;
}

// Where a mover found itself on the path at its last look-up; anything moving
// along the loop finds itself there or a segment or two on at the next.
struct PathHint {
  std::size_t segment = 0;
};

// The segment SegmentByBisection gives, for a length table that never
// decreases (as BuildLengthTable builds it), found by trying the hinted
// segment and the next few before bisecting. Bisection always ends on the one
// segment whose start is at or before len (or is the first) and whose end is
// past len (or is the last), so checking that bracket gives the same answer.
inline std::size_t SegmentNear(const float* lens, std::size_t count, float len, PathHint& hint) {
  // Even a boosted car passes only a sample or two per step; a longer jump
  // (a lap's wrap, a car put back) is rare enough to bisect.
  constexpr std::size_t kSegmentsAhead = 4;
  const std::size_t last = count < 2 ? 0 : count - 2;
  std::size_t segment = hint.segment;
  if (segment <= last) {
    if (segment == 0 || !(len < lens[segment])) {
      for (std::size_t tries = 0; tries <= kSegmentsAhead; ++tries, ++segment) {
        if (segment == last || len < lens[segment + 1]) {
          hint.segment = segment;
          return segment;
        }
        // Not before the end of this segment: so not before the start of the next.
      }
    } else if (segment - 1 == 0 || !(len < lens[segment - 1])) {
      // Before the start of this segment: so before the end of the one behind.
      hint.segment = segment - 1;
      return segment - 1;
    }
  }
  hint.segment = SegmentByBisection(lens, count, len);
  return hint.segment;
}

// A point of the path on the centre line and the same point moved sideways.
struct PathPoints {
  engine::Vector3 centre;
  engine::Vector3 shifted;
};

// What a look-up needs of the segment from one sample to the next, worked
// out once: its start, the step to its end, its length in the length table
// and the level direction to its left. The segment of the last sample runs
// back to the first.
struct PathSegment {
  engine::Vector3 start;
  engine::Vector3 step;
  engine::Vector3 left;
  float span = 0.0f;
};

// The segment that starts at sample lo of the count > 0 samples.
inline PathSegment SegmentAt(const engine::Vector3* samples, const float* lens, std::size_t count,
                             std::size_t lo) {
  const std::size_t next = lo + 1 < count ? lo + 1 : 0;
  return {samples[lo], samples[next] - samples[lo], LeftOf(samples[lo], samples[next]),
          lens[next] - lens[lo]};
}

// SegmentAt for each of the first min(samples, lens) samples.
std::vector<PathSegment> BuildSegmentTable(std::span<const engine::Vector3> samples,
                                           std::span<const float> lens);

// The points at len (already wrapped) on a segment that starts at startLen
// along the path.
inline PathPoints PointsOnSegment(const PathSegment& segment, float startLen, float len, float offset) {
  // Coincident samples make a segment of no length; its start stands for it.
  const float f = segment.span > 0.0f ? engine::Clamp01((len - startLen) / segment.span) : 0.0f;
  // The start plus the step times f: the same sums as Vector3::LerpUnclamped.
  const engine::Vector3 centre = segment.start + segment.step * f;
  // A zero offset keeps the centre exactly, signed zeros included.
  if (offset == 0.0f) return {centre, centre};
  return {centre, centre + segment.left * offset};
}

// The points at len (already wrapped) on the segment that starts at sample
// lo of the count > 0 samples.
inline PathPoints PointsOnSegment(const engine::Vector3* samples, const float* lens, std::size_t count,
                                  std::size_t lo, float len, float offset) {
  return PointsOnSegment(SegmentAt(samples, lens, count, lo), lens[lo], len, offset);
}

// The centre point at distance len along the sampled path and the same point
// moved offset sideways (positive to the left of the direction of travel).
// Distances past the end wrap (one exactly at the end does not; negative ones
// stay at the start). An empty path gives the origin.
inline PathPoints PointsOnPath(const engine::Vector3* samples, const float* lens, std::size_t count,
                               float pathLen, float len, float offset) {
  if (count == 0) return {engine::Vector3::Zero(), engine::Vector3::Zero()};
  len = WrapPathLen(len, pathLen);
  return PointsOnSegment(samples, lens, count, SegmentByBisection(lens, count, len), len, offset);
}

// The shifted point of PointsOnPath. Called several times per physics step
// for every car and prop, so it is a bisection over the length table with no
// allocation.
inline engine::Vector3 PointOnPath(const engine::Vector3* samples, const float* lens, std::size_t count,
                                   float pathLen, float len, float offset) {
  return PointsOnPath(samples, lens, count, pathLen, len, offset).shifted;
}

// PointsOnPath from a search that starts at the hint, for a length table
// that never decreases; the hint is left at the segment found.
inline PathPoints PointsOnPathNear(const engine::Vector3* samples, const float* lens, std::size_t count,
                                   float pathLen, float len, float offset, PathHint& hint) {
  if (count == 0) return {engine::Vector3::Zero(), engine::Vector3::Zero()};
  len = WrapPathLen(len, pathLen);
  return PointsOnSegment(samples, lens, count, SegmentNear(lens, count, len, hint), len, offset);
}

// PointsOnPath and PointsOnPathNear over a segment table built from the
// samples (BuildSegmentTable): the same points, bit for bit.
inline PathPoints PointsOnSegments(const PathSegment* segments, const float* lens, std::size_t count,
                                   float pathLen, float len, float offset) {
  if (count == 0) return {engine::Vector3::Zero(), engine::Vector3::Zero()};
  len = WrapPathLen(len, pathLen);
  const std::size_t lo = SegmentByBisection(lens, count, len);
  return PointsOnSegment(segments[lo], lens[lo], len, offset);
}

inline PathPoints PointsOnSegmentsNear(const PathSegment* segments, const float* lens, std::size_t count,
                                       float pathLen, float len, float offset, PathHint& hint) {
  if (count == 0) return {engine::Vector3::Zero(), engine::Vector3::Zero()};
  len = WrapPathLen(len, pathLen);
  const std::size_t lo = SegmentNear(lens, count, len, hint);
  return PointsOnSegment(segments[lo], lens[lo], len, offset);
}

inline engine::Vector3 PointOnPath(std::span<const engine::Vector3> samples, std::span<const float> lens,
                                   float pathLen, float len, float offset) {
  const std::size_t count = samples.size() < lens.size() ? samples.size() : lens.size();
  return PointOnPath(samples.data(), lens.data(), count, pathLen, len, offset);
}

}  // namespace game
