/*
 * Runs the road and endless-track table checks over CSV files in a folder of the test's own and
 * compares the problems they report. The fixture starts from copies of three shipped tables. A
 * test overwrites those it wants to break, then runs both checks over what the folder now holds.
 * Tables left alone stay as shipped, and they take part too, since the checks compare ids across
 * tables.
 */
#include "game/track/road_table_checks.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "tests/support/data_sandbox.h"

namespace game {
namespace {

using ::testing::HasSubstr;

class RoadTableChecksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = sandbox.UseEmptyAssets();
    for (const char* name : {"RoadData", "WuJingScenepathData", "GameLevelData"}) {
      const std::string file = std::string(name) + ".csv";
      std::filesystem::copy_file(std::filesystem::path(MECHAKART_SOURCE_ASSETS) / "Data" / file,
                                 folder_ / "Data" / file);
    }
  }

  void Write(const std::string& name, const std::string& text) {
    engine::WriteFileAtomic(folder_ / "Data" / (name + ".csv"), text);
  }

  // Both checks report into one checker, and the problems come back by value, so they outlive it.
  static std::vector<TableProblem> Check() {
    TableChecker checker;
    CheckRoadData(checker);
    CheckWuJingScenepathData(checker);
    return checker.Problems();
  }

 private:
  test_support::DataSandbox sandbox;
  std::filesystem::path folder_;
};

TEST_F(RoadTableChecksTest, ShippedTablesPass) {
  for (const TableProblem& problem : Check())
    ADD_FAILURE() << Describe(problem.place) << ": " << problem.message;
}

TEST_F(RoadTableChecksTest, EachBrokenRowIsReportedWhereItIs) {
  const std::string roads =
      "Id,Note,Type,Content\r\n"
      "1,,,0*0*0^0*0*100^100*0*100^100*0*0\r\n"
      "2,,,0*0*0^0*0\r\n"
      "7,,,0*0*0^0*0*100\r\n"
      "4,,,0*0*0^0*0*100^0*0*100^100*0*0\r\n"
      "5,,,0*0*0^0*0*100^100*0*0^0*0*0\r\n";
  // Row 1 has a MinTime of 60 above its InitTime of 50. Row 2 names road 9, which has no row, and
  // reuses the names row 1 gave to road 1.
  const std::string tracks =
      "Id,SceneName,PathModelName,PathId,InitTime,ReduceTime,MinTime\r\n"
      "1,City,Road1,1,50,2,60\r\n"
      "2,City,Road1,9,50,2,30\r\n";
  Write("RoadData", roads);
  Write("WuJingScenepathData", tracks);
  struct Expected {
    const char* where;
    const char* message;
  };
  const Expected expected[] = {
      {"Data/RoadData line 3 (id 2), column Content", "point 2 is not three numbers"},
      {"Data/RoadData line 4 (id 7), column Content", "a loop needs at least 3"},
      {"Data/RoadData line 5 (id 4), column Content", "point 3 repeats the one before it"},
      {"Data/RoadData line 6 (id 5), column Content", "the last point repeats the first"},
      {"Data/GameLevelData line 6 (id 5), column RoadPointID", "\"3\" is not a road id"},
      {"Data/WuJingScenepathData line 2 (id 1), column MinTime", "above the first lap's time"},
      {"Data/WuJingScenepathData line 3 (id 2), column PathId", "\"9\" is not a road id"},
      {"Data/WuJingScenepathData line 3 (id 2), column PathModelName",
       "\"Road1\" is the model of road 1 elsewhere, but here of road 9"},
      {"Data/WuJingScenepathData line 3 (id 2), column SceneName", "\"City\" is the model of road 1"},
  };
  const std::vector<TableProblem> problems = Check();
  // The place must match exactly, the message in part. Order is free, and further problems do not
  // fail the test.
  for (const Expected& e : expected) {
    bool found = false;
    for (const TableProblem& p : problems) {
      found |= Describe(p.place) == e.where && p.message.find(e.message) != std::string::npos;
    }
    EXPECT_TRUE(found) << e.where << ": " << e.message;
  }
}

TEST_F(RoadTableChecksTest, EndlessTableNeedsARowToDraw) {
  const std::string header = "Id,SceneName,PathModelName,PathId,InitTime,ReduceTime,MinTime\r\n";
  Write("WuJingScenepathData", header + "1,City,Road1,1,50,2,36\r\n");
  EXPECT_TRUE(Check().empty());
  // A header without rows is one problem, not a pass.
  Write("WuJingScenepathData", header);
  const std::vector<TableProblem> problems = Check();
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_THAT(problems[0].message, HasSubstr("the table has no endless tracks"));
}

}  // namespace
}  // namespace game
