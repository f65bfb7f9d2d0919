// The ad provider of a desktop run: it serves ads of our own. A load takes a
// set time and then fills or fails; a full-screen show puts an AdScreen over
// everything for a few seconds and then reports how it ended (a rewarded video
// watched to its end pays "reward" x 1); a banner shows as a strip as soon as
// it loads, until its unit is destroyed. Time runs on the unscaled game clock.
//
// How each provider behaves is a list of words, applied in this order over the
// defaults (fills after 1 s, shows for 3 s):
//   - the settings key "AdProviders": "name=words;name=words", the name "all"
//     standing for every provider;
//   - overrides for this run only (the command line's --ads name=words), "all"
//     first again.
// The words, comma-separated:
//   fill          loads succeed (the default)
//   no-fill       loads end with "no fill"
//   load-error    loads end with a network error
//   show-error    shows fail
//   skip          the viewer closes full-screen ads before their end (no reward)
//   load:SECONDS  how long a load takes (0 to 3600)
//   show:SECONDS  how long a full-screen ad stays up (0 to 3600)
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/host/ad_provider.h"

namespace engine {

struct LocalAdBehaviour {
  bool fills = true;
  bool loadError = false;
  bool showError = false;
  bool skips = false;
  float loadSeconds = 1.0f;
  float showSeconds = 3.0f;

  friend bool operator==(const LocalAdBehaviour&, const LocalAdBehaviour&) = default;
};

// Applies the comma-separated words to `behaviour`; ParseError (naming the bad
// word, quoted and escaped) leaves it unchanged.
void ApplyLocalAdBehaviour(LocalAdBehaviour& behaviour, std::string_view words);

struct LocalAdBehaviourText {
  std::string provider;
  std::string words;
};
// "name=words": ParseError unless the name is a plain name (letters, digits,
// '_' and '-') and the words parse.
LocalAdBehaviourText ParseLocalAdBehaviourText(std::string_view text);
// "name=words;name=words" (blank entries skipped); ParseError at the first bad one.
std::vector<LocalAdBehaviourText> ParseLocalAdBehaviourList(std::string_view text);

class LocalAdBehaviours {
 public:
  static constexpr std::string_view kSettingsKey = "AdProviders";
  static constexpr std::string_view kEveryProvider = "all";

  // The settings and the overrides applied over the defaults. A settings value
  // that does not parse is logged and left out.
  static LocalAdBehaviour For(std::string_view provider);
  // Applies after the settings until ClearOverrides.
  static void AddOverride(LocalAdBehaviourText text);
  static void ClearOverrides();
};

class LocalAdProvider : public AdProvider {
 public:
  explicit LocalAdProvider(std::string name) : name_(std::move(name)) {}

  std::string_view Name() const override { return name_; }
  void Initialize(std::string_view applicationId) override;
  void SetConsent(bool personalised) override;
  std::unique_ptr<AdUnit> CreateAd(const AdPlacement& placement) override;

  bool IsInitialized() const { return initialized_; }
  // Unset until SetConsent.
  const std::optional<bool>& Consent() const { return consent_; }

 private:
  std::string name_;
  bool initialized_ = false;
  std::optional<bool> consent_;
};

}  // namespace engine
