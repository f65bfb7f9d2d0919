#include "game/track/road_sampling.h"

#include <algorithm>
#include <cstring>

namespace game {

using engine::Vector3;

std::vector<Vector3> SampleCatmullRomLoop(std::span<const Vector3> points) {
  std::vector<Vector3> samples;
  const std::size_t m = points.size();
  if (m < 2) return samples;

  // One phantom control point before the first and one after the last carry
  // the end tangents.
  std::vector<Vector3> c(m + 2);
  std::copy(points.begin(), points.end(), c.begin() + 1);
  if (c[1] == c[m]) {
    c[0] = c[m - 1];
    c[m + 1] = c[2];
  } else {
    c[0] = c[1] + (c[1] - c[2]);
    c[m + 1] = c[m] + (c[m] - c[m - 1]);
  }

  const std::size_t sections = m - 1;
  const std::size_t n = static_cast<std::size_t>(kSamplesPerControlPoint) * m;
  samples.reserve(n + 1);
  // The cubic's coefficients of the section being sampled, worked out once
  // for its hundred or so samples.
  std::size_t section = sections;
  Vector3 cubic;
  Vector3 square;
  Vector3 linear;
  Vector3 constant;
  for (std::size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n);
    const float ts = t * static_cast<float>(sections);
    const std::size_t k = std::min(static_cast<std::size_t>(ts), sections - 1);
    const float u = ts - static_cast<float>(k);
    if (k != section) {
      section = k;
      const Vector3 a = c[k];
      const Vector3 b = c[k + 1];
      const Vector3 cc = c[k + 2];
      const Vector3 d = c[k + 3];
      cubic = -a + 3.0f * b - 3.0f * cc + d;
      square = 2.0f * a - 5.0f * b + 4.0f * cc - d;
      linear = -a + cc;
      constant = 2.0f * b;
    }
    const float u2 = u * u;
    const float u3 = u2 * u;
    samples.push_back(0.5f * (cubic * u3 + square * u2 + linear * u + constant));
  }
  // At the very end the curve reaches the last control point; rounding in the
  // cubic would leave a hair-thin seam where a closed loop meets its start.
  samples.push_back(c[m]);
  return samples;
}

const std::vector<Vector3>& SampledLoop(std::span<const Vector3> points) {
  static std::vector<Vector3> sampledPoints;
  static std::vector<Vector3> samples;
  // Compared bit for bit, so that a NaN or a signed zero is a point of its own.
  const bool same =
      sampledPoints.size() == points.size() &&
      (points.empty() || std::memcmp(sampledPoints.data(), points.data(), points.size_bytes()) == 0);
  if (!same) {
    samples = SampleCatmullRomLoop(points);
    sampledPoints.assign(points.begin(), points.end());
  }
  return samples;
}

std::vector<float> BuildLengthTable(std::span<const Vector3> samples) {
  std::vector<float> lens;
  if (samples.size() < 2) return lens;
  lens.reserve(samples.size());
  float total = 0.0f;
  lens.push_back(total);
  for (std::size_t i = 1; i < samples.size(); ++i) {
    total += engine::Distance(samples[i - 1], samples[i]);
    lens.push_back(total);
  }
  return lens;
}

std::vector<PathSegment> BuildSegmentTable(std::span<const Vector3> samples, std::span<const float> lens) {
  const std::size_t count = std::min(samples.size(), lens.size());
  std::vector<PathSegment> segments;
  segments.reserve(count);
  for (std::size_t i = 0; i < count; ++i)
    segments.push_back(SegmentAt(samples.data(), lens.data(), count, i));
  return segments;
}

}  // namespace game
