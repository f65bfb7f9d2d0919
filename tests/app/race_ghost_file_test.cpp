// `mechakart race --ghost` and the kept ghosts: a won time-limit race and an
// endless run are kept in the save folder when they beat the run kept there,
// and the summary says so; a damaged ghost file, or one kept on other
// content, is passed over with a log line and replaced; the file reads back
// what was written and names the line of any damage.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/race_ghost_file.h"
#include "app/race_recording.h"
#include "engine/core/paths.h"
#include "tests/app/cli_run.h"
#include "tests/app/short_races.h"

namespace {

using app::testing::CliRun;
using ::testing::HasSubstr;

// Binary mode keeps the bytes as they are on disk, so two reads can be compared for an unchanged
// file. A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// SetUp changes the level table before a test body runs, so the races and the hashes taken of
// assets_ in the tests both see the changed table.
class RaceGhostOption : public app::testing::ShortRaces {
 protected:
  // The time-limit level with time enough to win it.
  void SetUp() override {
    ShortRaces::SetUp();
    std::vector<std::string> levels = app::testing::ShortLevelRows();
    // Index 3 holds the row whose first field is 4, the level that the tests race with --level 4.
    // The rows of levels 1 to 3 stay as ShortLevelRows gives them.
    levels[3] = "4,,1,60,1,201|301,LimitTime,City,Road1,1";
    sandbox.WriteTable("GameLevelData", app::testing::kLevelTableHeader, levels);
  }

  // Puts the command and its flags before the caller's options and returns the "ghost" object of
  // the JSON summary. The status is checked with EXPECT because ASSERT cannot be used in a
  // function that returns a value. The error text is printed with a failure.
  nlohmann::json Ghost(std::vector<std::string> raced) {
    raced.insert(raced.begin(), {"race", "--ghost", "--json"});
    const CliRun run = Mechakart(raced);
    EXPECT_EQ(run.status, 0) << run.err;
    return nlohmann::json::parse(run.out)["ghost"];
  }
  std::filesystem::path Kept(const char* name) { return sandbox.SaveFolder() / "ghosts" / name; }
  // A damaged file makes ReadGhostText throw, which fails the calling test.
  app::KeptGhost ReadKept(const char* name) { return app::ReadGhostText(ReadFile(Kept(name))); }
  // A kept ghost of level 4 on these assets with the given time.
  void KeepLevelFour(float time) {
    // In order: content hash, level, hero, time and one pose at 0 microseconds. The hash is that
    // of the current assets, so only the time decides whether a new race replaces this ghost.
    app::KeptGhost ghost{app::RaceContentHash(assets_), 4, 101, time, {{0, {1, 2, 3}, {}}}};
    // Kept("") ends in a separator, so its parent path is the ghosts folder itself. It has to
    // exist first, since ofstream creates no folders.
    std::filesystem::create_directories(Kept("").parent_path());
    // The stream is a temporary and closes at the end of the statement, so the whole file is on
    // disk before the next run reads it.
    std::ofstream(Kept("level-4.ghost")) << app::WriteGhostText(ghost);
  }
  std::string Log() { return ReadFile(sandbox.SaveFolder() / "engine.log"); }
};

// For a time-limit race the lower score is the better one. The four races here meet in turn no
// kept ghost, an equal one, a slower one and a faster one.
TEST_F(RaceGhostOption, AWonTimeLimitRaceIsKeptUntilAFasterOneComes) {
  const nlohmann::json first = Ghost({"--level", "4", "--seed", "2"});
  ASSERT_TRUE(first["kept"].get<bool>()) << first;
  EXPECT_TRUE(first["best"].is_null());
  const app::KeptGhost kept = ReadKept("level-4.ghost");
  EXPECT_EQ(kept.level, 4);
  // "poses" in the summary is a count, while the file holds the poses themselves.
  EXPECT_EQ(kept.poses.size(), first["poses"].get<size_t>());
  // The kept score is a float read back from text, so it is compared within a thousandth instead
  // of exactly.
  EXPECT_NEAR(kept.score, first["score"].get<double>(), 1e-3);
  EXPECT_EQ(kept.contentHash, app::RaceContentHash(assets_));

  // The same race again is no better: the kept run stays.
  const std::string before = ReadFile(Kept("level-4.ghost"));
  // The same level and seed give the same time, and an equal time does not replace the kept run.
  // "best" now names the score of the first race, where it was null before.
  const nlohmann::json again = Ghost({"--level", "4", "--seed", "2"});
  EXPECT_FALSE(again["kept"].get<bool>());
  EXPECT_EQ(again["best"], first["score"]);
  EXPECT_EQ(ReadFile(Kept("level-4.ghost")), before);

  // Slower than any race: the next won race replaces it.
  KeepLevelFour(9999.0f);
  const nlohmann::json faster = Ghost({"--level", "4", "--seed", "2"});
  EXPECT_TRUE(faster["kept"].get<bool>());
  // 9999 is a whole number that a float holds exactly, so the comparison needs no tolerance.
  EXPECT_EQ(faster["best"].get<double>(), 9999.0);
  // Faster than any race: it stays, and the text says so.
  KeepLevelFour(1.0f);
  // This run prints the text summary, so it does not go through Ghost(). The kept score of 1.0 is
  // shown as race time 0:01:00.
  const CliRun text = Mechakart({"race", "--ghost", "--level", "4", "--seed", "2"});
  EXPECT_THAT(text.out, HasSubstr("Ghost: not kept, the best run of level 4 stays (race time 0:01:00)"));
  EXPECT_EQ(ReadKept("level-4.ghost").score, 1.0f);
}

TEST_F(RaceGhostOption, AnEndlessRunIsKeptByItsDistanceAndOtherRacesKeepNone) {
  const nlohmann::json endless = Ghost({"--endless", "--seed", "3", "--max-seconds", "30"});
  ASSERT_TRUE(endless["kept"].get<bool>()) << endless;
  EXPECT_GT(endless["score"].get<double>(), 100.0);
  const app::KeptGhost kept = ReadKept("endless.ghost");
  // An endless run has no level: its file says "endless" where a level's file says "level N", and
  // "distance" where that one says "time".
  EXPECT_FALSE(kept.level);
  EXPECT_THAT(ReadFile(Kept("endless.ghost")), HasSubstr("\nendless\nhero 101\ndistance "));

  for (const char* level : {"1", "2", "3"}) {
    SCOPED_TRACE(level);
    // These races still succeed, since Ghost() expects status 0. They report a null score and
    // leave no file behind.
    const nlohmann::json none = Ghost({"--level", level});
    EXPECT_FALSE(none["kept"].get<bool>());
    EXPECT_TRUE(none["score"].is_null());
    EXPECT_FALSE(std::filesystem::exists(Kept((std::string("level-") + level + ".ghost").c_str())));
  }
  const CliRun text = Mechakart({"race", "--ghost", "--level", "1"});
  EXPECT_THAT(text.out, HasSubstr("Ghost: not kept: only a won time-limit race and an endless run are kept"));
  // Without --ghost the summary says nothing of it.
  const CliRun plain = Mechakart({"race", "--json", "--level", "4", "--seed", "2"});
  EXPECT_THAT(plain.out, ::testing::Not(HasSubstr("ghost")));
}

TEST_F(RaceGhostOption, ADamagedGhostOrOneOfOtherContentIsPassedOverAndReplaced) {
  // A time of 1.0 beats any race here, so a new race can be kept only if this ghost is not
  // compared at all. That makes "kept" below the proof that the damaged file was passed over.
  KeepLevelFour(1.0f);
  std::string damaged = ReadFile(Kept("level-4.ghost"));
  damaged.replace(damaged.find("poses 1"), 7, "poses 2");
  std::ofstream(Kept("level-4.ghost")) << damaged;
  const nlohmann::json over = Ghost({"--level", "4", "--seed", "2"});
  EXPECT_TRUE(over["kept"].get<bool>());
  EXPECT_TRUE(over["best"].is_null());
  EXPECT_THAT(Log(),
              HasSubstr("level-4.ghost is damaged (line 8: 'MICROSECONDS X Y Z QX QY QZ QW' expected)"));

  // This ghost is well formed and just as fast, but its hash of 64 'a's is not that of the assets.
  // It overwrites the ghost that the race above has just left.
  app::KeptGhost other{std::string(64, 'a'), 4, 101, 1.0f, {{0, {}, {}}}};
  std::ofstream(Kept("level-4.ghost")) << app::WriteGhostText(other);
  EXPECT_TRUE(Ghost({"--level", "4", "--seed", "2"})["kept"].get<bool>());
  EXPECT_THAT(Log(), HasSubstr("level-4.ghost was kept on other content"));
  EXPECT_NE(ReadKept("level-4.ghost").contentHash, other.contentHash);
}

TEST_F(RaceGhostOption, GhostsAreKeptOnlyByRacesThatSave) {
  // The file exists, so the refusal below is about the pair of options and not about a replay that
  // cannot be found.
  std::ofstream(sandbox.Folder() / "x.replay") << "x";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"race", "--ghost", "--no-save"},
        std::vector<std::string>{"race", "--ghost", "--replay", (sandbox.Folder() / "x.replay").string()}}) {
    const CliRun run = Mechakart(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err, HasSubstr("excludes"));
  }
  // Kept("") is the ghosts folder itself: a refused run does not even create it.
  EXPECT_FALSE(std::filesystem::exists(Kept("")));
}

TEST(GhostText, ReadsWhatItWritesAndNamesTheLineOfADamagedFile) {
  // The numbers fit the places the format writes, three for positions and five for rotations. So
  // the text can be compared whole and the values read back exactly.
  const app::KeptGhost ghost{std::string(64, 'b'),
                             12,
                             203,
                             81.25f,
                             {{0, {1.5f, -2.0f, 300.125f}, {0.0f, 0.70711f, 0.0f, 0.70711f}},
                              {40000, {2.0f, -2.0f, 301.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}}};
  const std::string text = app::WriteGhostText(ghost);
  EXPECT_EQ(text, "mechakart-ghost 1\ncontent " + std::string(64, 'b') +
                      "\nlevel 12\nhero 203\ntime 81.25\nposes 2\n"
                      "0 1.500 -2.000 300.125 0.00000 0.70711 0.00000 0.70711\n"
                      "40000 2.000 -2.000 301.000 0.00000 0.00000 0.00000 1.00000\nend\n");
  const app::KeptGhost read = app::ReadGhostText(text);
  EXPECT_EQ(read.level, 12);
  EXPECT_EQ(read.hero, 203);
  EXPECT_EQ(read.score, 81.25f);
  ASSERT_EQ(read.poses.size(), 2u);
  EXPECT_EQ(read.poses[1].position, ghost.poses[1].position);
  EXPECT_EQ(app::WriteGhostText(read), text);

  // Each case swaps the first occurrence of "from" in the good text for "to". "from" has to occur
  // there, or replace throws out_of_range.
  struct Damage {
    std::string from, to;
    const char* says;
  };
  // The cases go down the file line by line. Giving the second pose time 0 repeats the time of the
  // first, so equal times are refused as well as falling ones. The last case puts a third pose
  // where the count of 2 calls for "end".
  const Damage damages[] = {
      {"mechakart-ghost 1", "mechakart-ghost 2", "line 1: not a mechakart ghost"},
      {std::string(64, 'b'), "bb", "line 2:"},
      {"level 12", "level -1", "line 3:"},
      {"hero 203", "hero", "line 4:"},
      {"time 81.25", "distance 81.25", "line 5: 'time N' expected"},
      {"time 81.25", "time nan", "line 5:"},
      {"poses 2", "poses 0", "line 6:"},
      {"0 1.500", "0 1.5x0", "line 7: 'MICROSECONDS X Y Z QX QY QZ QW' expected"},
      {" 1.00000\n", " 1.00000 7\n", "line 8:"},
      {"40000 2.000", "0 2.000", "line 8: the poses must come in time order"},
      {"end\n", "", "line 9: the file ends where 'end' was expected"},
      {"end\n", "0 1 2 3 4 5 6 7\n", "line 9: 'end' expected"},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.to);
    std::string damaged = text;
    damaged.replace(damaged.find(d.from), d.from.size(), d.to);
    try {
      app::ReadGhostText(damaged);
      // Reached only when nothing was thrown. An exception of another type is not caught here and
      // fails the test too.
      ADD_FAILURE() << "read without a complaint";
    } catch (const app::RecordingError& error) {
      EXPECT_THAT(error.what(), HasSubstr(d.says));
    }
  }
}

}  // namespace
