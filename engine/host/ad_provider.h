// The interface to an advertising network, the same for every network the game
// talks to: a provider is initialised once, takes the player's consent, and
// makes ad units (a banner, an interstitial, a rewarded video) for its unit or
// placement ids. A unit loads with a request, says when it is ready, shows once
// per load and reports back through its events, on the main thread.
//
// Providers are looked up by name (AdNetwork). Until a host installs its own,
// each name answers with a LocalAdProvider (local_ad_provider.h), which serves
// ads of our own on a desktop.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class AdFormat { Banner, Interstitial, RewardedVideo };
std::string_view AdFormatName(AdFormat format);

enum class BannerPosition { Top, Bottom };

// How a full-screen show ended: watched to its end, closed early by the
// viewer, or not shown at all.
enum class AdShowResult { Finished, Skipped, Failed };
std::string_view AdShowResultName(AdShowResult result);

struct AdRequest {
  // Name/value pairs handed to the network with the request ("npa" = "1": non-personalised).
  std::vector<std::pair<std::string, std::string>> extras;

  bool HasExtra(std::string_view name, std::string_view value) const;
};

struct AdPlacement {
  AdFormat format = AdFormat::Interstitial;
  // The network's unit or placement id; a setting of the game, never logged.
  std::string unitId;
  BannerPosition position = BannerPosition::Bottom;  // banners only
};

// Each event may be left empty. A unit may be destroyed from inside its own
// event: the provider calls nothing on it afterwards.
struct AdEvents {
  std::function<void()> onLoaded;
  std::function<void(const std::string& message)> onFailedToLoad;
  std::function<void()> onOpened;
  std::function<void()> onClicked;
  std::function<void()> onLeftApplication;
  // A rewarded video watched to its end, before onClosed.
  std::function<void(const std::string& type, int amount)> onRewarded;
  // The end of every full-screen show.
  std::function<void(AdShowResult result)> onClosed;
};

class AdUnit {
 public:
  virtual ~AdUnit() = default;

  // Starts loading; a load in progress starts over. The outcome comes as
  // onLoaded or onFailedToLoad.
  virtual void Load(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  // Shows the loaded ad (banners are shown as soon as they load): true when it
  // went up, false when nothing was loaded. One load serves one show.
  virtual bool Show() = 0;

  AdEvents events;
};

class AdProvider {
 public:
  virtual ~AdProvider() = default;

  virtual std::string_view Name() const = 0;
  // The application or game id is a setting of the game, never logged.
  virtual void Initialize(std::string_view applicationId) = 0;
  // Whether the player allows personalised advertising.
  virtual void SetConsent(bool personalised) = 0;
  virtual std::unique_ptr<AdUnit> CreateAd(const AdPlacement& placement) = 0;
};

// The provider of that name: the one SetAdNetwork installed, else a
// LocalAdProvider of that name made on first use.
AdProvider& AdNetwork(std::string_view name);
// Null goes back to a fresh LocalAdProvider.
void SetAdNetwork(std::string name, std::unique_ptr<AdProvider> provider);
// Every name back to a fresh LocalAdProvider.
void ResetAdNetworks();

}  // namespace engine
