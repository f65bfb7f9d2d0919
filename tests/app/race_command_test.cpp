// `mechakart race` and the default job: a race per mode that the same seed
// reproduces byte for byte, the progress and standings it prints, and the
// options it refuses.
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/command.h"
#include "engine/core/files.h"
#include "game/data/prop_type.h"
#include "game/data/table_instance.h"
#include "game/profile/player_data.h"
#include "tests/app/cli_run.h"
#include "tests/app/short_races.h"
#include "tests/support/game_sandbox.h"

namespace {

using app::testing::CliRun;
using ::testing::HasSubstr;
using ::testing::Not;

// Short races, one per mode.
class RaceCommand : public app::testing::ShortRaces {};

// Each command line runs twice and the two outputs are compared as whole strings, so anything in
// the JSON that varied from run to run, such as wall-clock time, would fail here. The --no-save
// option keeps the first run from handing the second a changed profile.
TEST_F(RaceCommand, TheSameSeedGivesTheSameSummaryInEveryMode) {
  struct Case {
    std::vector<std::string> args;
    const char* mode;
    size_t cars;
  };
  const Case cases[] = {
      {{"--level", "1"}, "Rank", 3},
      {{"--level", "2"}, "DualMeet", 2},
      {{"--level", "3"}, "Weedout", 5},
      {{"--level", "4", "--revive"}, "LimitTime", 3},
      {{"--endless", "--max-seconds", "40"}, "WuJing", 5},
  };
  // The outcome is only held to this set, not to one value per mode. The other tests pin outcomes
  // for particular levels and seeds.
  const std::set<std::string> outcomes = {"won", "lost", "out-of-time", "unfinished"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    std::vector<std::string> args = {"race", "--json", "--seed", "17", "--hero", "101", "--no-save"};
    // The options of the case follow the common ones, so a case lists only what picks its mode,
    // such as --level 3 for Weedout with five cars.
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliRun first = Mechakart(args);
    const CliRun again = Mechakart(args);
    // This has to stop the test on failure: parsing the output of a refused command as JSON would
    // throw and hide the message in first.err.
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, again.out);
    // The summary is const, so operator[] cannot add a missing key as it would on a mutable json.
    // Each key read this way must therefore exist, while contains() is the form for asking whether
    // it does.
    const nlohmann::json summary = nlohmann::json::parse(first.out);
    EXPECT_EQ(summary["mode"], c.mode);
    EXPECT_EQ(summary["seed"], 17);
    EXPECT_EQ(summary["hero"], 101);
    EXPECT_TRUE(outcomes.count(summary["outcome"].get<std::string>())) << summary["outcome"];
    ASSERT_EQ(summary["cars"].size(), c.cars);
    // The player's car comes first in the list, whatever place it finished in. The shipped-level
    // test below relies on the same order when it reads the player's time from cars[0].
    EXPECT_EQ(summary["cars"][0]["heroId"], 101);
    EXPECT_TRUE(summary["cars"][0]["player"]);
    // The keys are matched letter for letter, speeedUpCount with its three e's included. Only
    // their presence is checked, since the values depend on how the race went.
    for (const char* counter : {"curCoin", "crashCount", "crashCarCount", "itemUseCount", "beHitCount",
                                "speeedUpCount", "StarCount", "curEggCount"}) {
      EXPECT_TRUE(summary["counters"].contains(counter)) << counter;
    }
    // Three missions on a level, none in the endless mode; a star for each one completed.
    ASSERT_EQ(summary["missions"].size(), c.mode == std::string("WuJing") ? 0u : 3u);
    // Counts the completed missions to compare with the stars: two complete out of three must give
    // 2. The endless mode has no missions, so the loop does not run and the stars must be 0.
    int complete = 0;
    for (const nlohmann::json& mission : summary["missions"]) {
      for (const char* key : {"id", "type", "target", "value", "complete"})
        EXPECT_TRUE(mission.contains(key));
      complete += mission["complete"].get<bool>() ? 1 : 0;
    }
    EXPECT_EQ(summary["stars"], complete);
    // An empty list passes, because a lost race pays nothing. An entry that is listed must have a
    // positive count, so a payment of zero is to be left out rather than shown.
    for (const nlohmann::json& payment : summary["paid"]) {
      EXPECT_TRUE(payment["item"].is_string());
      EXPECT_GT(payment["count"].get<int>(), 0);
    }
  }
}

// The level's three missions with their state, the stars and what was paid;
// a lost race pays nothing.
TEST_F(RaceCommand, PrintsTheMissionsTheStarsAndWhatThePlayerWasPaid) {
  const CliRun won = Mechakart({"race", "--level", "1", "--hero", "101", "--seed", "17"});
  ASSERT_EQ(won.status, 0) << won.err;
  EXPECT_THAT(won.out, HasSubstr("Outcome: won"));
  // The match runs across two lines to pin the order of the missions as well as their wording.
  // First place meets a target of third, hence "target 3: 1, complete". The coin value is left
  // open because it depends on the pickups.
  EXPECT_THAT(won.out, HasSubstr("Missions:\n  2 Ranking, target 3: 1, complete\n  3 Coin, target 40: "));
  EXPECT_THAT(won.out, HasSubstr("Stars: 3\n"));
  EXPECT_THAT(won.out, HasSubstr("Paid: Coin "));
  // Without --revive the timed level runs out of time at this seed. The explicit --level keeps the
  // run on level 4 whatever the won race above saved.
  const CliRun lost = Mechakart({"race", "--level", "4", "--hero", "101", "--seed", "17"});
  ASSERT_EQ(lost.status, 0) << lost.err;
  EXPECT_THAT(lost.out, HasSubstr("Outcome: out-of-time"));
  EXPECT_THAT(lost.out, HasSubstr("LimitTime, target 0: "));
  EXPECT_THAT(lost.out, HasSubstr("Paid: nothing\n"));
}

// A won race is paid into the saved profile, and the next race goes on from
// it: the next level, with the coins and stars of the first.
TEST_F(RaceCommand, ASecondRaceAfterAWonOneRacesTheNextLevelFromTheSavedProfile) {
  // No --level is given, so the level comes from the profile. The run also leaves out --no-save,
  // because the second race can only move on if the first one's result was written.
  const nlohmann::json first =
      nlohmann::json::parse(Mechakart({"race", "--json", "--hero", "101", "--seed", "17"}).out);
  // The rest of the test only makes sense after a win on level 1, so these two checks stop it at
  // once if the seed no longer gives one.
  ASSERT_EQ(first["level"], 1);
  ASSERT_EQ(first["outcome"], "won");
  // Payments are summed because the list may hold other items and more than one entry for coins.
  int coins = 0;
  for (const nlohmann::json& payment : first["paid"]) {
    if (payment["item"] == "Coin") coins += payment["count"].get<int>();
  }
  const nlohmann::json second =
      nlohmann::json::parse(Mechakart({"race", "--json", "--hero", "101", "--seed", "17"}).out);
  EXPECT_EQ(second["level"], 2);
  const CliRun shown = Mechakart({"profile", "show"});
  ASSERT_EQ(shown.status, 0) << shown.err;
  const nlohmann::json profile = nlohmann::json::parse(shown.out);
  // The expected level depends on the second race: a win moves the profile on from 2 to 3, and
  // anything else leaves it at 2. The test thus holds without pinning how level 2 ends.
  EXPECT_EQ(profile["CurrentChallengeLevel"], second["outcome"] == "won" ? 3 : 2);
  // The star state is a string whose first character is the digit for level 1, so three stars in
  // the first race must show as a leading "3".
  EXPECT_EQ(profile["LevelStarState"].get<std::string>().substr(0, 1),
            std::to_string(first["stars"].get<int>()));
  // This is a lower bound and not an equality, since the second race may have paid coins on top of
  // those from the first.
  EXPECT_GE(profile["Item"]["Coin"].get<int>(), 1000 + coins);
}

TEST_F(RaceCommand, WithoutSavingTheSaveFolderStaysAsItIs) {
  // Takes a snapshot of the save folder as file name to bytes. The map sorts by name, so two
  // snapshots compare equal whatever order the directory iterator returns. Only the top level is
  // listed, and a file that cannot be read counts as empty.
  const auto contents = [&] {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(sandbox.SaveFolder()))
      files[entry.path().filename().string()] = engine::ReadFileBytes(entry.path()).value_or("");
    return files;
  };
  // An empty folder (a first start), then one with a saved profile.
  for (const bool saved : {false, true}) {
    SCOPED_TRACE(saved);
    // The folder is emptied on each pass so that neither starts with files from elsewhere. It is
    // then created again because directory_iterator throws on a folder that does not exist.
    std::filesystem::remove_all(sandbox.SaveFolder());
    std::filesystem::create_directories(sandbox.SaveFolder());
    if (saved) {
      ASSERT_EQ(Mechakart({"profile", "reset", "--yes"}).status, 0);
      // Proves that the reset really wrote a profile. Without it the second pass could silently
      // repeat the empty-folder case.
      ASSERT_TRUE(contents().count("PlayerData"));
    }
    const auto before = contents();
    const CliRun run = Mechakart({"race", "--json", "--hero", "101", "--seed", "17", "--no-save"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The race has to be won for the comparison to mean something: a win is what would otherwise
    // be paid into the profile and advance the level.
    EXPECT_EQ(nlohmann::json::parse(run.out)["outcome"], "won");
    EXPECT_EQ(contents(), before);
  }
  // So the next race is the same level again.
  EXPECT_EQ(
      nlohmann::json::parse(Mechakart({"race", "--json", "--hero", "101", "--seed", "17"}).out)["level"], 1);
}

TEST_F(RaceCommand, DifferentSeedsGiveDifferentRaces) {
  std::set<std::string> races;
  for (const char* seed : {"1", "2", "3"}) {
    nlohmann::json summary = nlohmann::json::parse(
        Mechakart({"race", "--json", "--level", "1", "--hero", "101", "--seed", seed}).out);
    // The summary repeats the seed it was given, which alone would make the three texts differ.
    // With it removed, only differences in the race itself count.
    summary.erase("seed");
    races.insert(summary.dump());
  }
  // The set keeps one copy of equal summaries, so its size is the number of distinct races. Two
  // equal races out of three still pass; three equal ones do not.
  EXPECT_GT(races.size(), 1u);
}

TEST_F(RaceCommand, TheTimedRaceTakesTheReviveOnceWhenAsked) {
  const nlohmann::json revived =
      nlohmann::json::parse(Mechakart({"race", "--json", "--level", "4", "--seed", "2", "--revive"}).out);
  // The option permits a revive, while this counts the ones actually taken, so the number must be
  // exactly one.
  EXPECT_EQ(revived["revives"], 1);
  // The revive's free speed-up carries the player over the line within the
  // twenty seconds it adds.
  EXPECT_EQ(revived["outcome"], "won");
  // Eleven seconds separates the two runs: the revived race must last at least that long, and the
  // same seed without the revive must end below it. Together with the outcomes this shows that the
  // revive prolonged the race.
  EXPECT_GE(revived["raceTime"].get<double>(), 11.0);
  EXPECT_EQ(revived["counters"]["speeedUpCount"], 1);
  const nlohmann::json given =
      nlohmann::json::parse(Mechakart({"race", "--json", "--level", "4", "--seed", "2"}).out);
  EXPECT_EQ(given["revives"], 0);
  EXPECT_EQ(given["outcome"], "out-of-time");
  EXPECT_LT(given["raceTime"].get<double>(), 11.0);
}

TEST_F(RaceCommand, PausesAtTheGivenRaceTimeAndGoesOnAfterTheCountdown) {
  // The first level's HUD has no pause button: the back key pauses there.
  for (const char* level : {"1", "2"}) {
    SCOPED_TRACE(level);
    const CliRun run = Mechakart({"race", "--json", "--level", level, "--pause-at", "3"});
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json summary = nlohmann::json::parse(run.out);
    EXPECT_GE(summary["pausedAt"].get<double>(), 3.0);
    // The pause need not fall on exactly 3 seconds, but it may overshoot by less than 0.05. The
    // pair of checks allows 3.02, for example, and rejects 2.99 and 3.05.
    EXPECT_LT(summary["pausedAt"].get<double>(), 3.05);
    EXPECT_TRUE(summary["resumed"]);
    EXPECT_EQ(summary["outcome"], "won");
  }
  const CliRun text = Mechakart({"race", "--level", "2", "--pause-at", "3"});
  EXPECT_THAT(text.out, HasSubstr(", pausing at 3 s\n"));
  // The text form prints three seconds as 0:03:00, so this needs the pause to land closer to 3
  // than the range allowed for the JSON value above.
  EXPECT_THAT(text.out, HasSubstr("\nPaused at race time 0:03:00, resumed after the 3-2-1 countdown\n"));
  // A race over before the pause time is not paused.
  const nlohmann::json late =
      nlohmann::json::parse(Mechakart({"race", "--json", "--level", "2", "--pause-at", "100000"}).out);
  // The summary tells three cases apart: a number when the race was paused, null when a pause was
  // asked for but never reached, and no key at all when the option was not given.
  EXPECT_TRUE(late["pausedAt"].is_null());
  EXPECT_FALSE(late["resumed"]);
  // Without the option the summary has no pause.
  EXPECT_FALSE(nlohmann::json::parse(Mechakart({"race", "--json", "--level", "2"}).out).contains("pausedAt"));
}

TEST_F(RaceCommand, PrintsALinePerLapThenTheStandingsAndTheOutcome) {
  const CliRun run = Mechakart({"race", "--level", "1", "--hero", "101"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("Lap 1: place "));
  const size_t standings = run.out.find("Standings:\n  1. ");
  // The position is used in substr below, which throws when given npos, so the test has to stop
  // here if the heading is missing.
  ASSERT_NE(standings, std::string::npos) << run.out;
  // Searching only from the standings heading onwards keeps an earlier mention of the player from
  // satisfying the check.
  EXPECT_THAT(run.out.substr(standings), HasSubstr("(you)"));
  // Blaze is the name printed for hero 101, so this line depends on the --hero option above and on
  // the hero table the fixture supplies.
  EXPECT_THAT(run.out, HasSubstr("What each car did:\n  Blaze (you): "));
  EXPECT_THAT(run.out, HasSubstr(" coins, props picked up "));
  EXPECT_THAT(run.out, HasSubstr("Outcome: "));
  // The engine's own log stays out of the way.
  EXPECT_THAT(run.err, Not(HasSubstr("host call")));
}

TEST_F(RaceCommand, WithoutASubcommandTheGameRunsAnAutoplayRace) {
  // No seed, hero or level is passed, so the test asks only for a clean exit and an outcome line,
  // and does not say which outcome.
  const CliRun run = Mechakart({"--headless"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("Outcome: "));
}

TEST_F(RaceCommand, RefusesWhatTheTablesCannotRace) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  // The refusals come from different stages. An unknown level or hero reads as a valid number and
  // fails against the tables, while the last four cases are turned down for the options
  // themselves. The expected texts are fragments, long enough to tell which check spoke.
  const Case cases[] = {
      {{"race", "--level", "99"}, "there is no level 99"},
      {{"race", "--hero", "999"}, "there is no hero 999"},
      {{"race", "--hero", "100"}, "there is no hero 100"},
      {{"race", "--level", "0"}, "--level"},
      {{"race", "--level", "1", "--endless"}, "excludes"},
      {{"race", "--seed", "many"}, "--seed"},
      {{"race", "--gift", "maybe"}, "--gift"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    const CliRun run = Mechakart(c.args);
    EXPECT_NE(run.status, 0);
    // Both streams are joined, so the test does not depend on which of them carries the message.
    // The next test is stricter and expects it on stderr with status 2.
    EXPECT_THAT(run.out + run.err, HasSubstr(c.says));
    EXPECT_THAT(run.out, Not(HasSubstr("Outcome")));
  }
  const CliRun help = Mechakart({"race", "--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* option :
       {"--level", "--endless", "--hero", "--seed", "--json", "--revive", "--gift", "--no-save"}) {
    EXPECT_THAT(help.out, HasSubstr(option));
  }
}

TEST_F(RaceCommand, RefusesBadNumbersWithAPlainMessage) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  // The upper bound of 4 belongs to the levels this fixture races; the shipped-level test further
  // down goes up to 40. Adding a level to the fixture's table would call for a new text here.
  const char* const level = "--level: must be a whole number from 1 to 4";
  // The bound is 2^64 - 1, the largest unsigned 64-bit value. The case ending in 616 is one past
  // it, so a parser that wrapped round to 0 or stopped at the maximum would be caught.
  const char* const seed = "--seed: must be a whole number from 0 to 18446744073709551615";
  const char* const seconds = "--max-seconds: must be a number of seconds above 0 and at most 1000000";
  const char* const hero = "--hero: must be a hero model id, a whole number such as 203";
  // The cases cover what common number parsers let through: a leading blank, hexadecimal,
  // exponents, "nan" and "inf". Others sit just outside a limit, such as 1000001 seconds, and
  // 99999999999 does not fit a 32-bit integer.
  const Case cases[] = {
      {{"--level", "0"}, level},
      {{"--level", "-1"}, level},
      {{"--level", "1.5"}, level},
      {{"--level", "x"}, level},
      {{"--level", ""}, level},
      {{"--level", "99999999999"}, level},
      {{"--seed", "-1"}, seed},
      {{"--seed", "18446744073709551616"}, seed},
      {{"--seed", "0x10"}, seed},
      {{"--seed", "1e3"}, seed},
      {{"--seed", " 1"}, seed},
      {{"--max-seconds", "1e30"}, seconds},
      {{"--max-seconds", "1000001"}, seconds},
      {{"--max-seconds", "0"}, seconds},
      {{"--max-seconds", "-5"}, seconds},
      {{"--max-seconds", "nan"}, seconds},
      {{"--max-seconds", "inf"}, seconds},
      {{"--max-seconds", "0x10"}, seconds},
      {{"--hero", "99999999999"}, hero},
      {{"--hero", "0x65"}, hero},
      {{"--pause-at", "0"}, "--pause-at: must be a number of seconds above 0"},
      {{"--pause-at", "soon"}, "--pause-at: must be a number of seconds above 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    std::vector<std::string> args = {"race"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliRun run = Mechakart(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err, HasSubstr(c.says));
    // The size limit keeps the message plain: a refusal that also printed the whole usage text
    // would go over 200 bytes and fail.
    EXPECT_LT(run.err.size(), 200u) << run.err;
    EXPECT_THAT(run.out, Not(HasSubstr("Outcome")));
  }
}

TEST_F(RaceCommand, ReadsNumbersInPlainDecimal) {
  // Leading zeros must not switch the base. Read as octal, 010 would be 8 and 0101 would be 65, so
  // the expected 10 and 101 show that the digits are taken as decimal.
  const nlohmann::json summary = nlohmann::json::parse(
      Mechakart({"race", "--json", "--level", "04", "--hero", "0101", "--seed", "010", "--max-seconds", "1"})
          .out);
  EXPECT_EQ(summary["level"], 4);
  EXPECT_EQ(summary["hero"], 101);
  EXPECT_EQ(summary["seed"], 10);
  // The largest seed must get through both the option parser and the JSON. The race is cut off
  // after half a second because only the seed is of interest, which also shows that fractions of a
  // second are accepted.
  const CliRun largest =
      Mechakart({"race", "--json", "--level", "1", "--seed", "18446744073709551615", "--max-seconds", "0.5"});
  ASSERT_EQ(largest.status, 0) << largest.err;
  // The value is read as an unsigned 64-bit integer because no signed type of that size holds it.
  // Had it passed through a double on the way, it would have been rounded to 2^64 and the
  // comparison would fail.
  EXPECT_EQ(nlohmann::json::parse(largest.out)["seed"].get<std::uint64_t>(), 18446744073709551615u);
}

// A road the race cannot be run on stops the set-up, naming the file, the
// line and the column to mend.
TEST_F(RaceCommand, ABadRoadStopsTheSetUpWithWhereItIs) {
  const std::filesystem::path data = assets_ / "Data";
  const auto read = [&](const char* name) { return engine::ReadFileBytes(data / name).value(); };
  // The good tables are read once, before any case damages them, so that each case can start by
  // putting them back.
  const std::string roads = read("RoadData.csv");
  const std::string levels = read("GameLevelData.csv");
  // One endless track, so the endless mode always draws road 1.
  const std::string trackHeader = "Id,SceneName,PathModelName,PathId,InitTime,ReduceTime,MinTime\r\n";
  const std::string tracks = trackHeader + "1,City,Road1,1,50,2,36\r\n";
  // Replaces every occurrence of a text. The search resumes after the inserted text, so a
  // replacement that contains the original is not matched again. The text to find must not be
  // empty, as an empty string is found at every position and the loop would not end.
  const auto replaced = [](std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
      text.replace(at, from.size(), to);
    }
    return text;
  };
  // The first point of road 1 as shipped.
  const std::string firstPoint = "1,Oval: two long straights and two wide turns,Flat,110*0*-160";
  // If the shipped road changed, the replacement would find nothing and the malformed cases would
  // run on a good road. The trailing "^" also shows that more points follow the first.
  ASSERT_NE(roads.find(firstPoint + "^"), std::string::npos);

  struct Case {
    const char* what;
    std::vector<std::string> race;
    const char* file;
    std::string text;  // "" removes the file
    const char* says;
  };
  const Case cases[] = {
      {"no road table", {"--level", "1"}, "RoadData.csv", "", "Data/RoadData: the table file is missing"},
      {"a malformed point",
       {"--level", "1"},
       "RoadData.csv",
       replaced(roads, firstPoint, "1,Oval,Flat,110*zero*-160"),
       "Data/RoadData line 2 (id 1), column Content: \"110*zero*-160\" is not a point \"x*y*z\" (point 1"},
      {"a single point",
       {"--level", "1"},
       "RoadData.csv",
       "Id,Note,Type,Content\r\n1,,,110*0*-160\r\n",
       "Data/RoadData line 2 (id 1), column Content: the loop has no length: it has a single control point"},
      {"LF line ends",
       {"--level", "1"},
       "RoadData.csv",
       replaced(roads, "\r\n", "\n"),
       "Data/RoadData line 1: the lines end in LF alone"},
      {"a road id that no row has",
       {"--level", "1"},
       "GameLevelData.csv",
       replaced(levels, "Road1,1\r\n", "Road1,99\r\n"),
       "Data/GameLevelData line 2 (id 1), column RoadPointID: \"99\" is not the id of a road in "
       "Data/RoadData"},
      {"the endless mode without a road table",
       {"--endless"},
       "RoadData.csv",
       "",
       "Data/RoadData: the table file is missing"},
      {"the endless mode on a malformed point",
       {"--endless"},
       "RoadData.csv",
       replaced(roads, firstPoint, "1,Oval,Flat,110*zero*-160"),
       "Data/RoadData line 2 (id 1), column Content: \"110*zero*-160\" is not a point \"x*y*z\" (point 1"},
      {"the endless mode on a single point",
       {"--endless"},
       "RoadData.csv",
       "Id,Note,Type,Content\r\n1,,,110*0*-160\r\n",
       "Data/RoadData line 2 (id 1), column Content: the loop has no length: it has a single control point"},
      {"the endless mode on a road id that no row has",
       {"--endless"},
       "WuJingScenepathData.csv",
       trackHeader + "1,City,Road1,77,50,2,36\r\n",
       "Data/WuJingScenepathData line 2 (id 1), column PathId: \"77\" is not the id of a road in "
       "Data/RoadData"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All three tables are written back for every case, since the one before may have altered or
    // removed any of them. Only then is the file of this case damaged.
    engine::WriteFileAtomic(data / "RoadData.csv", roads);
    engine::WriteFileAtomic(data / "GameLevelData.csv", levels);
    engine::WriteFileAtomic(data / "WuJingScenepathData.csv", tracks);
    if (c.text.empty()) {
      std::filesystem::remove(data / c.file);
    } else {
      engine::WriteFileAtomic(data / c.file, c.text);
    }
    // The reset belongs between writing the files and running the command, so that the run does
    // not go on with table instances left by the previous case.
    game::testing::ResetTableInstances();
    std::vector<std::string> args = {"race", "--hero", "101", "--max-seconds", "60"};
    args.insert(args.end(), c.race.begin(), c.race.end());
    for (const bool json : {false, true}) {
      // The list is extended in place, so the plain run must come first; with the order reversed,
      // both runs would have --json.
      if (json) args.push_back("--json");
      const CliRun run = Mechakart(args);
      EXPECT_EQ(run.status, 2);
      EXPECT_THAT(run.err, HasSubstr(std::string("mechakart race: the road could not be built: ") + c.says));
      // Nothing may reach stdout in either form, so a script that reads the JSON never gets half a
      // summary when the set-up fails.
      EXPECT_EQ(run.out, "");
    }
  }
}

}  // namespace

// The skill changes how the autopilot drives, and each skill's race is the
// same for the same seed.
TEST_F(RaceCommand, EachSkillDrivesItsOwnRaceAndRepeatsIt) {
  // The outputs are kept by skill so they can be compared after the loop. All other options, the
  // seed included, are the same for the three, so a difference can only come from the skill.
  std::map<std::string, std::string> summaries;
  for (const char* skill : {"novice", "average", "expert"}) {
    SCOPED_TRACE(skill);
    const std::vector<std::string> args = {"race",    "--json", "--seed",    "5",       "--hero", "101",
                                           "--level", "1",      "--no-save", "--skill", skill};
    const CliRun first = Mechakart(args);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, Mechakart(args).out);
    summaries[skill] = first.out;
  }
  // Expert is compared with both other skills, but novice and average are not compared with each
  // other, so those two may give the same race at this seed.
  EXPECT_NE(summaries["novice"], summaries["expert"]);
  EXPECT_NE(summaries["average"], summaries["expert"]);
  const CliRun unknown = Mechakart({"race", "--skill", "pro", "--no-save"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_THAT(unknown.err, HasSubstr("--skill"));
}

// What the autopilot makes of every shipped level with seed 1, each from a
// fresh profile: a change to the content or the race rules that moves one of
// these shows up here first. A Rank race is won up to the place its Ranking
// mission asks for: level 9 asks for second and level 13 for first, which the
// autopilot misses. A fresh profile meets the tutorial's race steps (the
// road's triggers and the HUD's first-prop hint), which the autopilot taps as
// a player does.
TEST(ShippedLevels, EachEndsAsExpected) {
  test_support::GameSandbox sandbox;
  struct Case {
    int level;
    const char* mode;
    const char* outcome;
    int finalPlace;
    int lapsDriven;
  };
  // The values are exact results for seed 1, not limits. Level 14, for example, must end lost in
  // third place with one lap driven. A deliberate change to the content or the rules means
  // updating the rows it moves.
  const Case cases[] = {
      {1, "Rank", "won", 2, 2},       {2, "Rank", "won", 1, 2},
      {3, "DualMeet", "won", 1, 2},   {4, "LimitTime", "won", 2, 2},
      {5, "Rank", "won", 1, 3},       {6, "Weedout", "won", 3, 1},
      {7, "DualMeet", "won", 1, 3},   {8, "LimitTime", "won", 2, 3},
      {9, "Rank", "won", 3, 3},       {10, "Weedout", "won", 3, 1},
      {11, "DualMeet", "won", 1, 3},  {12, "LimitTime", "won", 5, 3},
      {13, "Rank", "won", 2, 3},      {14, "Rank", "lost", 3, 1},
      {15, "DualMeet", "won", 1, 2},  {16, "Rank", "lost", 3, 2},
      {17, "Weedout", "won", 2, 2},   {18, "LimitTime", "out-of-time", 2, 0},
      {19, "DualMeet", "won", 1, 1},  {20, "Rank", "lost", 4, 2},
      {21, "DualMeet", "won", 1, 2},  {22, "LimitTime", "out-of-time", 3, 1},
      {23, "Rank", "lost", 5, 1},     {24, "Weedout", "won", 1, 1},
      {25, "Rank", "lost", 5, 2},     {26, "LimitTime", "out-of-time", 3, 1},
      {27, "DualMeet", "lost", 2, 2}, {28, "Weedout", "won", 3, 1},
      {29, "LimitTime", "won", 2, 1}, {30, "Weedout", "lost", 5, 0},
      {31, "Weedout", "lost", 5, 0},  {32, "Weedout", "lost", 4, 0},
      {33, "DualMeet", "lost", 2, 1}, {34, "LimitTime", "out-of-time", 3, 1},
      {35, "Rank", "lost", 4, 3},     {36, "LimitTime", "out-of-time", 2, 1},
      {37, "Rank", "lost", 4, 2},     {38, "Rank", "lost", 3, 2},
      {39, "Rank", "won", 2, 2},      {40, "Rank", "lost", 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // --no-save leaves the folder without a profile, but the instance in memory could still carry
    // over what the last level did to it. Dropping it before each run is what gives level 2 the
    // same fresh start as level 1.
    game::PlayerData::ResetInstanceForTesting();
    const CliRun run = app::testing::RunCli({"--data-dir", MECHAKART_SOURCE_ASSETS, "--save-dir",
                                             sandbox.SaveFolder().string(), "race", "--level",
                                             std::to_string(c.level), "--seed", "1", "--json", "--no-save"});
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json summary = nlohmann::json::parse(run.out);
    EXPECT_EQ(summary["mode"], c.mode);
    EXPECT_EQ(summary["outcome"], c.outcome);
    EXPECT_EQ(summary["finalPlace"], c.finalPlace);
    EXPECT_EQ(summary["lapsDriven"], c.lapsDriven);
    // A race to the line ends on the place the player crossed it in, won or
    // lost: one behind each rival over the line before it.
    if (c.mode == std::string_view("Rank") || c.mode == std::string_view("DualMeet")) {
      const nlohmann::json& cars = summary["cars"];
      // The player's own time is the mark that the rivals are measured against, and the loop below
      // starts at 1 to leave the player out.
      const float crossed = cars[0]["time"].get<float>();
      int place = 1;
      // The conditional applies to the whole && expression, so a rival adds one only if it
      // finished and did so in less time. Level 1 expects place 2, which means exactly one such
      // rival. An equal time does not push the player back.
      for (size_t i = 1; i < cars.size(); ++i)
        place += cars[i]["isFinish"].get<bool>() && cars[i]["time"].get<float>() < crossed ? 1 : 0;
      EXPECT_EQ(summary["finalPlace"], place);
    }
  }
}

// The shipped levels with a gift pack on the road offer their gift for sale:
// the race answers the screen once, as asked, and runs on to its end.
TEST(ShippedLevels, TheGiftLevelsAnswerTheirGiftScreenAndRunToTheEnd) {
  test_support::GameSandbox sandbox;
  struct Case {
    const char* answer;
    const char* result;
  };
  // Asking to take the gift gives "not-available" here and not a purchase, while declining is
  // reported as such. The race must be won either way.
  for (const Case& c : {Case{"take", "not-available"}, Case{"decline", "declined"}}) {
    SCOPED_TRACE(c.answer);
    const CliRun run = app::testing::RunCli({"--data-dir", MECHAKART_SOURCE_ASSETS, "--save-dir",
                                             sandbox.SaveFolder().string(), "race", "--level", "4", "--seed",
                                             "1", "--gift", c.answer});
    ASSERT_EQ(run.status, 0) << run.err;
    // The outcome line has to follow the single result directly, so a second gift screen in the
    // list would break the match.
    EXPECT_THAT(run.out, HasSubstr(fmt::format("Gift screens: {}\nOutcome: won", c.result)));
  }
  const CliRun json =
      app::testing::RunCli({"--data-dir", MECHAKART_SOURCE_ASSETS, "--save-dir",
                            sandbox.SaveFolder().string(), "race", "--level", "12", "--json"});
  ASSERT_EQ(json.status, 0) << json.err;
  // No --gift option is passed, so this pins the answer given by default. Comparing with a
  // one-element array also shows that the screen was answered once.
  EXPECT_EQ(nlohmann::json::parse(json.out)["gifts"], nlohmann::json::array({"not-available"}));
}

// Ordinary races on the shipped content put every prop kind to use, and each
// car's counts add up: no kind is used more often than it was picked up.
TEST(ShippedLevels, EveryPropKindIsUsedBySomeCar) {
  test_support::GameSandbox sandbox;
  // Uses are summed over all cars in all six races, three levels with two seeds each, so a kind
  // needs only one use by one car somewhere to pass.
  std::map<std::string, int> used;
  for (const int level : {4, 9, 13}) {
    for (const char* seed : {"1", "2"}) {
      SCOPED_TRACE(::testing::Message() << "level " << level << " seed " << seed);
      const CliRun run = app::testing::RunCli({"--data-dir", MECHAKART_SOURCE_ASSETS, "--save-dir",
                                               sandbox.SaveFolder().string(), "race", "--level",
                                               std::to_string(level), "--seed", seed, "--json"});
      ASSERT_EQ(run.status, 0) << run.err;
      const nlohmann::json summary = nlohmann::json::parse(run.out);
      for (const nlohmann::json& car : summary["cars"]) {
        for (const auto& [kind, count] : car["propsUsed"].items()) {
          used[kind] += count.get<int>();
          // A kind missing from the pickups counts as 0, so a car that used something it never
          // picked up fails with 1 against 0 instead of throwing.
          EXPECT_LE(count.get<int>(), car["propsPickedUp"].value(kind, 0)) << kind;
        }
        EXPECT_GE(car["coins"].get<int>(), 0);
        EXPECT_GE(car["hitsGiven"].get<int>(), 0);
        EXPECT_GE(car["hitsTaken"].get<int>(), 0);
        EXPECT_GE(car["trafficKnockedAway"].get<int>(), 0);
      }
    }
  }
  // The loop goes through the game's own list of names, so a newly added kind is covered at once
  // and fails until some car uses it. Looking up a kind that was never seen inserts a 0, which the
  // check then reports.
  for (const std::string_view kind : game::kPropTypeNames.names) {
    EXPECT_GT(used[std::string(kind)], 0) << kind << " is never used";
  }
}
