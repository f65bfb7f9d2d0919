/*
 * Builds the tutorial overlay from two constant tables. Each row becomes an inactive group under
 * the root with one button in it, and BuildStep files both in the controller's steps array under
 * the step's enum value. Labels, price boxes and positions that a single step needs go into the
 * controller's own fields on the way. BuildUIGuide adds the controller first, because the rows
 * write into it, and then makes the hand and the bubble that the steps share.
 */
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

// One table row. The rows are filled by position, so a field inserted or moved here shifts the
// values of both tables.
struct StepLook {
  T step;
  const char* group;
  const char* button;
  const char* caption;
  float x, y;
  // The race rows stop after y and take these defaults, a round button of 140 by 140; the screen
  // rows set all three.
  float width = 140.0f;
  float height = 140.0f;
  const char* sprite = "btn_round";
};

// The menu's and the result screens' steps: each copy sits over the button it
// stands for (the main menu's upgrade, campaign and previous-hero buttons, the
// level info's start and the garage's upgrade on their right halves, the
// revive offer's revive, the result screen's next and close).
constexpr StepLook kScreenSteps[] = {
    {T::LevelInfoGuide, "LevelInfoGuideGO", "goLevelInfoGuideBtn", "Start", 210.0f, -190.0f, 260.0f, 84.0f,
     "btn_yellow"},
    {T::MainInterfaceUpgradeGuide, "MainInterfaceUpgradeGuideGO", "goMainInterfaceUpgradeGuideBtn", "",
     -330.0f, -205.0f, 240.0f, 80.0f, "btn_yellow"},
    {T::MainInterfaceStartGameGuide, "MainInterfaceStartGameGuideGO", "goMainInterfaceStartGameGuideBtn",
     "Campaign", 345.0f, -80.0f, 420.0f, 100.0f, "btn_yellow"},
    {T::CharaterDetailGuide, "CharaterDetailGuideGO", "goCharaterDetailGuideBtn", "", 210.0f, -190.0f, 260.0f,
     84.0f, "btn_yellow"},
    {T::GameRebornGuide, "GameRebornGuideGO", "goGameRebornGuideBtn", "", 140.0f, -120.0f, 200.0f, 72.0f,
     "btn_yellow"},
    {T::GameEndingScoreNextGuide, "GameEndingScoreNextGuideGO", "goGameEndingScoreNextGuideBtn", "Next",
     480.0f, -200.0f, 200.0f, 72.0f, "btn_yellow"},
    {T::GameEndingScoreCloseGuide, "GameEndingScoreCloseGuideGO", "goGameEndingScoreCloseGuideBtn", "Close",
     40.0f, -200.0f, 200.0f, 72.0f, "btn_yellow"},
    {T::LeftRoleGuide, "LeftRoleGuideGO", "goLeftRoleGuideBtn", "<", -585.0f, 15.0f, 72.0f, 72.0f,
     "btn_arrow_left"},
};

// A price box ("CoinType" or "JewelType") with its amount and caption.
GameObject* PriceBox(GameObject& button, const char* name, const char* icon, bool active) {
  // Both boxes of a button sit at the same spot, so the caller makes just one of them active:
  // coins at first, jewels hidden.
  GameObject* box = menu_layout::Node(button, name, 0.0f, 0.0f, active);
  menu_layout::Sprite(*box, "CostTypeImage", icon, -60.0f, -8.0f, 32.0f, 32.0f);
  menu_layout::Label(*box, "CostCount", "0", 10.0f, -8.0f, 22);
  menu_layout::Label(*box, "BtnText", "refit", 0.0f, 18.0f, 26);
  return box;
}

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

// Makes the step's group and button, adds the extras of that step, then files the pair under the
// step.
void BuildStep(UIGuideControllor& box, GameObject& root, const StepLook& look) {
  // The group stays at 0, 0, so the row's x and y count from the root. It starts inactive, so a
  // new overlay shows no step.
  GameObject* group = menu_layout::Node(root, look.group, 0.0f, 0.0f, false);
  engine::UIButton* button = menu_layout::Button(*group, look.button, look.caption, look.x, look.y,
                                                 look.width, look.height, look.sprite);
  GameObject& copy = *button->GetGameObject();
  switch (look.step) {
    case T::GamePlayerUIUseCurPropGuide:
      // A child of the button, hidden at first and smaller than it: 96 against 140 units a side.
      box.UseCurPropSprite =
          menu_layout::Sprite(copy, "UseCurPropSprite", "", 0.0f, 0.0f, 96.0f, 96.0f, false);
      break;
    case T::GamePlayerUIUseFlyBmobGuide:
      // This label hangs on the group, not on the button, so the button's position is added in:
      // 380 + 40 and -80 - 50 put it at 420, -130.
      box.useFlyBombCountText =
          menu_layout::Label(*group, "useFlyBombCountText", "X0", look.x + 40.0f, look.y - 50.0f, 22);
      break;
    case T::GamePlayerUIUseSpeedupGuide:
      box.useSpeedUpCountText =
          menu_layout::Label(*group, "useSpeedUpCountText", "X0", look.x + 40.0f, look.y - 50.0f, 22);
      break;
    case T::MainInterfaceUpgradeGuide:
      // The garage step below builds boxes with the same names; they hang under different buttons
      // and are kept in separate fields, ending in 1 here and in 2 there.
      box.CoinTypeTran1 = PriceBox(copy, "CoinType", "coin_icon", true);
      box.JewelTypeTran1 = PriceBox(copy, "JewelType", "jewel_icon", false);
      box.MainInterfaceUpgradeCountText = menu_layout::Badge(copy, look.width, look.height);
      break;
    case T::CharaterDetailGuide:
      box.CoinTypeTran2 = PriceBox(copy, "CoinType", "coin_icon", true);
      box.JewelTypeTran2 = PriceBox(copy, "JewelType", "jewel_icon", false);
      box.CharaterDetailUpgradeCountText = menu_layout::Badge(copy, look.width, look.height);
      break;
    case T::GameRebornGuide:
      box.RebornText = menu_layout::Label(copy, "RebornText", "Revive", 0.0f, 0.0f);
      // Two places for the same button: the row's own, 140, -120, and one at the same height with
      // x at 0.
      box.rebornPosWithSecondButton = {look.x, look.y, 0.0f};
      box.rebornPosAlone = {0.0f, look.y, 0.0f};
      break;
    default:
      break;
  }
  // The enum value is the index, so it must lie within steps. A second row for the same step would
  // replace the first one's entry while its group stayed in the tree.
  auto& parts = box.steps[static_cast<size_t>(look.step)];
  parts.group = group;
  parts.button = button;
}

void BuildUIGuide(GameObject& root) {
  auto* box = root.AddComponent<UIGuideControllor>();
  for (const StepLook& look : kRaceSteps) BuildStep(*box, root, look);
  for (const StepLook& look : kScreenSteps) BuildStep(*box, root, look);
  box->HandGO =
      menu_layout::Sprite(root, "HandGO", "guide_hand", 0.0f, 0.0f, 80.0f, 80.0f, false)->GetGameObject();
  GameObject* bubble =
      menu_layout::Sprite(root, "BubbleTran", "guide_bubble", 0.0f, 0.0f, 420.0f, 120.0f, false)
          ->GetGameObject();
  // The text is a child of the bubble, so it moves and hides with it.
  box->BubbleTran = bubble;
  box->TipText = menu_layout::Label(*bubble, "TipText", "", 0.0f, 0.0f, 24);
  menu_layout::Finish(root, UISceneModuleType::UIGuide, menu_layout::kBarDepth + 100, false);
}

}  // namespace

// Passes the builder on without calling it; the overlay's path must be registered before it is
// asked for.
void RegisterGuideTemplates() {
  engine::Templates::Register("UIModulesPool/UIGuide", BuildUIGuide);
}

}  // namespace game
