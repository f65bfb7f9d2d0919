#include "game/track/road_sampling.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::Vector3;

const std::vector<Vector3> kSquare = {{0, 0, 0}, {0, 0, 100}, {100, 0, 100}, {100, 0, 0}};

struct Loop {
  std::vector<Vector3> samples;
  std::vector<float> lens;
  float pathLen = 0.0f;
  Vector3 At(float len, float offset) const { return PointOnPath(samples, lens, pathLen, len, offset); }
};

Loop MakeLoop(const std::vector<Vector3>& controlPoints) {
  Loop loop;
  loop.samples = SampleCatmullRomLoop(CloseLoop(controlPoints));
  loop.lens = BuildLengthTable(loop.samples);
  loop.pathLen = loop.lens.back();
  return loop;
}

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(RoadSamplingTest, ClosedLoopHasHundredSamplesPerPointAndMeetsItsStart) {
  const std::vector<std::vector<Vector3>> roads = {
      {{0, 0, 0}, {10, 0, 50}, {-20, 5, 80}},
      kSquare,
      {{3, 1, 4}, {1, 5, 9}, {2, 6, 5}, {3, 5, 8}, {9, 7, 9}, {3, 2, 3}, {8, 4, 6}},
  };
  for (const auto& road : roads) {
    const std::vector<Vector3> samples = SampleCatmullRomLoop(CloseLoop(road));
    ASSERT_EQ(samples.size(), 100 * (road.size() + 1) + 1);
    EXPECT_EQ(samples.front(), road.front());
    EXPECT_EQ(samples.back(), road.front());
  }
}

TEST(RoadSamplingTest, ClosedLoopHasNoKinkWhereItMeetsItsStart) {
  // The phantom end points wrap around the loop, so the heading leaving the
  // start is the heading arriving at it.
  const std::vector<Vector3> samples = SampleCatmullRomLoop(CloseLoop(kSquare));
  const Vector3 leaving = LeftOf(samples[0], samples[1]);
  const Vector3 arriving = LeftOf(samples[samples.size() - 2], samples.back());
  EXPECT_GT(engine::Dot(leaving, arriving), 0.999f);
}

TEST(RoadSamplingTest, SplinePassesThroughEveryControlPoint) {
  const std::vector<Vector3> samples = SampleCatmullRomLoop(CloseLoop(kSquare));
  for (const Vector3& point : kSquare) {
    float nearest = std::numeric_limits<float>::max();
    for (const Vector3& sample : samples) nearest = std::min(nearest, engine::Distance(sample, point));
    EXPECT_LT(nearest, 1.0f) << point.x << "," << point.z;
  }
}

TEST(RoadSamplingTest, OpenPolylineExtrapolatesItsEnds) {
  // Evenly spaced points on a line: extrapolated end tangents keep the curve on
  // the line at an even pace, from the first point to the last.
  const std::vector<Vector3> line = {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}};
  const std::vector<Vector3> samples = SampleCatmullRomLoop(line);
  ASSERT_EQ(samples.size(), 301u);
  for (std::size_t i = 0; i < samples.size(); i += 25) {
    ExpectNear(samples[i], {0, 0, 20.0f * static_cast<float>(i) / 300.0f});
  }
  EXPECT_EQ(samples.back(), line.back());
}

TEST(RoadSamplingTest, TooFewPointsGiveNoPath) {
  EXPECT_TRUE(SampleCatmullRomLoop({}).empty());
  const std::vector<Vector3> one = {{1, 2, 3}};
  EXPECT_TRUE(SampleCatmullRomLoop(one).empty());
  EXPECT_TRUE(BuildLengthTable(one).empty());
}

TEST(RoadSamplingTest, LengthTableAddsStraightSteps) {
  const std::vector<Vector3> samples = {{0, 0, 0}, {3, 4, 0}, {3, 4, 0}, {3, 4, 10}};
  EXPECT_EQ(BuildLengthTable(samples), (std::vector<float>{0, 5, 5, 15}));
}

TEST(PointOnPathTest, DistancesWrapOnlyPastTheEnd) {
  const Loop loop = MakeLoop(kSquare);
  ExpectNear(loop.At(loop.pathLen * 2.5f, 0), loop.At(loop.pathLen * 0.5f, 0));
  ExpectNear(loop.At(loop.pathLen * 1.25f, 3), loop.At(loop.pathLen * 0.25f, 3));
  EXPECT_EQ(loop.At(loop.pathLen, 0), kSquare.front());
  EXPECT_EQ(loop.At(0, 0), kSquare.front());
}

TEST(PointOnPathTest, NegativeDistanceStaysAtTheStart) {
  const Loop loop = MakeLoop(kSquare);
  EXPECT_EQ(loop.At(-40, 0), loop.samples.front());
  const Vector3 side = LeftOf(loop.samples[0], loop.samples[1]);
  ExpectNear(loop.At(-40, 7), loop.samples.front() + side * 7);
}

TEST(PointOnPathTest, PositiveOffsetsLieToTheLeft) {
  // Driving along +z with x to the right, left is -x.
  const std::vector<Vector3> samples = {{0, 2, 0}, {0, 2, 10}, {0, 2, 20}};
  const std::vector<float> lens = BuildLengthTable(samples);
  const float pathLen = lens.back();
  struct Case {
    float len, offset;
    Vector3 expected;
  };
  for (const Case& c : {Case{5, 5, {-5, 2, 5}}, Case{5, -5, {5, 2, 5}}, Case{15, 0, {0, 2, 15}},
                        Case{12.5f, 18, {-18, 2, 12.5f}}}) {
    ExpectNear(PointOnPath(samples, lens, pathLen, c.len, c.offset), c.expected);
  }
}

TEST(PointOnPathTest, HugeDistancesAndDegeneratePathsStayFinite) {
  const Loop loop = MakeLoop(kSquare);
  // Far beyond the point where subtracting one lap changes nothing in float.
  const Vector3 far = loop.At(1e12f, 4);
  EXPECT_TRUE(std::isfinite(far.x) && std::isfinite(far.z));
  ExpectNear(loop.At(loop.pathLen * 200 + 10, 0), loop.At(10, 0), 0.05f);

  EXPECT_EQ(PointOnPath({}, {}, 0, 5, 5), Vector3::Zero());
  // A path of one repeated point has length 0: no endless wrap, no NaN.
  const std::vector<Vector3> still = {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}};
  const std::vector<float> lens = BuildLengthTable(still);
  EXPECT_EQ(PointOnPath(still, lens, lens.back(), 3, 2), (Vector3{1, 1, 1}));
}

// The plain look-up (lap by lap, bisection, interpolation): the faster ones
// must give the same bits for every input.
Vector3 PlainLookUp(const std::vector<Vector3>& samples, const std::vector<float>& lens, float pathLen,
                    float len, float offset) {
  const std::size_t count = std::min(samples.size(), lens.size());
  if (count == 0) return Vector3::Zero();
  if (pathLen > 0.0f && len > pathLen) {
    if (len > pathLen * 64.0f) {
      len = std::fmod(len, pathLen);
      if (len == 0.0f) len = pathLen;
    } else {
      while (len > pathLen) len -= pathLen;
    }
  }
  std::size_t lo = 0;
  std::size_t hi = count - 1;
  while (hi - lo > 1) {
    const std::size_t mid = (lo + hi) / 2;
    if (len < lens[mid]) {
      hi = mid;
    } else {
      lo = mid;
    }
  }
  const std::size_t next = lo + 1 < count ? lo + 1 : 0;
  const float span = lens[next] - lens[lo];
  const float f = span > 0.0f ? engine::Clamp01((len - lens[lo]) / span) : 0.0f;
  const Vector3 a = samples[lo];
  const Vector3 b = samples[next];
  const Vector3 centre = a + (b - a) * f;
  if (offset == 0.0f) return centre;
  const float dx = b.x - a.x;
  const float dz = b.z - a.z;
  const float length = std::sqrt(dx * dx + dz * dz);
  const Vector3 side = length > engine::kEpsilon ? Vector3{-dz / length, 0.0f, dx / length} : Vector3::Zero();
  return centre + side * offset;
}

std::array<std::uint32_t, 3> Bits(Vector3 v) {
  return {std::bit_cast<std::uint32_t>(v.x), std::bit_cast<std::uint32_t>(v.y),
          std::bit_cast<std::uint32_t>(v.z)};
}

// Every sample boundary and its float neighbours, in several laps (the last
// one far enough to be reduced with fmod), and the ends of the float range.
std::vector<float> AwkwardLengths(const std::vector<float>& lens, float pathLen) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  std::vector<float> out = {0.0f,  -0.0f, -1.0f, -1e9f,
                            1e12f, kInf,  -kInf, std::numeric_limits<float>::quiet_NaN()};
  for (const float lap : {0.0f, 1.0f, 2.0f, 70.0f}) {
    for (const float len : lens) {
      const float at = len + lap * pathLen;
      out.insert(out.end(), {at, std::nextafter(at, -kInf), std::nextafter(at, kInf)});
    }
  }
  return out;
}

struct Table {
  std::vector<Vector3> samples;
  std::vector<float> lens;
};

// A sampled loop, a path with coincident samples (segments of no length, so
// equal entries in the table), and paths of two samples and of one.
std::vector<Table> AwkwardTables() {
  std::vector<Table> tables;
  const Loop loop = MakeLoop(kSquare);
  tables.push_back({loop.samples, loop.lens});
  const std::vector<Vector3> stutter = {{0, 0, 0},   {0, 0, 10}, {0, 0, 10}, {0, 0, 10},
                                        {10, 1, 10}, {10, 1, 0}, {10, 1, 0}, {0, 0, 0}};
  tables.push_back({stutter, BuildLengthTable(stutter)});
  const std::vector<Vector3> two = {{0, 0, 0}, {3, 0, 4}};
  tables.push_back({two, BuildLengthTable(two)});
  tables.push_back({{{1, 2, 3}}, {0.0f}});
  return tables;
}

constexpr float kOffsets[] = {0.0f, -0.0f, 7.5f, -18.0f};

TEST(PointOnPathTest, MatchesThePlainBisectionBitForBit) {
  // On the samples themselves and over their segment table.
  for (const Table& t : AwkwardTables()) {
    const float pathLen = t.lens.back();
    const std::vector<PathSegment> segments = BuildSegmentTable(t.samples, t.lens);
    ASSERT_EQ(segments.size(), t.samples.size());
    for (const float len : AwkwardLengths(t.lens, pathLen)) {
      for (const float offset : kOffsets) {
        const auto plain = Bits(PlainLookUp(t.samples, t.lens, pathLen, len, offset));
        ASSERT_EQ(Bits(PointOnPath(t.samples, t.lens, pathLen, len, offset)), plain)
            << t.samples.size() << " samples, len " << len << ", offset " << offset;
        const PathPoints points =
            PointsOnSegments(segments.data(), t.lens.data(), segments.size(), pathLen, len, offset);
        ASSERT_EQ(Bits(points.shifted), plain)
            << t.samples.size() << " segments, len " << len << ", offset " << offset;
        ASSERT_EQ(Bits(points.centre), Bits(PlainLookUp(t.samples, t.lens, pathLen, len, 0.0f)))
            << t.samples.size() << " segments, len " << len;
      }
    }
  }
}

TEST(PointsOnPathNearTest, AnyHintGivesThePlainPointsAndIsLeftAtTheirSegment) {
  for (const Table& t : AwkwardTables()) {
    const std::size_t count = t.samples.size();
    const float pathLen = t.lens.back();
    const std::vector<PathSegment> segments = BuildSegmentTable(t.samples, t.lens);
    for (const float len : AwkwardLengths(t.lens, pathLen)) {
      const std::size_t segment = SegmentByBisection(t.lens.data(), count, WrapPathLen(len, pathLen));
      // Behind, on, just past and far past the segment, and out of the table.
      for (const std::size_t start : {std::size_t{0}, segment - 1, segment, segment + 1, segment + 2,
                                      segment + 5, count - 2, count + 10}) {
        // On the samples themselves and over their segment table.
        PathHint hint{start};
        PathHint segmentHint{start};
        for (const PathPoints& points :
             {PointsOnPathNear(t.samples.data(), t.lens.data(), count, pathLen, len, kOffsets[2], hint),
              PointsOnSegmentsNear(segments.data(), t.lens.data(), count, pathLen, len, kOffsets[2],
                                   segmentHint)}) {
          ASSERT_EQ(Bits(points.centre), Bits(PlainLookUp(t.samples, t.lens, pathLen, len, 0.0f)))
              << count << " samples, len " << len << ", hint " << start;
          ASSERT_EQ(Bits(points.shifted), Bits(PlainLookUp(t.samples, t.lens, pathLen, len, kOffsets[2])))
              << count << " samples, len " << len << ", hint " << start;
        }
        ASSERT_EQ(hint.segment, segment);
        ASSERT_EQ(segmentHint.segment, segment);
      }
    }
  }
}

TEST(PointsOnPathNearTest, AWalkOverLapsWithItsOwnHintGivesThePlainPoints) {
  const Loop loop = MakeLoop(kSquare);
  // Steps within a segment, to the next, over several, and now and then back.
  const float strides[] = {0.37f, 0.9f, 3.1f, 9.7f, -2.0f};
  PathHint hint;
  float len = -5.0f;
  for (int i = 0; len < loop.pathLen * 3.0f; ++i) {
    len += strides[i % 5];
    for (const float offset : kOffsets) {
      const PathPoints points = PointsOnPathNear(loop.samples.data(), loop.lens.data(), loop.samples.size(),
                                                 loop.pathLen, len, offset, hint);
      ASSERT_EQ(Bits(points.centre), Bits(PlainLookUp(loop.samples, loop.lens, loop.pathLen, len, 0.0f)))
          << len;
      ASSERT_EQ(Bits(points.shifted), Bits(PlainLookUp(loop.samples, loop.lens, loop.pathLen, len, offset)))
          << len << ", offset " << offset;
    }
  }
}

TEST(RoadSamplingTest, SampledLoopFollowsThePointsItIsGiven) {
  // Each ask gives the sampling of its own points, whether they are the last
  // ones asked about, others, the earlier ones again, or the same but for one
  // signed zero or a NaN.
  const std::vector<Vector3> square = CloseLoop(kSquare);
  std::vector<Vector3> moved = square;
  moved[2].x += 1.0f;
  std::vector<Vector3> signedZero = square;
  signedZero[1].x = -0.0f;
  std::vector<Vector3> broken = square;
  broken[1].y = std::numeric_limits<float>::quiet_NaN();
  const std::vector<std::vector<Vector3>> asks = {square, square,     moved,  square, {},
                                                  square, signedZero, broken, broken};
  for (std::size_t i = 0; i < asks.size(); ++i) {
    SCOPED_TRACE(i);
    const std::vector<Vector3> expected = SampleCatmullRomLoop(asks[i]);
    const std::vector<Vector3>& samples = SampledLoop(asks[i]);
    ASSERT_EQ(samples.size(), expected.size());
    for (std::size_t k = 0; k < samples.size(); ++k) {
      ASSERT_EQ(Bits(samples[k]), Bits(expected[k])) << k;
    }
  }
}

}  // namespace
}  // namespace game
