// The game's adverts: one persistent component that owns every advertising
// network. It starts the networks, keeps a banner and the full-screen ads
// loaded, and offers one show operation per moment of play; each tries the
// networks in its own order and the first that has an ad ready shows it. The
// race calls ShowAdds at every finish; the others serve menu buttons.
//
// The networks are engine ad providers (engine/host/ad_provider.h) reached by
// name: kPrimary (banner, interstitial, rewarded video, consent on requests),
// kVideo (a default video placement and "rewardedVideo"), kSecondary
// (interstitials) and kLocation (interstitials at its default location). Their
// ids are settings of the key/value store, read at creation, never built in.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/host/ad_provider.h"

namespace game {

class AdsManager : public engine::Component {
 public:
  static constexpr std::string_view kPrimary = "primary";
  static constexpr std::string_view kVideo = "video";
  static constexpr std::string_view kSecondary = "secondary";
  static constexpr std::string_view kLocation = "location";
  static constexpr std::string_view kNetworkNames[] = {kPrimary, kVideo, kSecondary, kLocation};

  static constexpr std::string_view kObjectName = "AdsManager";
  static constexpr std::string_view kRewardedPlacement = "rewardedVideo";
  static constexpr std::string_view kDefaultVideoPlacement = "video";
  static constexpr std::string_view kDefaultLocation = "Default";
  static constexpr std::string_view kConsentKey = "isConsentYes";
  // The settings keys of the ids; every one is empty unless the store holds it.
  static constexpr std::string_view kApplicationIdKey = "AdsApplicationID";
  static constexpr float kDontShowSeconds = 3.0f;

  // The component in the loaded scenes, found once and kept; nullptr when there
  // is none (none is made here: callers test for it).
  static AdsManager* Instance();
  // Makes the game's ad manager: a persistent object named "AdsManager"
  // carrying one, its ids read from the settings store.
  static AdsManager* Create();

  // ---- settings
  std::string BannerID;
  std::string InterstitialID;
  std::string RewardedVideoID;
  engine::BannerPosition _adPosition = engine::BannerPosition::Bottom;
  std::string VideoNetworkID;
  std::string fbInterstitialId;
  std::string moreGamesLink;
  std::string PrivacyPolicyLink;
  std::string applicationId;

  // ---- run-time state
  std::unique_ptr<engine::AdUnit> bannerView;
  std::unique_ptr<engine::AdUnit> interstitial;
  std::unique_ptr<engine::AdUnit> rewardBasedVideo;
  std::unique_ptr<engine::AdUnit> interstitialAd;
  // The video network's two placements and the location network's cache.
  std::unique_ptr<engine::AdUnit> videoAd;
  std::unique_ptr<engine::AdUnit> rewardedVideoAd;
  std::unique_ptr<engine::AdUnit> locationAd;
  bool isLoaded = false;
  bool didClose = false;
  bool dontShowDB = false;
  static inline std::string _rewardType;
  static inline int _reward = 0;

  // The last ad that a show operation put up: the operation and the network.
  struct Shown {
    std::string placement;
    std::string network;
  };
  Shown lastShown;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // ---- show operations
  void ShowAdds();
  void LoadingGame();
  void Exit();
  void Pause();
  void GameOver();
  void GameComplete();
  void MoreGames();

  // ---- the networks
  void RequestBanner();
  void HideBanner();
  void RequestInterstitial();
  void LoadInterstitialFB();
  // Shows the secondary interstitial when loaded; loads a new one either way.
  bool ShowInterstitialFB();
  engine::AdRequest CreateAdRequest() const;

  // ---- consent
  void AcceptConsent();
  void RejectConsent();
  void SetConsentYes();

  // True when the rewarded video went up; the reward is credited when it has
  // been watched to its end.
  bool ShowRewardedAd(std::string_view rewardType, int reward);
  // Checks an analytics name; nothing is sent anywhere.
  static void LogEvent(std::string_view Information);

 private:
  enum class Network { Primary, Video, Secondary, Location };

  // Tries the networks in order; true when one showed an ad.
  bool ShowFirstReady(std::string_view placement, std::initializer_list<Network> order);
  bool TryShow(Network network);
  // No network had an ad: ask for new ones and report the miss `times` times.
  void Miss(std::string_view missName, int times = 1);
  void ShowPlacement(std::string_view placement, std::initializer_list<Network> order,
                     std::string_view missName, int missTimes = 1);
  void CacheLocation();
  void LoadVideo();
  void LoadRewardedVideo();
  void HandleShowResult(engine::AdShowResult result);
  void Popup(std::string_view text) const;
};

}  // namespace game
