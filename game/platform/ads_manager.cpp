/*
 * Requests, shows and replaces adverts from four networks and credits cash or coins for watched
 * rewarded videos. Create reads the ids from the settings store, and Start hands them to the
 * networks and makes the first loads. Moments of play go through ShowFirstReady, which walks an
 * order of networks and asks TryShow for each; a placement that finds nothing ends in Miss, which
 * requests fresh ads. The units answer later through callbacks, so what a callback needs, such as
 * the pending reward or the isLoaded flag, lives in members that must be set before the event
 * comes.
 */
#include "game/platform/ads_manager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/device.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/settings.h"
#include "game/platform/constants.h"
#include "game/platform/message_popup.h"

namespace game {
namespace {

using engine::AdFormat;
using engine::AdNetwork;
using engine::AdShowResult;
using engine::AdUnit;

// Set by Awake or by a successful search in Instance, and cleared in OnDestroy by the component it
// refers to.
engine::Ref<AdsManager> instance;

// Adds without wrapping past the ends of int.
int Credit(int value, int amount) {
  // The sum is made in 64 bits, where two ints cannot overflow: 2147483600 + 100 gives 2147483700,
  // which is then clamped to 2147483647.
  const std::int64_t sum = static_cast<std::int64_t>(value) + amount;
  return static_cast<int>(
      std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The five events of a primary banner or interstitial, which only leave log lines.
void LogEvents(AdUnit& unit, std::string_view kind) {
  // The callbacks run after this call has returned, so they capture a string of their own; a
  // captured string_view could point at text that is gone by then.
  const std::string name(kind);
  unit.events.onLoaded = [name] { engine::Log("Handle{}Loaded event received", name); };
  unit.events.onFailedToLoad = [name](const std::string& message) {
    engine::Log("Handle{}FailedToLoad event received with message: {}", name, message);
  };
  unit.events.onOpened = [name] { engine::Log("Handle{}Opened event received", name); };
  unit.events.onClosed = [name](AdShowResult) { engine::Log("Handle{}Closed event received", name); };
  unit.events.onLeftApplication = [name] { engine::Log("Handle{}LeftApplication event received", name); };
}

std::string Setting(std::string_view key) {
  return engine::Settings::Instance().GetString(key);
}

}  // namespace

// Searches only while the kept reference yields no component. A failed search is not remembered,
// so a manager created later is found by the next call.
AdsManager* AdsManager::Instance() {
  if (AdsManager* live = instance.Get()) return live;
  AdsManager* found = engine::GameObject::FindObjectOfType<AdsManager>();
  if (found) instance = found;
  return found;
}

// The ids are assigned after AddComponent has returned, so code that runs inside that call must
// not count on them. Awake uses none of them; Start does.
AdsManager* AdsManager::Create() {
  auto* ads = engine::GameObject::Create(std::string(kObjectName))->AddComponent<AdsManager>();
  ads->applicationId = Setting(kApplicationIdKey);
  ads->BannerID = Setting("BannerID");
  ads->InterstitialID = Setting("InterstitialID");
  ads->RewardedVideoID = Setting("RewardedVideoID");
  ads->VideoNetworkID = Setting("VideoNetworkID");
  ads->fbInterstitialId = Setting("fbInterstitialId");
  ads->moreGamesLink = Setting("moreGamesLink");
  ads->PrivacyPolicyLink = Setting("PrivacyPolicyLink");
  return ads;
}

// The first component to wake becomes the shared one, and a later one does not take its place.
void AdsManager::Awake() {
  if (!instance) instance = this;
  engine::SetScreenKeptOn(true);
  engine::GameObject::DontDestroyOnLoad(GetGameObject());
  // Holds back the rewarded video's popups for the first 3 seconds; the matching log lines are
  // still written.
  dontShowDB = true;
  Invoke("ResetDontShowDB", kDontShowSeconds, [this] { dontShowDB = false; });
}

// Each network started here is initialized before a unit is created on it.
void AdsManager::Start() {
  AdNetwork(kPrimary).Initialize(applicationId);
  AdNetwork(kVideo).Initialize(VideoNetworkID);
  AdNetwork(kSecondary).Initialize("");

  rewardBasedVideo = AdNetwork(kPrimary).CreateAd({AdFormat::RewardedVideo, RewardedVideoID});
  LogEvents(*rewardBasedVideo, "RewardBasedVideo");
  // Assigned after LogEvents, which would otherwise overwrite it: this handler logs the opening
  // and the start as two events.
  rewardBasedVideo->events.onOpened = [] {
    engine::Log("HandleRewardBasedVideoOpened event received");
    engine::Log("HandleRewardBasedVideoStarted event received");
  };
  // The reward of this unit is only logged. Cash and coins are credited in HandleShowResult, which
  // serves rewardedVideoAd.
  rewardBasedVideo->events.onRewarded = [](const std::string& type, int amount) {
    engine::Log("HandleRewardBasedVideoRewarded event received for {} {}", amount, type);
  };

  RequestBanner();
  RequestInterstitial();
  LoadInterstitialFB();
  // The video network keeps its placements loaded from its start on.
  LoadVideo();
  LoadRewardedVideo();
}

// Only the component that is the shared one clears the reference, so the end of a duplicate leaves
// the live one reachable.
void AdsManager::OnDestroy() {
  if (instance.Get() == this) instance = nullptr;
}

// ---- show operations

void AdsManager::ShowAdds() {
  // Goes to ShowFirstReady directly, so finding no ad is not followed by Miss: nothing is
  // reported, and only the secondary network starts a new load, from within its own attempt.
  ShowFirstReady("ShowAdds", {Network::Primary, Network::Secondary, Network::Video});
}

void AdsManager::LoadingGame() {
  ShowPlacement("LoadingGame", {Network::Primary, Network::Video, Network::Secondary, Network::Location},
                "Add_Miss_Loading");
}

void AdsManager::Exit() {
  ShowPlacement("Exit", {Network::Location, Network::Video, Network::Secondary, Network::Primary},
                "Add_Miss_Exit");
}

void AdsManager::Pause() {
  ShowPlacement("Pause", {Network::Location, Network::Video, Network::Secondary, Network::Primary},
                "Add_Miss_Pause");
}

void AdsManager::GameOver() {
  // The 2 passes the miss through LogEvent twice instead of once.
  ShowPlacement("GameOver", {Network::Video, Network::Secondary, Network::Primary, Network::Location},
                "Add_Miss_GameOver", 2);
}

void AdsManager::GameComplete() {
  ShowPlacement("GameComplete", {Network::Video, Network::Secondary, Network::Primary, Network::Location},
                "Add_Miss_GameComplete");
}

void AdsManager::MoreGames() {
  // With one network in the order, a location ad that is not ready leads straight to Miss, which
  // caches another for a later call.
  ShowPlacement("MoreGames", {Network::Location}, "Add_Miss_MoreGame");
}

void AdsManager::ShowPlacement(std::string_view placement, std::initializer_list<Network> order,
                               std::string_view missName, int missTimes) {
  if (!ShowFirstReady(placement, order)) Miss(missName, missTimes);
}

bool AdsManager::ShowFirstReady(std::string_view placement, std::initializer_list<Network> order) {
  // Stops at the first success, so later networks are not touched. The order matters beyond
  // preference, because a refused secondary attempt starts a load.
  for (const Network network : order) {
    if (TryShow(network)) {
      // Indexed by the value of Network, so the names must keep the order of that enum: Secondary
      // is 2 and picks kSecondary.
      static constexpr std::string_view kNames[] = {kPrimary, kVideo, kSecondary, kLocation};
      // Written only on success, so after a miss it still describes the ad shown before.
      lastShown = {std::string(placement), std::string(kNames[static_cast<int>(network)])};
      return true;
    }
  }
  return false;
}

bool AdsManager::TryShow(Network network) {
  switch (network) {
    case Network::Primary:
      if (!interstitial || !interstitial->IsLoaded()) return false;
      interstitial->Show();
      RequestInterstitial();
      return true;
    case Network::Secondary:
      return ShowInterstitialFB();
    case Network::Video:
      // The result of Show counts here, so a show that is turned down lets the loop try the next
      // network. Reloading is left to the onClosed handler set in LoadVideo.
      return videoAd && videoAd->IsLoaded() && videoAd->Show();
    case Network::Location:
      if (!locationAd || !locationAd->IsLoaded()) return false;
      locationAd->Show();
      CacheLocation();
      return true;
  }
  return false;
}

// Requests only primary and location ads: a secondary network that was tried has already begun its
// own load, and the video placement reloads when it closes.
void AdsManager::Miss(std::string_view missName, int times) {
  RequestInterstitial();
  CacheLocation();
  engine::Log("Interstitial is not ready yet.");
  for (int i = 0; i < times; ++i) LogEvent(missName);
}

// ---- the networks

void AdsManager::RequestBanner() {
  // Frees the old banner before the new one is created; assignment alone would create the new one
  // first, and both would exist for a moment.
  bannerView.reset();
  bannerView = AdNetwork(kPrimary).CreateAd({AdFormat::Banner, BannerID, _adPosition});
  LogEvents(*bannerView, "Ad");
  bannerView->Load(CreateAdRequest());
}

// Destroys the unit rather than hiding it, so a banner returns only through RequestBanner and a
// new load.
void AdsManager::HideBanner() {
  bannerView.reset();
}

void AdsManager::RequestInterstitial() {
  interstitial.reset();
  interstitial = AdNetwork(kPrimary).CreateAd({AdFormat::Interstitial, InterstitialID});
  LogEvents(*interstitial, "Interstitial");
  interstitial->Load(CreateAdRequest());
}

void AdsManager::LoadInterstitialFB() {
  interstitialAd = AdNetwork(kSecondary).CreateAd({AdFormat::Interstitial, fbInterstitialId});
  engine::AdEvents& events = interstitialAd->events;
  events.onLoaded = [this] {
    engine::Log("Interstitial ad loaded.");
    // ShowInterstitialFB shows an ad only once this is set; didClose starts afresh for the new ad.
    isLoaded = true;
    didClose = false;
  };
  events.onFailedToLoad = [](const std::string& message) {
    engine::Log("Interstitial ad failed to load with error: {}", message);
  };
  events.onOpened = [] { engine::Log("Interstitial ad logged impression."); };
  events.onClicked = [] { engine::Log("Interstitial ad clicked."); };
  events.onClosed = [this](AdShowResult result) {
    if (result != AdShowResult::Failed) {
      engine::Log("Interstitial ad did close.");
      didClose = true;
      interstitialAd.reset();
      return;
    }
    // The ad's screen went away without a close.
    if (!didClose) {
      engine::Log("Interstitial activity destroyed without being closed first.");
      engine::Log("Game should resume.");
    }
  };
  interstitialAd->Load({});
}

bool AdsManager::ShowInterstitialFB() {
  // The flag alone is not enough: onClosed frees the unit without touching isLoaded, so the
  // pointer is tested too.
  if (isLoaded && interstitialAd) {
    interstitialAd->Show();
    // Cleared before the next load starts, so that a load reported at once is not wiped out
    // afterwards.
    isLoaded = false;
    LoadInterstitialFB();
    return true;
  }
  LoadInterstitialFB();
  return false;
}

engine::AdRequest AdsManager::CreateAdRequest() const {
  engine::AdRequest request;
  // Only a stored 1 leaves the extra out; a missing answer counts as 0. The setting is read for
  // each request, so a changed answer takes effect with the next banner or primary interstitial.
  if (engine::Settings::Instance().GetInt(kConsentKey, 0) != 1) request.extras.emplace_back("npa", "1");
  return request;
}

void AdsManager::CacheLocation() {
  locationAd = AdNetwork(kLocation).CreateAd({AdFormat::Interstitial, std::string(kDefaultLocation)});
  locationAd->Load({});
}

void AdsManager::LoadVideo() {
  // This unit is kept and loaded again after each close, unlike the interstitials above, which are
  // replaced by new units.
  videoAd = AdNetwork(kVideo).CreateAd({AdFormat::Interstitial, std::string(kDefaultVideoPlacement)});
  // The next one loads once this one is over.
  videoAd->events.onClosed = [this](AdShowResult) { videoAd->Load({}); };
  videoAd->Load({});
}

void AdsManager::LoadRewardedVideo() {
  rewardedVideoAd = AdNetwork(kVideo).CreateAd({AdFormat::RewardedVideo, std::string(kRewardedPlacement)});
  rewardedVideoAd->events.onClosed = [this](AdShowResult result) {
    // Settles the reward of the show that has just ended before the next video is loaded.
    HandleShowResult(result);
    rewardedVideoAd->Load({});
  };
  rewardedVideoAd->Load({});
}

// ---- consent

void AdsManager::AcceptConsent() {
  // Stores the answer only. The video and location networks learn it when SetConsentYes runs, the
  // primary one with its next request.
  engine::Settings::Instance().SetInt(kConsentKey, 1);
}

void AdsManager::RejectConsent() {
  engine::Settings::Instance().SetInt(kConsentKey, 0);
}

void AdsManager::SetConsentYes() {
  const bool yes = engine::Settings::Instance().GetInt(kConsentKey, 0) == 1;
  AdNetwork(kVideo).SetConsent(yes);
  AdNetwork(kLocation).SetConsent(yes);
}

// ---- rewarded video

bool AdsManager::ShowRewardedAd(std::string_view rewardType, int reward) {
  if (!rewardedVideoAd || !rewardedVideoAd->IsLoaded()) {
    if (!dontShowDB) Popup("ad not available, please try again later.");
    engine::Log("video rewarded not available");
    return false;
  }
  // Stored before Show, because HandleShowResult reads both when the video closes. A call refused
  // above leaves the earlier values as they were.
  _rewardType = std::string(rewardType);
  _reward = reward;
  rewardedVideoAd->Show();
  return true;
}

void AdsManager::HandleShowResult(AdShowResult result) {
  switch (result) {
    case AdShowResult::Failed:
      if (!dontShowDB) Popup("ad is not available please try again later");
      engine::Log("The ad failed to be shown.");
      return;
    case AdShowResult::Skipped:
      if (!dontShowDB) Popup("you skipped the ad, watch complete ad to get reward");
      engine::Log("The ad was skipped before reaching the end.");
      return;
    case AdShowResult::Finished:
      // With 100 cash, a finished "cash" video worth 50 stores 150. "cashandgold" ignores _reward
      // and adds a fixed 50 coins and 300 cash; an unknown type credits nothing.
      if (_rewardType == "cash") {
        Constants::SetCash(Credit(Constants::Cash(), _reward));
      } else if (_rewardType == "gold") {
        Constants::SetCoins(Credit(Constants::Coins(), _reward));
      } else if (_rewardType == "cashandgold") {
        Constants::SetCoins(Credit(Constants::Coins(), 50));
        Constants::SetCash(Credit(Constants::Cash(), 300));
      }
      engine::Log("The ad was successfully shown.");
      return;
  }
}

void AdsManager::Popup(std::string_view text) const {
  MessagePopup::Show("fail", "oops", text);
}

// The two tests are independent, so one name can leave two lines. "Add_Miss_GameComplete", with 21
// characters and no space, leaves none.
void AdsManager::LogEvent(std::string_view Information) {
  if (Information.find(' ') != std::string_view::npos) {
    engine::Log("There is space in information string remove it/n {}", Information);
  }
  if (Information.size() >= 30) {
    engine::Log("Length of information string is heigh short it down to 29 characters./n {}", Information);
  }
}

}  // namespace game
