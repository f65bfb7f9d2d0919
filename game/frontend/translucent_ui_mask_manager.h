// The dimmed background behind dialogs, one per scene: a plain dark sprite and
// a picture sprite. The module managers ask it for the fade of the module on
// top: clear behind the full screens, mid-grey just below a dialog's own layer.
#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/frontend/ui_scene_module_table.h"

namespace engine {
class GameObject;
class UISprite;
}  // namespace engine

namespace game {

class TranslucentUIMaskManager : public engine::Component {
 public:
  // The scene's mask while it exists.
  static TranslucentUIMaskManager* Instance;
  // The mask's panel stands at the scene's base depth plus the sorting order
  // of the module shown: a dialog of the menu stands at kMenuMaskDepth + 1 +
  // its sorting order, so the mask lies just behind the dialog on top and
  // over those below it; the race's own screens stand at kRaceMaskDepth + 21
  // and above.
  static constexpr int kMenuMaskDepth = 99;
  static constexpr int kRaceMaskDepth = 9;

  engine::Ref<engine::GameObject> blackBg;
  engine::Ref<engine::GameObject> imgBG;
  engine::Ref<engine::UISprite> blackRenderer;
  engine::Ref<engine::UISprite> imgRenderer;

  MaskType maskType = MaskType::ImageBG;
  int layer = 0;
  int sortingOrder = 0;
  engine::Color color{1.0f, 1.0f, 1.0f, 0.0f};
  engine::Color hideColor{1.0f, 1.0f, 1.0f, 0.0f};
  engine::Color showColor{0.5f, 0.5f, 0.5f, 1.0f};
  engine::Vector3 leftScale{1.0f, 1.0f, 0.0f};
  engine::Vector3 rightScale{-1.0f, 1.0f, 0.0f};
  float diffScreenScale = 1.0f;
  // The scene's base depth (kMenuMaskDepth or kRaceMaskDepth), set by the
  // scene's module manager.
  int depthBase = kMenuMaskDepth;

  void Awake() override;
  void OnDestroy() override;

  // Finds the two sprites ("blackBg", "imgBG") under the mask, hides both and
  // scales the picture to the screen's aspect.
  void Init();
  // The fade for the module dialogType over showTime seconds, and the mask's
  // place in the draw order for it.
  void Show(UISceneModuleType dialogType, float showTime);
  // Puts the dark sprite on the given render layer.
  void SetLayer(int renderLayer);

  // The module's look; nullopt for the modules that leave the mask as it is.
  static std::optional<MaskLook> LookOf(UISceneModuleType moduleType);
  // The module of the last Show.
  UISceneModuleType shownFor = UISceneModuleType::MainInterface;

 private:
  void FadeTo(engine::GameObject& sprite, engine::UISprite* renderer, const char* tweenId, float showTime);
};

}  // namespace game
