/*
 * Runs the road subcommands on the source assets and checks what they print against points and
 * curves worked out here from the same road table and sampling functions. RunRoad gives the status
 * and both output streams of a run, and ContentOf turns the standard output of content, snap and
 * resample back into points. The split between the streams is part of what is tested: the Content
 * cell goes to standard output alone, while remarks and refusals go to the error stream.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/command.h"
#include "game/track/road_data.h"
#include "game/track/road_sampling.h"
#include "tests/app/cli_run.h"
#include "tests/support/game_sandbox.h"

namespace {

using engine::Vector3;
using ::testing::HasSubstr;
using RoadRun = app::testing::CliRun;

RoadRun RunRoad(std::vector<std::string> args) {
  // --data-dir is an option of mechakart itself, so it goes before the word "road" and the
  // caller's arguments after it.
  args.insert(args.begin(), {"--data-dir", MECHAKART_SOURCE_ASSETS, "road"});
  return app::testing::RunCli(std::move(args));
}

// The points of the single Content line a command printed.
std::vector<Vector3> ContentOf(const RoadRun& run) {
  EXPECT_EQ(run.status, 0) << run.err;
  std::string line = run.out;
  EXPECT_TRUE(!line.empty() && line.back() == '\n');
  // Guarded because pop_back on an empty string is undefined. With the last line break gone, any
  // other one means that more than the cell was printed.
  if (!line.empty()) line.pop_back();
  EXPECT_EQ(line.find('\n'), std::string::npos) << "only the Content cell goes to stdout";
  // Text that does not parse becomes an empty list, which then fails the caller's comparison of
  // sizes.
  return game::ParseRoadContent(line).value_or(std::vector<Vector3>{});
}

class RoadCommand : public ::testing::Test {
 protected:
  static std::vector<Vector3> TablePoints(int id) { return game::RoadData::Instance().GetPointList(id); }
  test_support::GameSandbox sandbox;
};

TEST_F(RoadCommand, SamplePrintsEveryRoadAsTheRaceSamplesIt) {
  const RoadRun run = RunRoad({"sample"});
  ASSERT_EQ(run.status, 0) << run.err;
  for (int id : game::RoadData::Instance().GetIds()) {
    // The control points are closed into a loop before sampling, so the length, which is the last
    // entry of the running table, includes the way back to the start.
    const auto loop = game::SampleCatmullRomLoop(game::CloseLoop(TablePoints(id)));
    const std::string line =
        fmt::format("road {}: {} control points, {} samples, length {:.2f}", id, TablePoints(id).size(),
                    loop.size(), game::BuildLengthTable(loop).back());
    EXPECT_THAT(run.out, HasSubstr(line));
  }
  const RoadRun one = RunRoad({"sample", "--id", "2"});
  EXPECT_THAT(one.out, HasSubstr("road 2:"));
  EXPECT_THAT(one.out, ::testing::Not(HasSubstr("road 1:")));
}

TEST_F(RoadCommand, ContentReadsBackAsTheTableRow) {
  const std::vector<Vector3> points = ContentOf(RunRoad({"content", "--id", "1"}));
  const std::vector<Vector3> table = TablePoints(1);
  ASSERT_EQ(points.size(), table.size());
  // The points have been through text, so they need only agree within 0.006.
  for (std::size_t i = 0; i < table.size(); ++i)
    EXPECT_TRUE(engine::Approximately(points[i], table[i], 0.006f));
}

TEST_F(RoadCommand, SnapKeepsPointsOnTheCentreOfTheirOwnRoad) {
  const RoadRun run = RunRoad({"snap", "--id", "3"});
  const std::vector<Vector3> points = ContentOf(run);
  const std::vector<Vector3> table = TablePoints(3);
  ASSERT_EQ(points.size(), table.size());
  // A Catmull-Rom curve passes through its control points, so snapping a road to its own centre
  // should hardly move them.
  for (std::size_t i = 0; i < table.size(); ++i) EXPECT_LT(engine::Distance(points[i], table[i]), 0.3f) << i;
  EXPECT_THAT(run.err, HasSubstr("largest move"));
}

TEST_F(RoadCommand, ResampleSpacesPointsEvenlyAlongTheLoop) {
  const RoadRun run = RunRoad({"resample", "--id", "2", "--spacing", "25"});
  const std::vector<Vector3> points = ContentOf(run);
  const auto loop = game::SampleCatmullRomLoop(game::CloseLoop(TablePoints(2)));
  const float pathLen = game::BuildLengthTable(loop).back();
  // A loop of length 1000, for example, should give about 40 points at a spacing of 25, with two
  // more or fewer allowed.
  EXPECT_NEAR(static_cast<float>(points.size()), pathLen / 25.0f, 2.0f);
  EXPECT_EQ(points.front(), loop.front());
  for (std::size_t i = 1; i < points.size(); ++i) {
    // The gap is measured straight, while the spacing runs along the curve. In a bend the straight
    // way is the shorter one, so the lower limit leaves more room than the upper.
    const float gap = engine::Distance(points[i - 1], points[i]);
    EXPECT_GT(gap, 24.0f) << i;
    EXPECT_LT(gap, 25.5f) << i;
  }
}

TEST_F(RoadCommand, BadRequestsSayWhyAndPrintNoContent) {
  struct Case {
    std::vector<std::string> args;
    const char* why;
  };
  // "010" is read as decimal 10; read as octal it would be 8, a road that exists. 1e39 is beyond
  // the largest float, and 99999999999 does not fit a 32-bit id. A spacing of 5000 is a valid
  // number but leaves fewer than the three points a loop needs.
  const Case cases[] = {
      {{"content", "--id", "99"}, "there is no road 99 in Data/RoadData (roads: 1, 2, 3, 4, 5, 6, 7, 8)"},
      {{"resample", "--id", "1", "--spacing", "0"}, "--spacing: must be a number above 0"},
      {{"resample", "--id", "1", "--spacing", "5000"}, "a loop needs at least 3"},
      {{"snap"}, "--id is required"},
      {{"sample", "--id", "x"}, "--id: must be a road id of Data/RoadData, a whole number"},
      {{"sample", "--id", "99999999999"}, "--id: must be a road id"},
      {{"content", "--id", "010"}, "there is no road 10 in"},
      {{"content", "--id", "1", "--resample", "--spacing", "1e39"}, "--spacing: must be a number above 0"},
      {{"content", "--id", "1", "--resample", "--spacing", "nan"}, "--spacing: must be a number above 0"},
      {{"content", "--id", "1", "--spacing", "0x10"}, "--spacing: must be a number above 0"},
  };
  for (const Case& c : cases) {
    const RoadRun run = RunRoad(c.args);
    EXPECT_NE(run.status, 0) << c.args[0];
    EXPECT_THAT(run.err, HasSubstr(c.why)) << c.args[0];
    // The points of a Content cell come with '^' signs, so none on standard output means that no
    // part of a cell was printed.
    EXPECT_EQ(run.out.find('^'), std::string::npos) << c.args[0];
  }
}

TEST_F(RoadCommand, HelpNamesEverySubcommand) {
  const RoadRun run = RunRoad({"--help"});
  EXPECT_EQ(run.status, 0);
  for (const char* name : {"sample", "snap", "resample", "content"}) EXPECT_THAT(run.out, HasSubstr(name));
}

}  // namespace
