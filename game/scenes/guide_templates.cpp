#include "game/scenes/guide_templates.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "game/guide/ui_guide_controllor.h"
#include "game/scenes/menu_layout.h"
#include "game/scenes/screen_parts.h"

namespace game {

namespace {

using engine::GameObject;
using T = UIGuideType;

struct StepLook {
  T step;
  const char* group;
  const char* button;
  const char* caption;
  float x, y;
};

// The copies sit where the race HUD has the buttons they stand for.
constexpr StepLook kRaceSteps[] = {
    {T::GamePlayerUILeftGuide, "GamePlayerUILeftGuideGO", "goGamePlayerUILeftGuideBtn", "<", -520.0f,
     -250.0f},
    {T::GamePlayerUIRightGuide, "GamePlayerUIRightGuideGO", "goGamePlayerUIRightGuideBtn", ">", -340.0f,
     -250.0f},
    {T::GamePlayerUIUseCurPropGuide, "UseCurPropGO", "goUseCurPropBtn", "Use", 480.0f, -240.0f},
    {T::GamePlayerUIUseFlyBmobGuide, "UseFlyBmobGO", "goUseFlyBmobBtn", "Bomb", 380.0f, -80.0f},
    {T::GamePlayerUIUseSpeedupGuide, "UseSpeedupGO", "goUseSpeedupBtn", "Boost", 480.0f, -80.0f},
};

void BuildUIGuide(GameObject& root) {
  auto* box = root.AddComponent<UIGuideControllor>();
  for (const StepLook& look : kRaceSteps) {
    GameObject* group = menu_layout::Node(root, look.group, 0.0f, 0.0f, false);
    engine::UIButton* button =
        menu_layout::Button(*group, look.button, look.caption, look.x, look.y, 140.0f, 140.0f, "btn_round");
    if (look.step == T::GamePlayerUIUseFlyBmobGuide) {
      menu_layout::Label(*group, "useFlyBombCountText", "X0", look.x + 40.0f, look.y - 50.0f, 22);
    } else if (look.step == T::GamePlayerUIUseSpeedupGuide) {
      menu_layout::Label(*group, "useSpeedUpCountText", "X0", look.x + 40.0f, look.y - 50.0f, 22);
    }
    auto& parts = box->steps[static_cast<size_t>(look.step)];
    parts.group = group;
    parts.button = button;
  }
  box->HandGO =
      menu_layout::Sprite(root, "HandGO", "guide_hand", 0.0f, 0.0f, 80.0f, 80.0f, false)->GetGameObject();
  GameObject* bubble =
      menu_layout::Sprite(root, "BubbleTran", "guide_bubble", 0.0f, 0.0f, 420.0f, 120.0f, false)
          ->GetGameObject();
  box->BubbleTran = bubble;
  box->TipText = menu_layout::Label(*bubble, "TipText", "", 0.0f, 0.0f, 24);
  menu_layout::Finish(root, UISceneModuleType::UIGuide, menu_layout::kBarDepth + 100, false);
}

}  // namespace

void RegisterGuideTemplates() {
  engine::Templates::Register("UIModulesPool/UIGuide", BuildUIGuide);
}

}  // namespace game
