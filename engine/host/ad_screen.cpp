/*
 * Builds an advertisement from ordinary UI objects and, for the full-screen kind, counts it down
 * to its own removal. Open assembles the objects and fills in the component, Update takes time off
 * in each frame, and Close ends both the countdown and the object. A caller that wants onFinished
 * sets it on the pointer Open returns, before the time runs out.
 */
#include "engine/host/ad_screen.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"

namespace engine {
namespace {

// The canvas the game's screens are laid out on.
constexpr float kCanvasWidth = 1280.0f;
constexpr float kCanvasHeight = 720.0f;
constexpr float kBannerHeight = 100.0f;

UILabel* AddLabel(GameObject& parent, const char* name, std::string text, float y, int fontSize) {
  GameObject* object = GameObject::Create(name, &parent);
  object->GetTransform().SetLocalPosition({0.0f, y, 0.0f});
  auto* label = object->AddComponent<UILabel>();
  label->SetText(std::move(text));
  label->SetFontSize(fontSize);
  label->SetDepth(1);
  label->SetSize(kCanvasWidth, static_cast<float>(fontSize) * 2.0f);
  return label;
}

}  // namespace

AdScreen* AdScreen::Open(std::string_view provider, const AdPlacement& placement, float seconds) {
  const bool banner = placement.format == AdFormat::Banner;
  GameObject* root = GameObject::Create(std::string(banner ? kBannerObjectName : kObjectName));
  GameObject::DontDestroyOnLoad(root);
  root->AddComponent<UIPanel>()->SetDepth(kDepth);
  auto* backdrop = GameObject::Create("Backdrop", root)->AddComponent<UISprite>();
  if (banner) {
    // Positions count from the canvas centre: (720 - 100) / 2 = 310 puts the strip's middle there
    // and its outer edge at 360, the canvas border.
    const float edge = (kCanvasHeight - kBannerHeight) / 2.0f;
    root->GetTransform().SetLocalPosition(
        {0.0f, placement.position == BannerPosition::Top ? edge : -edge, 0.0f});
    backdrop->SetSize(kCanvasWidth, kBannerHeight);
  } else {
    backdrop->SetSize(kCanvasWidth, kCanvasHeight);
  }
  backdrop->SetColor({0.08f, 0.08f, 0.12f, 1.0f});
  const std::string served = fmt::format("{} {}", provider, AdFormatName(placement.format));
  auto* screen = root->AddComponent<AdScreen>();
  screen->provider_ = std::string(provider);
  screen->format_ = placement.format;
  if (banner) {
    AddLabel(*root, "Served", "Advertisement: " + served, 0.0f, 28);
    return screen;
  }
  AddLabel(*root, "Title", "Advertisement", 120.0f, 64);
  AddLabel(*root, "Served", served, 0.0f, 32);
  screen->countdown_ = AddLabel(*root, "Countdown", "", -120.0f, 28);
  screen->secondsLeft_ = seconds;
  screen->ShowSecondsLeft();
  return screen;
}

void AdScreen::Close() {
  // The object lives on until the end of the frame, so this flag keeps a further Update from
  // counting.
  finished_ = true;
  onFinished = nullptr;
  GameObject::Destroy(GetGameObject());
}

void AdScreen::Update() {
  if (finished_ || format_ == AdFormat::Banner) return;
  secondsLeft_ -= World::Instance().UnscaledDeltaTime();
  if (secondsLeft_ > 0.0f) {
    ShowSecondsLeft();
    return;
  }
  // Moved out first, because Close clears onFinished; the local copy also runs without needing
  // this component any more.
  std::function<void()> finished = std::move(onFinished);
  Close();
  if (finished) finished();
}

void AdScreen::ShowSecondsLeft() {
  if (UILabel* label = countdown_.Get()) {
    // Rounds up, so 2.1 seconds left reads as 3 and 0.2 as 1.
    label->SetText(fmt::format("Closes in {} s", static_cast<int>(std::ceil(std::max(secondsLeft_, 0.0f)))));
  }
}

}  // namespace engine
