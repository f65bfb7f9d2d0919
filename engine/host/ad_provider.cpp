/*
 * Keeps one provider per name in a single map that lookup, replacement and reset share, and turns
 * ad enums into words. Lookup fills a missing entry itself, so reset only has to empty the map.
 */
#include "engine/host/ad_provider.h"

#include <algorithm>
#include <map>

#include "engine/host/local_ad_provider.h"

namespace engine {
namespace {

// The transparent std::less<> lets find take a string_view without building a string.
std::map<std::string, std::unique_ptr<AdProvider>, std::less<>>& Networks() {
  static std::map<std::string, std::unique_ptr<AdProvider>, std::less<>> networks;
  return networks;
}

}  // namespace

std::string_view AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "banner";
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::RewardedVideo:
      return "rewarded video";
  }
  return "ad";
}

std::string_view AdShowResultName(AdShowResult result) {
  switch (result) {
    case AdShowResult::Finished:
      return "finished";
    case AdShowResult::Skipped:
      return "skipped";
    case AdShowResult::Failed:
      return "failed";
  }
  return "ended";
}

bool AdRequest::HasExtra(std::string_view name, std::string_view value) const {
  // Both parts must match exactly; with a name listed twice, either pair can match, and no extras
  // gives false.
  return std::any_of(extras.begin(), extras.end(),
                     [&](const auto& extra) { return extra.first == name && extra.second == value; });
}

AdProvider& AdNetwork(std::string_view name) {
  auto& networks = Networks();
  auto found = networks.find(name);
  if (found == networks.end()) {
    found = networks.emplace(std::string(name), std::make_unique<LocalAdProvider>(std::string(name))).first;
  }
  return *found->second;
}

void SetAdNetwork(std::string name, std::unique_ptr<AdProvider> provider) {
  // The name is not moved here because it is still needed as the key below.
  if (!provider) provider = std::make_unique<LocalAdProvider>(name);
  // Replacing an entry destroys the old provider, ending references AdNetwork returned for it.
  Networks().insert_or_assign(std::move(name), std::move(provider));
}

void ResetAdNetworks() {
  Networks().clear();
}

}  // namespace engine
