// The ad manager over the desktop's local networks: which network each
// placement takes when some have no fill, what a miss asks for, the rewarded
// path's credits and its three pop-ups, consent on the requests, and the check
// of analytics names.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/host/ad_screen.h"
#include "engine/ui/ui_press.h"
#include "game/platform/ads_manager.h"
#include "game/platform/constants.h"
#include "game/platform/message_popup.h"
#include "tests/game/platform/platform_sandbox.h"

namespace game::testing {
namespace {

// Starts every test with networks that fill and show, on which a test lays narrower overrides.
// Tests with a case table call sandbox.Restart and then SetUp by hand for each case, so that
// stored money, shown ads and overrides of one case do not reach the next.
class AdsManagerTest : public ::testing::Test {
 protected:
  // Every network fills in 0.1 s unless told otherwise.
  static void Behave(const std::string& text) {
    // A later override wins for the networks it names: after SetUp's "all" line, "primary=no-fill"
    // changes the primary network and leaves the others filling.
    engine::LocalAdBehaviours::AddOverride(engine::ParseLocalAdBehaviourText(text));
  }
  // The ad manager, started, with its first loads done and, unless `early`,
  // past the first seconds in which the rewarded path keeps its pop-ups back.
  AdsManager& Started(bool early = false) {
    AdsManager* made = AdsManager::Create();
    // 0.2 s is twice the load time of 0.1 s, so the first requests are answered in either case.
    // The longer run also gets past kDontShowSeconds.
    RunFor(early ? 0.2f : AdsManager::kDontShowSeconds + 0.2f);
    return *made;
  }
  // Looks the pop-up up by name on every call, because the object goes away once OK is pressed;
  // null means that none is open.
  static MessagePopup* Popup() {
    engine::GameObject* object = engine::GameObject::Find(MessagePopup::kObjectName);
    return object ? object->GetComponent<MessagePopup>() : nullptr;
  }
  // Null when no ad is on the screen, so a caller has to check before asking for the provider.
  static engine::AdScreen* Screen() {
    engine::GameObject* object = engine::GameObject::Find(engine::AdScreen::kObjectName);
    return object ? object->GetComponent<engine::AdScreen>() : nullptr;
  }

  // Runs after the sandbox member has been constructed, so the overrides land in the test's own
  // environment.
  void SetUp() override { Behave("all=load:0.1,show:1"); }
  PlatformSandbox sandbox;
};

using Show = void (AdsManager::*)();

TEST_F(AdsManagerTest, EachPlacementTakesTheFirstNetworkWithAnAdReady) {
  struct Case {
    const char* name;
    // A pointer to member function, which lets one loop call whichever placement the row names.
    Show show;
    std::vector<const char*> noFill;
    const char* served;  // "" for none
  };
  // Rows of one placement take away one network after another, which reveals its order. ShowAdds
  // goes from primary to secondary to video and then gives up, even though location could serve;
  // MoreGames asks location and has no substitute.
  const Case cases[] = {
      {"ShowAdds", &AdsManager::ShowAdds, {}, "primary"},
      {"ShowAdds", &AdsManager::ShowAdds, {"primary"}, "secondary"},
      {"ShowAdds", &AdsManager::ShowAdds, {"primary", "secondary"}, "video"},
      {"ShowAdds", &AdsManager::ShowAdds, {"primary", "secondary", "video"}, ""},
      {"LoadingGame", &AdsManager::LoadingGame, {}, "primary"},
      {"LoadingGame", &AdsManager::LoadingGame, {"primary"}, "video"},
      {"LoadingGame", &AdsManager::LoadingGame, {"primary", "video"}, "secondary"},
      {"Exit", &AdsManager::Exit, {}, "location"},
      {"Exit", &AdsManager::Exit, {"location"}, "video"},
      {"Pause", &AdsManager::Pause, {"location", "video"}, "secondary"},
      {"Pause", &AdsManager::Pause, {"location", "video", "secondary"}, "primary"},
      {"GameOver", &AdsManager::GameOver, {}, "video"},
      {"GameOver", &AdsManager::GameOver, {"video", "secondary"}, "primary"},
      {"GameComplete", &AdsManager::GameComplete, {"video", "secondary", "primary"}, "location"},
      {"MoreGames", &AdsManager::MoreGames, {}, "location"},
      {"MoreGames", &AdsManager::MoreGames, {"location"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.name << " served by " << c.served);
    sandbox.Restart();
    SetUp();
    // The overrides must be in place before the manager starts, because it requests its first ads
    // then.
    for (const char* network : c.noFill) Behave(std::string(network) + "=no-fill");
    AdsManager& ads = Started();
    // The location network caches only after a miss.
    ads.MoreGames();
    RunFor(0.2f);
    // Forgets what the MoreGames call above may have shown, so that a placement served by nobody
    // is judged by its own call.
    ads.lastShown = {};
    (ads.*c.show)();
    EXPECT_EQ(ads.lastShown.network, c.served);
    // The first character of an empty name is zero, so when no network serves, the placement must
    // be empty as well.
    EXPECT_EQ(ads.lastShown.placement, *c.served ? c.name : "");
    // The ad screen is looked at after a step, which confirms that the network recorded in
    // lastShown is also the one really on display.
    engine::World::Instance().StepFrame(0.1);
    const engine::AdScreen* screen = Screen();
    EXPECT_EQ(screen ? screen->Provider() : "", c.served);
  }
}

TEST_F(AdsManagerTest, ARaceEndWithNothingReadyShowsNothingAndLogsNothing) {
  Behave("all=no-fill");
  AdsManager& ads = Started();
  // The capture begins after the start, so the failed first loads are not counted as lines of
  // ShowAdds.
  engine::LogCapture log;
  ads.ShowAdds();
  EXPECT_THAT(log.Lines(), ::testing::IsEmpty());
  engine::World::Instance().StepFrame(0.1);
  EXPECT_EQ(Screen(), nullptr);
  EXPECT_TRUE(ads.lastShown.network.empty());
}

TEST_F(AdsManagerTest, AShownPrimaryInterstitialIsReplacedAtOnce) {
  AdsManager& ads = Started();
  ASSERT_TRUE(ads.interstitial->IsLoaded());
  ads.ShowAdds();
  EXPECT_EQ(ads.lastShown.network, "primary");
  ASSERT_NE(ads.interstitial, nullptr);
  // Showing puts a new request in the place of the used ad at once, and that request has not been
  // answered yet.
  EXPECT_FALSE(ads.interstitial->IsLoaded());
  // One step of 0.1 s completes the load, while the shown ad stays up for a second.
  engine::World::Instance().StepFrame(0.1);
  // The next one has loaded while the shown one is still up.
  ASSERT_NE(Screen(), nullptr);
  EXPECT_TRUE(ads.interstitial->IsLoaded());
}

TEST_F(AdsManagerTest, AMissAsksForNewAdsAndReportsItsName) {
  Behave("all=no-fill");
  AdsManager& ads = Started();
  // The location network has no ad object until a miss asks for one, which the call to GameOver
  // below does.
  EXPECT_EQ(ads.locationAd, nullptr);
  engine::LogCapture log;
  ads.GameOver();
  // Right after the call there is just the miss itself; the answers to the new requests arrive
  // with the next step, hence the Clear in between.
  EXPECT_THAT(log.Lines(), ::testing::ElementsAre("Interstitial is not ready yet."));
  EXPECT_NE(ads.locationAd, nullptr);
  log.Clear();
  engine::World::Instance().StepFrame(0.1);
  // The new primary request and the location network's cache have both been tried.
  EXPECT_TRUE(log.Contains("ad primary interstitial: failed to load: no fill"));
  EXPECT_TRUE(log.Contains("ad location interstitial: failed to load: no fill"));
}

TEST_F(AdsManagerTest, TheSecondaryInterstitialIsShownOncePerLoad) {
  // Without a primary ad the secondary network is next in line for ShowAdds.
  Behave("primary=no-fill");
  AdsManager& ads = Started();
  EXPECT_TRUE(ads.isLoaded);
  ads.ShowAdds();
  EXPECT_EQ(ads.lastShown.network, "secondary");
  // Showing clears the flag at once. It stands for one loaded ad, so a second call must not show
  // the same ad again.
  EXPECT_FALSE(ads.isLoaded);
  ads.lastShown = {};
  ads.ShowAdds();  // the next one is still loading: the video network serves
  EXPECT_EQ(ads.lastShown.network, "video");
}

TEST_F(AdsManagerTest, AWatchedRewardedVideoCreditsItsRewardAndCashNeverGoesBelowZero) {
  struct Case {
    const char* type;
    int reward;
    int cash;
    int coins;
  };
  // Cash and coins both start at 100. The type "continue" credits nothing, and "cashandgold" adds
  // 300 and 50 whatever the amount, here 7. Taking 500 from cash stops at 0, while coins do go
  // down to -400. Adding INT_MAX to 100 stays at INT_MAX instead of overflowing.
  const Case cases[] = {
      {"cash", 40, 140, 100},          {"gold", 25, 100, 125}, {"continue", 40, 100, 100},
      {"cashandgold", 7, 400, 150},    {"cash", -500, 0, 100}, {"gold", -500, 100, -400},
      {"cash", INT_MAX, INT_MAX, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.type << " " << c.reward);
    sandbox.Restart();
    SetUp();
    EXPECT_EQ(Constants::Cash(), 100);
    EXPECT_EQ(Constants::Coins(), 100);
    AdsManager& ads = Started();
    engine::LogCapture log;
    ASSERT_TRUE(ads.ShowRewardedAd(c.type, c.reward));
    EXPECT_EQ(AdsManager::_rewardType, c.type);
    EXPECT_EQ(Constants::Cash(), 100);  // nothing before the end
    // The video runs for 1 s, so 1.2 s takes it past its end, where the credit is given.
    RunFor(1.2f);
    EXPECT_EQ(Constants::Cash(), c.cash);
    EXPECT_EQ(Constants::Coins(), c.coins);
    EXPECT_TRUE(log.Contains("The ad was successfully shown."));
    EXPECT_EQ(Popup(), nullptr);
  }
  // The lower limit holds for a direct SetCash too, not just for rewards.
  Constants::SetCash(-1);
  EXPECT_EQ(Constants::Cash(), 0);
}

TEST_F(AdsManagerTest, TheRewardedPathsThreeFailuresEachOpenTheirPopUp) {
  struct Case {
    const char* behaviour;
    // The expected return value of ShowRewardedAd: it tells whether a video was started, not
    // whether it earned the reward.
    bool shown;
    const char* text;
    const char* logged;
  };
  // With no fill the call itself fails and returns false. In the other two cases it returns true,
  // and the failure is reported later, when the show breaks off or is skipped.
  const Case cases[] = {
      {"video=no-fill", false, "ad not available, please try again later.", "video rewarded not available"},
      {"video=show-error", true, "ad is not available please try again later", "The ad failed to be shown."},
      {"video=skip", true, "you skipped the ad, watch complete ad to get reward",
       "The ad was skipped before reaching the end."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.behaviour);
    sandbox.Restart();
    SetUp();
    Behave(c.behaviour);
    AdsManager& ads = Started();
    engine::LogCapture log;
    EXPECT_EQ(ads.ShowRewardedAd("cash", 40), c.shown);
    RunFor(1.2f);
    MessagePopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->type, "fail");
    EXPECT_EQ(popup->title, "oops");
    EXPECT_EQ(popup->text, c.text);
    EXPECT_TRUE(log.Contains(c.logged));
    EXPECT_TRUE(log.Contains(std::string("pop-up fail: oops: ") + c.text));
    // None of the three failures may credit the 40.
    EXPECT_EQ(Constants::Cash(), 100);
    ASSERT_TRUE(engine::UIPress::ByPath("MessagePopup/OkBtn"));
    // The press closes the pop-up, and a step is run before looking for it again.
    engine::World::Instance().StepFrame(0.1);
    EXPECT_EQ(Popup(), nullptr);
  }
}

TEST_F(AdsManagerTest, InItsFirstSecondsTheRewardedPathOpensNoPopUp) {
  Behave("video=no-fill");
  AdsManager& ads = Started(/*early=*/true);
  EXPECT_TRUE(ads.dontShowDB);
  engine::LogCapture log;
  // The early seconds hold back the pop-up alone: the call still returns false and still logs the
  // reason.
  EXPECT_FALSE(ads.ShowRewardedAd("cash", 40));
  EXPECT_TRUE(log.Contains("video rewarded not available"));
  engine::World::Instance().StepFrame(0.1);
  EXPECT_EQ(Popup(), nullptr);
  // The flag clears by itself with time; no call is needed to end the quiet period.
  RunFor(AdsManager::kDontShowSeconds);
  EXPECT_FALSE(ads.dontShowDB);
}

TEST_F(AdsManagerTest, RequestsAreNonPersonalisedUntilThePlayerAccepts) {
  AdsManager& ads = *AdsManager::Create();
  // The extra npa=1 asks for non-personalised ads. It is present before the player has answered as
  // well as after a refusal.
  EXPECT_TRUE(ads.CreateAdRequest().HasExtra("npa", "1"));
  ads.AcceptConsent();
  EXPECT_EQ(engine::Settings::Instance().GetInt("isConsentYes"), 1);
  EXPECT_TRUE(ads.CreateAdRequest().extras.empty());
  // AcceptConsent stores the answer, and this call hands it to the video and location networks.
  ads.SetConsentYes();
  EXPECT_EQ(dynamic_cast<engine::LocalAdProvider&>(engine::AdNetwork("video")).Consent(), true);
  EXPECT_EQ(dynamic_cast<engine::LocalAdProvider&>(engine::AdNetwork("location")).Consent(), true);
  ads.RejectConsent();
  // The default of -1 tells a stored refusal, 0, from a key that was never written.
  EXPECT_EQ(engine::Settings::Instance().GetInt("isConsentYes", -1), 0);
  EXPECT_TRUE(ads.CreateAdRequest().HasExtra("npa", "1"));
  // Despite its name, the call passes on the stored answer, so after a refusal the network
  // receives false.
  ads.SetConsentYes();
  EXPECT_EQ(dynamic_cast<engine::LocalAdProvider&>(engine::AdNetwork("video")).Consent(), false);
}

TEST_F(AdsManagerTest, ItKeepsTheScreenOnSurvivesSceneLoadsAndTakesItsIdsFromTheSettings) {
  // Switched off first, so that finding it on afterwards is the work of Create.
  engine::SetScreenKeptOn(false);
  // The ids are written before Create, which copies them into the manager. InterstitialID is not
  // set here and has to come out empty.
  engine::Settings::Instance().SetString("BannerID", "banner-unit");
  engine::Settings::Instance().SetString("VideoNetworkID", "game-id");
  AdsManager& ads = *AdsManager::Create();
  EXPECT_TRUE(engine::IsScreenKeptOn());
  EXPECT_EQ(ads.BannerID, "banner-unit");
  EXPECT_EQ(ads.VideoNetworkID, "game-id");
  EXPECT_TRUE(ads.InterstitialID.empty());
  EXPECT_EQ(AdsManager::Instance(), &ads);
  // Destroying the object and running a step must clear Instance, so code that asks for the
  // manager has to expect null.
  engine::GameObject::Destroy(ads.GetGameObject());
  engine::World::Instance().StepFrame(0.1);
  EXPECT_EQ(AdsManager::Instance(), nullptr);  // none is made on demand
}

TEST_F(AdsManagerTest, AnalyticsNamesWithASpaceOrTooLongAreLogged) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
  };
  // 29 characters are the longest name accepted without a line; the trailing underscore makes the
  // next one 30. The last name breaks both rules and gets both lines, the one about the space
  // first.
  const Case cases[] = {
      {"Add_Miss_GameOver", {}},
      {"Add Miss", {"There is space in information string remove it/n Add Miss"}},
      {"Add_Miss_A_Name_Of_29_Letters", {}},
      {"Add_Miss_A_Name_Of_30_Letters_",
       {"Length of information string is heigh short it down to 29 characters./n "
        "Add_Miss_A_Name_Of_30_Letters_"}},
      {"A name that has spaces and is long",
       {"There is space in information string remove it/n A name that has spaces and is long",
        "Length of information string is heigh short it down to 29 characters./n A name that has spaces and "
        "is "
        "long"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for every case keeps the lines of one name out of the comparison for the next.
    engine::LogCapture log;
    AdsManager::LogEvent(c.name);
    EXPECT_EQ(log.Lines(), c.lines);
  }
}

}  // namespace
}  // namespace game::testing
