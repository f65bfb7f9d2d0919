/*
 * Drives the dimmed background behind a dialog. Init has to run before the first Show, because it
 * finds the two sprites and works out the picture's scale. Show then looks up the module's row,
 * stores its kind, colour, order and layer in the members, and FadeTo reads these back as it
 * recolours a sprite. The values persist between calls, so a module without a look is shown with
 * those of the module before it.
 */
#include "game/frontend/translucent_ui_mask_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/tween.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_system.h"

namespace game {

TranslucentUIMaskManager* TranslucentUIMaskManager::Instance = nullptr;

void TranslucentUIMaskManager::Awake() {
  Instance = this;
}

// Clears the pointer only while it still names this mask, so a newer mask that has already taken
// Instance keeps it when the old one is destroyed.
void TranslucentUIMaskManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void TranslucentUIMaskManager::Init() {
  Instance = this;
  engine::GameObject& root = *GetGameObject();
  root.SetActive(true);
  if (!blackBg) blackBg = root.FindChild("blackBg");
  if (!imgBG) imgBG = root.FindChild("imgBG");
  if (engine::GameObject* black = blackBg.Get()) {
    black->SetActive(false);
    blackRenderer = black->GetComponent<engine::UISprite>();
  }
  if (engine::GameObject* picture = imgBG.Get()) {
    picture->SetActive(false);
    imgRenderer = picture->GetComponent<engine::UISprite>();
  }
  GetTransform().SetLocalPosition(engine::Vector3::Zero());
  const engine::Vector2 screen = engine::UISystem::Instance().ScreenSize();
  const float aspect = screen.y > 0.0f ? screen.x / screen.y : 1.0f;
  const float reference = 5.0f / 3.0f;
  // The larger ratio is divided by the smaller, so the scale is at least 1 on wide and narrow
  // screens alike: 1920x1080 gives 1.778 / 1.667 = 1.067, and 1024x768 gives 1.667 / 1.333 = 1.25.
  diffScreenScale = aspect >= reference ? aspect / reference : reference / aspect;
}

std::optional<MaskLook> TranslucentUIMaskManager::LookOf(UISceneModuleType moduleType) {
  const UISceneModuleRow* row = UISceneModuleRowOf(moduleType);
  return row ? row->mask : std::nullopt;
}

void TranslucentUIMaskManager::FadeTo(engine::GameObject& sprite, engine::UISprite* renderer,
                                      const char* tweenId, float showTime) {
  if (renderer) {
    renderer->SetDepth(sortingOrder);
    // The previous fade under this name is stopped first, or it would go on writing its own colour
    // over the new one.
    engine::Tween::StopByName(tweenId);
    // The tween can outlast the sprite, so the callback holds a Ref and checks it at each step.
    engine::Ref<engine::UISprite> target(renderer);
    if (showTime > 0.0f) {
      engine::Tween::ColorTo(renderer, renderer->GetColor(), color, showTime, [target](engine::Color c) {
        if (engine::UISprite* s = target.Get()) s->SetColor(c);
      }).SetName(tweenId);
    } else {
      renderer->SetColor(color);
    }
  }
  sprite.SetLayer(layer);
}

void TranslucentUIMaskManager::Show(UISceneModuleType dialogType, float showTime) {
  shownFor = dialogType;
  if (const std::optional<MaskLook> look = LookOf(dialogType)) {
    maskType = look->kind;
    color = look->shaded ? showColor : hideColor;
    sortingOrder = look->sortingOrder;
    // A look without a layer keeps the layer set by an earlier Show.
    if (look->layer) layer = *look->layer;
  }
  if (auto* panel = GetComponent<engine::UIPanel>()) panel->SetDepth(depthBase + sortingOrder);
  engine::GameObject* black = blackBg.Get();
  engine::GameObject* picture = imgBG.Get();
  switch (maskType) {
    case MaskType::BlackBG:
      if (picture) picture->SetActive(false);
      if (black) {
        black->SetActive(true);
        FadeTo(*black, blackRenderer.Get(), "BlackBgTween", showTime);
      }
      break;
    case MaskType::ImageBG:
      if (black) black->SetActive(false);
      if (picture) {
        picture->SetActive(true);
        FadeTo(*picture, imgRenderer.Get(), "ImageBgTween", showTime);
      }
      break;
    case MaskType::Both:
      // Only the dark sprite fades here; the picture is switched on with the colour it already
      // has.
      if (picture) picture->SetActive(true);
      if (black) {
        black->SetActive(true);
        FadeTo(*black, blackRenderer.Get(), "BlackBgTween", showTime);
      }
      break;
  }
  leftScale = {diffScreenScale, diffScreenScale, 0.0f};
  // The negative x scale flips the picture left to right for the two modules tested below.
  rightScale = {-diffScreenScale, diffScreenScale, 0.0f};
  const bool mirrored =
      dialogType == UISceneModuleType::LevelInfo || dialogType == UISceneModuleType::CharacterDetail;
  if (picture) picture->GetTransform().SetLocalScale(mirrored ? rightScale : leftScale);
}

void TranslucentUIMaskManager::SetLayer(int renderLayer) {
  if (engine::GameObject* black = blackBg.Get()) black->SetLayer(renderLayer);
}

}  // namespace game
