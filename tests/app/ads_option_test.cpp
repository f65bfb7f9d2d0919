// The end-of-race advertisement of `mechakart race`, the --ads switch that
// sets how the desktop's ad networks behave for one run, the settings key that
// keeps a behaviour, and the host messages that reach the race's platform
// settings.
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/settings.h"
#include "tests/app/short_races.h"

namespace {

using app::testing::CliRun;
using ::testing::HasSubstr;

// Races of the short levels; level 1 is a one-lap rank race.
class AdsOption : public app::testing::ShortRaces {};

// Walks the fallback order by switching networks off one after another: primary serves first, then
// secondary when primary has no fill, then video when secondary fails to load. A network that
// fails with load-error is passed over just like one with no-fill.
TEST_F(AdsOption, TheRaceTellsWhichNetworkServedItsEndOfRaceAdvertisement) {
  struct Case {
    std::vector<std::string> ads;
    const char* line;
  };
  const Case cases[] = {
      {{}, "Advertisement: served by the primary network\n"},
      {{"--ads", "primary=no-fill"}, "Advertisement: served by the secondary network\n"},
      {{"--ads", "primary=no-fill", "--ads", "secondary=load-error"},
       "Advertisement: served by the video network\n"},
      {{"--ads", "all=no-fill"}, "Advertisement: none ready\n"},
      {{"--ads", "all=no-fill", "--ads", "video=fill"}, "Advertisement: served by the video network\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.ads));
    // The --ads switches belong to mechakart itself, so they go before the subcommand. Where two
    // of them name the same network the later one wins: all=no-fill followed by video=fill leaves
    // video as the one that can serve.
    std::vector<std::string> args = c.ads;
    args.insert(args.end(), {"race", "--level", "1"});
    const CliRun run = Mechakart(args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr(c.line));
  }
}

// The key takes the same NAME=WORDS text as the switch. With all=no-fill kept in the settings the
// first race has no advertisement, which the JSON report gives as null.
TEST_F(AdsOption, TheSettingsKeyKeepsABehaviourAndTheSwitchGoesOverIt) {
  engine::Settings::Instance().SetString("AdProviders", "all=no-fill");
  engine::Settings::Instance().Save();
  CliRun run = Mechakart({"race", "--level", "1", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(nlohmann::json::parse(run.out)["advert"].is_null());
  // The switches change just the networks they name, so primary and secondary still have no fill
  // from the settings. Both location and video could fill here, and the end-of-race advertisement
  // comes from video.
  run = Mechakart({"--ads", "location=fill", "--ads", "video=fill", "race", "--level", "1", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(nlohmann::json::parse(run.out)["advert"], "video");
}

// Covers an unknown network, an unknown behaviour, a missing equals sign and a negative time. Each
// must end with the usage status 2.
TEST_F(AdsOption, ABadSwitchIsRefusedBeforeAnythingRuns) {
  struct Case {
    const char* value;
    const char* message;
  };
  const Case cases[] = {
      {"primery=no-fill",
       "--ads: \"primery\" is not an ad network: expected primary, video, secondary, location or all"},
      {"primary=nofill", "--ads: \"nofill\" is not an ad behaviour: expected fill, no-fill"},
      {"primary", "--ads: \"primary\" is not an ad provider's behaviour: expected NAME=WORDS"},
      {"video=show:-3", "--ads: \"show:-3\" is not a time"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const CliRun run = Mechakart({"--ads", c.value, "race", "--level", "1"});
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err, HasSubstr(c.message));
    // Empty output shows that the race never started, as a finished race would have printed its
    // advertisement line.
    EXPECT_EQ(run.out, "");
  }
}

// The first message is taken and shows up in the verbose settings on stderr. The second has a
// value the setting refuses, which is reported there too but does not fail the race, so the status
// stays 0.
TEST_F(AdsOption, HostMessagesOfTheCommandLineReachTheRacesPlatformSettings) {
  const CliRun run = Mechakart({"--host-message", "SetShowMoreGame=true", "--host-message",
                                "SetChannelType=7", "race", "--level", "1", "--verbose"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.err, HasSubstr("ShowMoreGame: true"));
  EXPECT_THAT(
      run.err,
      HasSubstr("host message SetChannelType(\"7\") to PlatformSetting: \"7\" is not a channel type"));
}

}  // namespace
