// The desktop ad providers: how their behaviour is written and where it comes
// from, and what a unit does over time: loads that fill or fail, full-screen
// shows that end finished, skipped or failed, banners, and units destroyed by
// their own events or while their ad is up.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/core/world.h"
#include "engine/host/ad_provider.h"
#include "engine/host/ad_screen.h"
#include "engine/host/host_messages.h"
#include "engine/host/local_ad_provider.h"
#include "engine/ui/ui_panel.h"
#include "tests/support/engine_sandbox.h"

namespace {

using engine::AdFormat;
using engine::AdShowResult;
using engine::LocalAdBehaviour;
using engine::LocalAdBehaviours;

// Values go in by position, three of the four flags side by side, so a swapped pair would still
// compile and quietly change what the tables below expect.
LocalAdBehaviour Behaviour(bool fills, bool loadError, bool showError, bool skips, float load, float show) {
  return {fills, loadError, showError, skips, load, show};
}

// The defaults are a fill, no errors, no skip, 1 s to load and 3 s to show. Words are applied left
// to right and a later one wins, so "no-fill, fill" ends up filling.
TEST(LocalAdBehaviourText, WordsApplyInOrderOverTheDefaults) {
  struct Case {
    const char* words;
    LocalAdBehaviour expected;
  };
  // Also covers the edges of the grammar: a space after a comma, an empty word between two commas,
  // and both ends of the time range, 0 and 3600.
  const Case cases[] = {
      {"", Behaviour(true, false, false, false, 1.0f, 3.0f)},
      {"no-fill", Behaviour(false, false, false, false, 1.0f, 3.0f)},
      {"no-fill, fill", Behaviour(true, false, false, false, 1.0f, 3.0f)},
      {"load-error,load:0.5", Behaviour(true, true, false, false, 0.5f, 3.0f)},
      {"show-error,skip,show:0", Behaviour(true, false, true, true, 1.0f, 0.0f)},
      {"load:3600,,show:12.5", Behaviour(true, false, false, false, 3600.0f, 12.5f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    // A new value for each case, because the words change only what they name and the rest would
    // carry over.
    LocalAdBehaviour behaviour;
    engine::ApplyLocalAdBehaviour(behaviour, c.words);
    EXPECT_EQ(behaviour, c.expected);
  }
}

// Refusals come from three levels: an unknown word or time, a missing NAME=, and a name that is
// empty or has a space in it. Each message repeats the offending piece, with a control character
// written out as \x1b.
TEST(LocalAdBehaviourText, BadTextIsRefusedWithWhatWasExpectedAndChangesNothing) {
  struct Case {
    const char* text;
    const char* message;
  };
  // The messages are matched as substrings, so most rows give only the start of the text.
  const Case cases[] = {
      {"primary=nofill", "\"nofill\" is not an ad behaviour: expected fill, no-fill"},
      {"primary=load:-1", "\"load:-1\" is not a time: expected load:SECONDS with SECONDS from 0 to 3600"},
      {"primary=show:nan", "\"show:nan\" is not a time"},
      {"primary=load:1e9", "\"load:1e9\" is not a time"},
      {"primary=load:2s", "\"load:2s\" is not a time"},
      {"no-fill", "\"no-fill\" is not an ad provider's behaviour: expected NAME=WORDS"},
      {"=no-fill", "\"\" is not an ad provider's name"},
      {"pri mary=no-fill", "\"pri mary\" is not an ad provider's name"},
      {"primary=\x1b[31m", "\"\\x1b[31m\" is not an ad behaviour"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Caught by hand rather than with EXPECT_THROW because the wording matters. ADD_FAILURE
    // doesn't stop the test, so the remaining cases still run.
    try {
      engine::ParseLocalAdBehaviourText(c.text);
      ADD_FAILURE() << "accepted";
    } catch (const engine::ParseError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
  // All or nothing: "no-fill" is valid and comes first, yet it must not stick when "bogus" fails
  // after it.
  LocalAdBehaviour behaviour;
  EXPECT_THROW(engine::ApplyLocalAdBehaviour(behaviour, "no-fill,bogus"), engine::ParseError);
  EXPECT_EQ(behaviour, LocalAdBehaviour{});
}

// Drives ad units through simulated frames and collects what they report in heard. Overrides and
// installed networks are static state shared by the whole process, so they are cleared on both
// sides of each test.
class LocalAds : public ::testing::Test {
 protected:
  LocalAds() {
    LocalAdBehaviours::ClearOverrides();
    engine::ResetAdNetworks();
  }
  // A destructor's body runs before the members go, so the networks are reset while the sandbox
  // still exists.
  ~LocalAds() override {
    LocalAdBehaviours::ClearOverrides();
    engine::ResetAdNetworks();
  }

  // Advances in whole frames of 0.1 s, rounding up. The slack absorbs float drift in the sum:
  // Run(0.4f) must take four steps, and a total landing just below 0.4 would otherwise add a
  // fifth.
  static void Run(float seconds) {
    for (float done = 0.0f; done < seconds - 1e-4f; done += 0.1f) engine::World::Instance().StepFrame(0.1);
  }
  // Takes the NAME=WORDS form; the override stays in force until ClearOverrides.
  static void Behave(const char* text) {
    LocalAdBehaviours::AddOverride(engine::ParseLocalAdBehaviourText(text));
  }

  // A unit of the "primary" provider that records its events.
  std::unique_ptr<engine::AdUnit> Unit(AdFormat format) {
    // The handlers capture the fixture, not the unit, so a unit can be destroyed at any point
    // without leaving them a dangling pointer.
    auto unit = engine::AdNetwork("primary").CreateAd({format, "unit-id"});
    unit->events.onLoaded = [this] { heard.push_back("loaded"); };
    unit->events.onFailedToLoad = [this](const std::string& message) {
      heard.push_back("failed: " + message);
    };
    unit->events.onOpened = [this] { heard.push_back("opened"); };
    unit->events.onRewarded = [this](const std::string& type, int amount) {
      heard.push_back("rewarded " + type + " " + std::to_string(amount));
    };
    unit->events.onClosed = [this](AdShowResult result) {
      heard.push_back("closed " + std::string(engine::AdShowResultName(result)));
    };
    return unit;
  }

  // Null means either that no object has this name or that it carries no AdScreen. The default
  // name finds the full-screen ad; banners live under kBannerObjectName.
  static engine::AdScreen* Screen(std::string_view name = engine::AdScreen::kObjectName) {
    engine::GameObject* object = engine::GameObject::Find(name);
    return object ? object->GetComponent<engine::AdScreen>() : nullptr;
  }

  // Declared before the sandbox and so destroyed after it: an event raised while the sandbox is
  // torn down still has a list to write to.
  std::vector<std::string> heard;
  test_support::EngineSandbox sandbox;
};

// "all" reaches every provider and combines with the provider's own entry. From the settings,
// primary gets no-fill plus load 2, and video gets load 2 plus show 1. The overrides then change
// only the words they name: primary fills again and skips, but keeps its 2 s load.
TEST_F(LocalAds, TheSettingsKeyAndThenTheOverridesDecideEachProvidersBehaviour) {
  engine::Settings::Instance().SetString(LocalAdBehaviours::kSettingsKey,
                                         "primary=no-fill; all=load:2 ;video=show:1");
  EXPECT_EQ(LocalAdBehaviours::For("primary"), Behaviour(false, false, false, false, 2.0f, 3.0f));
  EXPECT_EQ(LocalAdBehaviours::For("video"), Behaviour(true, false, false, false, 2.0f, 1.0f));
  Behave("primary=fill");
  Behave("all=skip");
  EXPECT_EQ(LocalAdBehaviours::For("primary"), Behaviour(true, false, false, true, 2.0f, 3.0f));
  // No entry names "location", so it shows what "all" gives by itself.
  EXPECT_EQ(LocalAdBehaviours::For("location"), Behaviour(true, false, false, true, 2.0f, 3.0f));
}

// The second lookup must not log again, and the refused entry leaves the defaults in place.
TEST_F(LocalAds, ABadSettingIsLoggedOnceAndLeftOut) {
  engine::Settings::Instance().SetString(LocalAdBehaviours::kSettingsKey, "primary=never");
  engine::LogCapture log;
  EXPECT_EQ(LocalAdBehaviours::For("primary"), LocalAdBehaviour{});
  EXPECT_EQ(LocalAdBehaviours::For("primary"), LocalAdBehaviour{});
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("settings AdProviders: \"never\" is not an ad behaviour"), std::string::npos);
}

// The load is due at 0.5 s. Four frames reach 0.4 s, where nothing may have happened yet; two more
// reach 0.6 s, past the end.
TEST_F(LocalAds, ALoadEndsAfterItsTimeInAFillOrAFailure) {
  struct Case {
    const char* behaviour;
    std::vector<std::string> heard;
    bool loaded;
  };
  const Case cases[] = {
      {"primary=load:0.5", {"loaded"}, true},
      {"primary=load:0.5,no-fill", {"failed: no fill"}, false},
      {"primary=load:0.5,load-error", {"failed: network error"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.behaviour);
    // Keeps one case's words out of the next.
    LocalAdBehaviours::ClearOverrides();
    Behave(c.behaviour);
    heard.clear();
    auto unit = Unit(AdFormat::Interstitial);
    unit->Load({});
    Run(0.4f);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(unit->IsLoaded());
    Run(0.2f);
    EXPECT_EQ(heard, c.heard);
    EXPECT_EQ(unit->IsLoaded(), c.loaded);
  }
}

// A reward comes before the close and only for a rewarded video that finishes; a skipped one
// closes without it. A show error reports just the failed close, with no "opened" and no screen.
TEST_F(LocalAds, AFullScreenShowPutsTheAdScreenUpAndEndsAsItsBehaviourSays) {
  struct Case {
    const char* behaviour;
    AdFormat format;
    std::vector<std::string> heard;
    bool screen;
  };
  const Case cases[] = {
      {"primary=load:0,show:2", AdFormat::Interstitial, {"opened", "closed finished"}, true},
      {"primary=load:0,show:2",
       AdFormat::RewardedVideo,
       {"opened", "rewarded reward 1", "closed finished"},
       true},
      {"primary=load:0,show:2,skip", AdFormat::RewardedVideo, {"opened", "closed skipped"}, true},
      {"primary=load:0,show-error", AdFormat::RewardedVideo, {"closed failed"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.behaviour);
    LocalAdBehaviours::ClearOverrides();
    Behave(c.behaviour);
    auto unit = Unit(c.format);
    EXPECT_FALSE(unit->Show());  // nothing loaded yet
    unit->Load({});
    // Even load:0 is given a frame to complete before the show.
    Run(0.1f);
    heard.clear();
    // True for the show-error case as well: that failure arrives through onClosed, not through the
    // return value.
    EXPECT_TRUE(unit->Show());
    EXPECT_FALSE(unit->IsLoaded());  // one load, one show
    engine::World::Instance().StepFrame(0.1);
    // An ASSERT, because the lines below dereference the screen.
    ASSERT_EQ(Screen() != nullptr, c.screen);
    if (c.screen) {
      EXPECT_EQ(Screen()->Provider(), "primary");
      EXPECT_EQ(Screen()->GetComponent<engine::UIPanel>()->Depth(), engine::AdScreen::kDepth);
    }
    // With the frame above this makes 2.1 s, just past the 2 s show.
    Run(2.0f);
    EXPECT_EQ(heard, c.heard);
    EXPECT_EQ(Screen(), nullptr);
  }
}

// Once a unit is gone its events stop, but the ad it put up runs its full time. The screen is
// still there at 0.5 s of a 1 s show and gone by 1.5 s, and the list ends at "opened" with no
// close.
TEST_F(LocalAds, AnAdUpOutlivesItsUnitAndAUnitMayGoInsideItsOwnEvent) {
  Behave("primary=load:0,show:1");
  auto gone = Unit(AdFormat::Interstitial);
  gone->Load({});
  Run(0.1f);
  heard.clear();
  gone->Show();
  gone.reset();
  Run(0.5f);
  EXPECT_NE(Screen(), nullptr);
  Run(1.0f);
  EXPECT_EQ(Screen(), nullptr);
  EXPECT_EQ(heard, std::vector<std::string>{"opened"});

  std::unique_ptr<engine::AdUnit> unit = Unit(AdFormat::RewardedVideo);
  // Destroys the unit from inside its own event. Whoever raised it must not touch the unit
  // afterwards, not even to report the close that normally follows a reward.
  unit->events.onRewarded = [&](const std::string&, int) { unit.reset(); };
  unit->Load({});
  Run(0.1f);
  unit->Show();
  Run(1.5f);
  EXPECT_EQ(unit, nullptr);
}

// A banner needs no Show call: loading puts the strip up, and destroying the unit takes it down by
// the next frame. This unit is made without Unit(), so it also runs with no handlers set.
TEST_F(LocalAds, ABannerShowsAsAStripOnceLoadedUntilItsUnitGoes) {
  Behave("primary=load:0.2");
  auto banner =
      engine::AdNetwork("primary").CreateAd({AdFormat::Banner, "unit-id", engine::BannerPosition::Top});
  engine::AdRequest request;
  // This extra is what makes the log line below say non-personalised.
  request.extras.emplace_back("npa", "1");
  engine::LogCapture log;
  banner->Load(request);
  Run(0.3f);
  const std::string_view strip = engine::AdScreen::kBannerObjectName;
  ASSERT_NE(Screen(strip), nullptr);
  EXPECT_EQ(Screen(), nullptr);
  EXPECT_EQ(Screen(strip)->Format(), AdFormat::Banner);
  EXPECT_GT(Screen(strip)->GetTransform().LocalPosition().y, 0.0f);
  EXPECT_TRUE(log.Contains("ad primary banner: loaded (non-personalised)"));
  // Well past the default 3 s show time, which doesn't end a banner.
  Run(10.0f);
  EXPECT_NE(Screen(strip), nullptr);
  banner.reset();
  engine::World::Instance().StepFrame(0.1);
  EXPECT_EQ(Screen(strip), nullptr);
}

// Lookup goes by the name a provider was installed under, not by its own Name(). Installing null
// brings the default back.
TEST_F(LocalAds, AnInstalledProviderAnswersItsNameUntilReset) {
  class Named : public engine::LocalAdProvider {
   public:
    Named() : LocalAdProvider("host's own") {}
  };
  engine::SetAdNetwork("primary", std::make_unique<Named>());
  EXPECT_EQ(engine::AdNetwork("primary").Name(), "host's own");
  EXPECT_EQ(engine::AdNetwork("video").Name(), "video");
  engine::SetAdNetwork("primary", nullptr);
  EXPECT_EQ(engine::AdNetwork("primary").Name(), "primary");
  auto& local = dynamic_cast<engine::LocalAdProvider&>(engine::AdNetwork("video"));
  local.SetConsent(false);
  EXPECT_EQ(local.Consent(), false);
  engine::ResetAdNetworks();
  // Looked up afresh, since the reset replaces the provider that local refers to. Consent is
  // optional: unset differs from the false stored above.
  EXPECT_FALSE(dynamic_cast<engine::LocalAdProvider&>(engine::AdNetwork("video")).Consent().has_value());
}

// No frame is stepped, so both messages are still queued when TakePending hands them over as name
// and value pairs and leaves the queue empty.
TEST(HostMessagesPending, TakenMessagesLeaveTheQueueInTheirOrder) {
  test_support::EngineSandbox sandbox;
  engine::HostMessages& messages = engine::HostMessages::Instance();
  messages.Post("SetShowMoreGame", "true");
  messages.Post("SetTelephoneNumber", "400");
  const auto pending = messages.TakePending();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0], (std::pair<std::string, std::string>{"SetShowMoreGame", "true"}));
  EXPECT_EQ(pending[1].first, "SetTelephoneNumber");
  EXPECT_EQ(messages.PendingCount(), 0u);
}

}  // namespace
