/*
 * Builds the result screen, the star-reward screen and the mission board's rows out of plain game
 * objects, and stores each part in the fields of the controller that runs it. The small helpers
 * create one child each and return it, so that placing, adding components and storing can be
 * chained in one expression. The two screens are registered as template factories, which fill the
 * root object they are handed. The mission rows are instead added straight to an existing board.
 * In both screens the render layer is set last, when all the children are there.
 */
#include "game/scenes/race_result_templates.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui_box_collider.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "game/frontend/translucent_ui_mask_manager.h"
#include "game/raceflow/game_ending_score_controllor.h"
#include "game/raceflow/game_passed_gfit_controllor.h"
#include "game/raceflow/mission_board.h"
#include "game/scenes/race_screen_templates.h"

namespace game {

namespace {

// The result screen lies over the standings; the star rewards over it.
constexpr int kResultDepth = 30;
// The gift dialog opens over the result in the race and over the menu's
// screens: above its mask in either scene (the menu's dialog rule).
constexpr int kGiftDepth = TranslucentUIMaskManager::kMenuMaskDepth + 60 + 1;
// The render layer that the star-reward screen's input layer listens to.
constexpr int kGiftLayer = 13;

using engine::GameObject;

// The child is created active and then set to the wanted state. The name matters, because buttons
// are reached by their path under the panel.
GameObject* Child(GameObject& parent, const std::string& name, bool active = true) {
  GameObject* child = GameObject::Create(name, &parent);
  child->SetActive(active);
  return child;
}

// Sets the place relative to the parent and returns the same object, so that it can wrap a
// creating call.
GameObject* At(GameObject* object, float x, float y) {
  object->GetTransform().SetLocalPosition({x, y, 0.0f});
  return object;
}

// An empty picture name leaves the choice of picture to later code.
engine::UISprite* Sprite(GameObject& parent, const std::string& name, float width, float height,
                         bool active = true, const std::string& picture = "") {
  auto* sprite = Child(parent, name, active)->AddComponent<engine::UISprite>();
  sprite->SetSize(width, height);
  sprite->SetSpriteName(picture);
  return sprite;
}

engine::UILabel* Label(GameObject& parent, const std::string& name, float x, float y) {
  return At(Child(parent, name), x, y)->AddComponent<engine::UILabel>();
}

// The sprite, the collider and the button component share one object. The caption, if there is
// one, is a child label, so it moves and hides with the button.
GameObject* Button(GameObject& parent, const std::string& name, float x, float y,
                   const std::string& caption = "") {
  GameObject* object = At(Sprite(parent, name, 200.0f, 72.0f, true, "btn_yellow")->GetGameObject(), x, y);
  object->AddComponent<engine::UIBoxCollider>();
  object->AddComponent<engine::UIButton>();
  if (!caption.empty()) Label(*object, "Caption", 0.0f, 0.0f)->SetText(caption);
  return object;
}

// Made with playOnAwake off, so the effect is silent until it is played by code.
engine::ParticleSystem* Effect(GameObject& parent, const std::string& name, bool looping) {
  engine::ParticleSystem::Settings settings;
  settings.looping = looping;
  settings.duration = 1.0f;
  settings.startLifetime = 0.5f;
  settings.playOnAwake = false;
  return Child(parent, name)->AddComponent<engine::ParticleSystem>(settings);
}

// The campaign layout: the hero and the stars on the left, the score, the
// coins, the bonus items and the buttons on the right.
void BuildLevelMode(GameObject& root, GameEndingScoreControllor& result) {
  // This layout starts shown and the endless one starts hidden, while both are built into the same
  // screen.
  GameObject* level = Child(root, "LevelMode");
  result.goLevelMode = level;
  result.titleSprite = At(Sprite(*level, "Title", 400.0f, 90.0f)->GetGameObject(), 0.0f, 260.0f)
                           ->GetComponent<engine::UISprite>();
  GameObject* left = At(Child(*level, "LeftContent"), 0.0f, 0.0f);
  result.LeftContent = left;
  result.tranCharacterParent = At(Child(*left, "CharacterParent"), -300.0f, -60.0f);
  // The light and the gray background lie on the same spot with one of them hidden, so a switch
  // between them is a matter of active flags. The score bar further down is built the same way.
  result.starBGLight =
      At(Sprite(*left, "StarBGLight", 360.0f, 120.0f, true, "row_bg")->GetGameObject(), -300.0f, 150.0f);
  result.starBGGray =
      At(Sprite(*left, "StarBGGray", 360.0f, 120.0f, false, "row_bg")->GetGameObject(), -300.0f, 150.0f);
  for (int i = 0; i < kResultStarSlots; ++i) {
    // The stars stand at x = -420, -300 and -180, centred on the background row at -300. They
    // start hidden, and their order in the list is left to right.
    GameObject* star =
        At(Sprite(*left, fmt::format("Star{}", i), 96.0f, 96.0f, false, "star_yellow")->GetGameObject(),
           -420.0f + 120.0f * static_cast<float>(i), 150.0f);
    Effect(*star, "UI_XingXing", false);
    result.transArrStarsFront.emplace_back(star);
  }
  GameObject* right = At(Child(*level, "RightContent"), 0.0f, 0.0f);
  result.RightContent = right;
  result.barLight =
      At(Sprite(*right, "BarLight", 480.0f, 40.0f, true, "bar_fill")->GetGameObject(), 260.0f, 160.0f);
  result.barGray =
      At(Sprite(*right, "BarGray", 480.0f, 40.0f, false, "bar_bg")->GetGameObject(), 260.0f, 160.0f);
  result.textLevelScoreCount = Label(*right, "ScoreCount", 260.0f, 100.0f);
  result.textLevelCoinCount = Label(*right, "CoinCount", 260.0f, 50.0f);
  GameObject* eggs = At(Child(*right, "ColorEgg", false), 260.0f, 0.0f);
  result.goLevelColorEgg = eggs;
  result.textLevelColorEggCount = Label(*eggs, "Count", 40.0f, 0.0f);
  for (int i = 0; i < kResultPropSlots; ++i) {
    // Six slots run from x = 80 to 80 + 72 * 5 = 440, centred on 260 like the bar and the texts
    // above them. The slot, icon and count lists are filled in step, so one index serves all
    // three.
    GameObject* slot =
        At(Child(*right, fmt::format("Prop{}", i), false), 80.0f + 72.0f * static_cast<float>(i), -60.0f);
    result.tranArrProps.emplace_back(slot);
    result.imageArrPropsIcon.emplace_back(Sprite(*slot, "Icon", 56.0f, 56.0f));
    result.textPropsCount.emplace_back(Label(*slot, "Count", 0.0f, -40.0f));
  }
  // The buttons stay above the ad banner along the bottom edge.
  result.goLevelModeCloseBtn = Button(*level, "CloseBtn", 40.0f, -200.0f, "Menu");
  result.goLevelModeRestartBtn = Button(*level, "RestartBtn", 260.0f, -200.0f, "Retry");
  // Built without a caption, because this button's text is a label of its own that the controller
  // keeps and can change.
  GameObject* next = Button(*level, "NextLevelBtn", 480.0f, -200.0f);
  result.goNextLevelBtn = next;
  result.textNextLevelBtn = Label(*next, "Text", 0.0f, 0.0f);
}

// The endless layout: distance, jewels, coins and eggs, and two buttons.
void BuildClassicMode(GameObject& root, GameEndingScoreControllor& result) {
  // Hidden at the start. Its egg group is hidden separately, so showing the layout doesn't show
  // the eggs.
  GameObject* classic = Child(root, "ClassicMode", false);
  result.goClassicMode = classic;
  result.textClassDistance = Label(*classic, "Distance", 0.0f, 150.0f);
  result.textClassicJewelCount = Label(*classic, "JewelCount", 0.0f, 90.0f);
  result.textClassicCoinCount = Label(*classic, "CoinCount", 0.0f, 30.0f);
  GameObject* eggs = At(Child(*classic, "ColorEgg", false), 0.0f, -30.0f);
  result.goClassColorEgg = eggs;
  result.textClassicColorEggCount = Label(*eggs, "Count", 40.0f, 0.0f);
  result.goClassicModeCloseBtn = Button(*classic, "CloseBtn", -140.0f, -200.0f, "Menu");
  result.goClassicModeRestartBtn = Button(*classic, "RestartBtn", 140.0f, -200.0f, "Retry");
}

// The controller must be added before the two layouts are built, as they write into its fields.
// The win effect hangs on the root, outside both layouts, and so is there for either one.
void BuildResult(GameObject& root) {
  root.AddComponent<engine::UIPanel>()->SetDepth(kResultDepth);
  auto* result = root.AddComponent<GameEndingScoreControllor>();
  result->WinPS = Effect(root, "WinPS", true);
  BuildLevelMode(root, *result);
  BuildClassicMode(root, *result);
  // The layer is passed down to the children that exist now, so this has to stay after the last
  // one is built.
  root.SetLayerRecursively(kRaceDialogLayer);
}

// The gift box starts shown and the row of gifts hidden, both at the same place, so that one can
// take the other's place when the box is opened.
void BuildPassedGift(GameObject& root) {
  root.AddComponent<engine::UIPanel>()->SetDepth(kGiftDepth);
  auto* gifts = root.AddComponent<GamePassedGfitControllor>();
  gifts->textTitleText = Label(root, "Title", 0.0f, 220.0f);
  gifts->textHint1 = Label(root, "Hint1", 0.0f, -120.0f);
  gifts->textHint2 = Label(root, "Hint2", 0.0f, -160.0f);
  GameObject* box = At(Child(root, "GiftBox"), 0.0f, 40.0f);
  gifts->goGiftBox = box;
  gifts->imageGiftBoxIcon = Sprite(*box, "Icon", 200.0f, 200.0f);
  GameObject* items = At(Child(root, "GiftItems", false), 0.0f, 40.0f);
  gifts->goGiftItems = items;
  for (int i = 0; i < kGiftItemSlots; ++i) {
    GameObject* slot = Child(*items, fmt::format("Gift{}", i), false);
    // The three lists grow together, so index i names the same gift in each. A slot starts hidden
    // and has to be switched on along with its parent row.
    gifts->tranGifts.emplace_back(slot);
    gifts->imageGiftIcons.emplace_back(Sprite(*slot, "Icon", 60.0f, 60.0f));
    gifts->textGiftCounts.emplace_back(Label(*slot, "Count", 0.0f, -44.0f));
  }
  gifts->getParticle = Effect(root, "GetParticle", false);
  gifts->goGetBtn = Button(root, "GetBtn", 0.0f, -200.0f, "Take");
  gifts->goCloseBtn = Button(root, "CloseBtn", 300.0f, 220.0f, "Close");
  // Button has no flag for a hidden start, so the close and cancel buttons are switched off after
  // they are made.
  gifts->goCloseBtn->SetActive(false);
  gifts->goCancelBtn = Button(root, "CancelBtn", -300.0f, 220.0f, "Cancel");
  gifts->goCancelBtn->SetActive(false);
  root.SetLayerRecursively(kGiftLayer);
}

}  // namespace

// Only the factories are handed over here. The names must match the ones that the screens are
// asked for by, pool prefix included.
void RegisterRaceResultTemplates() {
  engine::Templates::Register("UIModulesPool/GameEndingScore", BuildResult);
  engine::Templates::Register("UIModulesPool/GamePassedGfit", BuildPassedGift);
}

// Each call adds a new set of rows and appends them to the board's list, so a board should be
// given its rows once.
void BuildMissionBoardRows(MissionBoard& board) {
  GameObject& root = *board.GetGameObject();
  for (int i = 0; i < kMissionRows; ++i) {
    // Down the left edge, under the rank and the coin count.
    GameObject* row =
        At(Child(root, fmt::format("Mission{}", i), false), -470.0f, 230.0f - 40.0f * static_cast<float>(i));
    Label(*row, "Desc", -80.0f, 0.0f);
    // The counter font: "2I3" reads 2/3.
    Label(*row, "Count", 80.0f, 0.0f)->SetSeparatorLetter('I');
    // The mark has its own active flag, so it stays hidden when its row is shown.
    At(Sprite(*row, "Complete", 48.0f, 48.0f, false, "mark_done")->GetGameObject(), 150.0f, 0.0f);
    board.tranMissionList.emplace_back(row);
  }
}

}  // namespace game
