#include "game/track/road_sampling.h"

#include <cmath>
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

}  // namespace
}  // namespace game
