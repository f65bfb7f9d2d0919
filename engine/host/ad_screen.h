// AdScreen: what a desktop ad provider shows, a UI module of its own on a
// persistent object with a panel above every other (kDepth): a full-screen ad
// (object "AdScreen") is a dark backdrop with "Advertisement", who
// serves it and the seconds left, and goes away by itself when they have run
// out (unscaled time); a banner (object "AdBanner") is a strip at the top or the bottom edge that
// stays until it is closed. The window draws it like any panel.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/host/ad_provider.h"

namespace engine {

class UILabel;

class AdScreen : public Component {
 public:
  static constexpr std::string_view kObjectName = "AdScreen";
  static constexpr std::string_view kBannerObjectName = "AdBanner";
  static constexpr int kDepth = 1000;

  // Builds the screen; `seconds` is how long a full-screen ad stays (banners ignore it).
  static AdScreen* Open(std::string_view provider, const AdPlacement& placement, float seconds);

  // Called once when a full-screen ad's time is up, after its object is destroyed.
  std::function<void()> onFinished;

  const std::string& Provider() const { return provider_; }
  AdFormat Format() const { return format_; }
  float SecondsLeft() const { return secondsLeft_; }
  // Takes the screen down at the end of the frame, without onFinished.
  void Close();

  void Update() override;

 private:
  void ShowSecondsLeft();

  std::string provider_;
  AdFormat format_ = AdFormat::Interstitial;
  float secondsLeft_ = 0.0f;
  bool finished_ = false;
  Ref<UILabel> countdown_;
};

}  // namespace engine
