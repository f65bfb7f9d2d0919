/*
 * Feeds small tables written inline to the road and endless-track readers and checks the values,
 * the error texts and the road formatter. The text goes straight to the constructors, so no asset
 * files are involved. Bad cells do not stop a table from being built; they throw ParseError when
 * their getter is called, which is why good and bad rows can share one table.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "game/track/road_data.h"
#include "game/track/wu_jing_scenepath_data.h"

namespace game {
namespace {

using engine::Vector3;
using ::testing::HasSubstr;

RoadData Roads(const std::string& rows) {
  return RoadData(TableSource{"Data/RoadData", "Id,Note,Type,Content\r\n" + rows});
}

TEST(RoadDataTest, ReadsPointsInOrderIgnoringExtraNumbers) {
  // 1e2 reads as 100, the 99 and 98 after the third number are dropped, and the space before 5 is
  // accepted.
  const RoadData roads = Roads("1,oval,,1*2*3^-4.5*0*1e2\r\n2,short,,0*0*0*99*98^10* 5*7\r\n");
  EXPECT_EQ(roads.GetPointList(1), (std::vector<Vector3>{{1, 2, 3}, {-4.5f, 0, 100}}));
  EXPECT_EQ(roads.GetPointList(2), (std::vector<Vector3>{{0, 0, 0}, {10, 5, 7}}));
  EXPECT_EQ(roads.GetNote(1), "oval");
  EXPECT_EQ(roads.GetIds(), (std::vector<int>{1, 2}));
}

TEST(RoadDataTest, BadPointsNameTheLineTheIdAndThePoint) {
  const RoadData roads = Roads("3,,,1*2*3^4*5\r\n4,,,1*2*3^^7*8*9\r\n5,,,1*x*3\r\n6,,,\r\n");
  struct Case {
    int id;
    const char* fragment;
  };
  // Points count from 1: the doubled ^ in row 4 makes an empty point 2, and the empty cell of row
  // 6 an empty point 1. Id 7 has no row, so its message gives no line.
  for (const Case& c : {Case{3, "line 2 (id 3), column Content: \"4*5\" is not a point \"x*y*z\" (point 2"},
                        Case{4, "line 3 (id 4), column Content: \"\" is not a point \"x*y*z\" (point 2"},
                        Case{5, "line 4 (id 5), column Content: \"1*x*3\""},
                        Case{6, "line 5 (id 6), column Content: \"\" is not a point \"x*y*z\" (point 1"},
                        Case{7, ": there is no road 7"}}) {
    engine::LogCapture quiet;
    try {
      roads.GetPointList(c.id);
      ADD_FAILURE() << "row " << c.id << " should not read";
    } catch (const engine::ParseError& e) {
      EXPECT_THAT(e.what(), ::testing::StartsWith("Data/RoadData"));
      EXPECT_THAT(e.what(), HasSubstr(c.fragment));
    }
  }
}

TEST(RoadDataTest, FormattedContentReadsBackAsThePoints) {
  const std::vector<Vector3> points = {{0.004f, -0.001f, 12.5f}, {-310.256f, 42, 1000.1f}, {7, 0, -3}};
  const std::string content = FormatRoadContent(points);
  // Numbers are rounded to two decimals without trailing zeros, and -0.001 becomes 0, not -0.
  EXPECT_EQ(content, "0*0*12.5^-310.26*42*1000.1^7*0*-3");
  const std::vector<Vector3> read = Roads("1,,," + content + "\r\n").GetPointList(1);
  ASSERT_EQ(read.size(), points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    // Rounding to two decimals moves a number by up to 0.005, so the tolerance lies just above
    // that.
    EXPECT_TRUE(engine::Approximately(read[i], points[i], 0.006f)) << i;
  }
}

TEST(WuJingScenepathDataTest, TypedColumnsParseOrFail) {
  const WuJingScenepathData tracks(
      TableSource{"Data/WuJingScenepathData",
                  "Id,SceneName,PathModelName,PathId,InitTime,ReduceTime,MinTime\r\n"
                  "1,Scene1,Road1, 3,90.5,2,40\r\n"
                  "2,Scene2,Road2,two,x,,40\r\n"});
  EXPECT_EQ(tracks.GetSceneName(1), "Scene1");
  EXPECT_EQ(tracks.GetPathModelName(1), "Road1");
  EXPECT_EQ(tracks.GetPathID(1), 3);
  EXPECT_FLOAT_EQ(tracks.GetInitTime(1), 90.5f);
  EXPECT_FLOAT_EQ(tracks.GetReduceTime(1), 2);
  EXPECT_FLOAT_EQ(tracks.GetMinTime(1), 40);
  // Row 2 fails on a word, a letter and an empty cell, while row 1 of the same table still reads.
  EXPECT_THROW(tracks.GetPathID(2), engine::ParseError);
  EXPECT_THROW(tracks.GetInitTime(2), engine::ParseError);
  EXPECT_THROW(tracks.GetReduceTime(2), engine::ParseError);
}

}  // namespace
}  // namespace game
