/*
 * Builds the race screens from one table and keeps track of which is on top. The table ties each
 * module to its panel, its parent and the two members that hold the results; UIBoxInit walks it to
 * fill those members, and the lookups go through RowOf. ShowModule and HideModule move curBoxType
 * along the chain of preBoxType links, then ApplyTopModule passes the new top on to the input
 * layer and the mask.
 */
#include "game/raceflow/game_ui_manager.h"

#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/pool.h"
#include "engine/core/templates.h"
#include "game/frontend/event_layer_controller.h"
#include "game/frontend/public_scene_object.h"
#include "game/frontend/translucent_ui_mask_manager.h"
#include "game/frontend/ui_box_base.h"
#include "game/sceneflow/global_const.h"
#include "game/sceneflow/loading_page.h"

namespace game {

namespace {

using Module = UISceneModuleType;
using BoxField = engine::Ref<UIBoxBase> GameUIManager::*;
using NodeField = engine::Ref<engine::GameObject> GameUIManager::*;

// The object a panel is attached to; Own is the manager's own object.
enum class Parent { Own, UICanvas, FirstCanvas, SecondCanvas, ThirdCanvas };

// One row of the creation table. The mask and the dialog panel are not
// modules: they have no module value and no box.
struct BoxRow {
  std::optional<Module> module;
  const char* panel;
  Parent parent;
  // Null in the rows without a module, so the module has to be tested before this is followed. A
  // row with a module must name a box member, since BoxOf uses it unchecked.
  BoxField box;
  NodeField node;
};

// In creation order; the HUD and the countdown come first so that the race
// can start while the other screens are still being made.
const BoxRow kBoxRows[] = {
    {std::nullopt, "TranslucentUIMask", Parent::Own, nullptr, &GameUIManager::tranUIMask},
    {Module::GamePlayerUI, "GamePlayerUI", Parent::UICanvas, &GameUIManager::hGamePlayerUIControllor,
     &GameUIManager::tranGamePlayerUI},
    {Module::GameSkill, "GameSkill", Parent::UICanvas, &GameUIManager::hGameSkillControllor,
     &GameUIManager::tranGameSkill},
    {std::nullopt, "DialogBox", Parent::ThirdCanvas, nullptr, &GameUIManager::tranDialog},
    {Module::UIGuide, "UIGuide", Parent::ThirdCanvas, &GameUIManager::hUIGuideControllor,
     &GameUIManager::tranUIGuide},
    {Module::HintInGame, "HintInGame", Parent::UICanvas, &GameUIManager::hHintInGameControllor,
     &GameUIManager::tranHintInGame},
    {Module::GameResume, "GameResume", Parent::UICanvas, &GameUIManager::hGameResumeControllor,
     &GameUIManager::tranGameResume},
    {Module::PropertyDisplay, "PropertyDisplay", Parent::FirstCanvas,
     &GameUIManager::hPropertyDisplayControllor, &GameUIManager::tranPropertyDisplay},
    {Module::Shop, "Shop", Parent::FirstCanvas, &GameUIManager::hShopControllor, &GameUIManager::tranShop},
    {Module::GamePause, "GamePause", Parent::FirstCanvas, &GameUIManager::hGamePauseControllor,
     &GameUIManager::tranGamePause},
    {Module::GameRank, "GameRank", Parent::FirstCanvas, &GameUIManager::hGameRankControllor,
     &GameUIManager::tranGameRank},
    {Module::GameReborn, "GameReborn", Parent::FirstCanvas, &GameUIManager::hGameRebornControllor,
     &GameUIManager::tranGameReborn},
    {Module::GameEndingScore, "GameEndingScore", Parent::FirstCanvas,
     &GameUIManager::hGameEndingScoreControllor, &GameUIManager::tranGameEndingScore},
    {Module::CharacterDetail, "CharacterDetail", Parent::FirstCanvas,
     &GameUIManager::hCharacterDetailControllor, &GameUIManager::tranCharacterDetail},
    {Module::LevelGift, "LevelGift", Parent::FirstCanvas, &GameUIManager::hLevelGiftControllor,
     &GameUIManager::tranLevelGift},
    {Module::ProtectShield, "ProtectShield", Parent::FirstCanvas, &GameUIManager::hProtectShieldControllor,
     &GameUIManager::tranProtectShield},
    {Module::GamePassedGfit, "GamePassedGfit", Parent::SecondCanvas,
     &GameUIManager::hGamePassedGfitControllor, &GameUIManager::tranGamePassedGfit},
    {Module::OneKeyToFullLevel, "OneKeyToFullLevel", Parent::SecondCanvas,
     &GameUIManager::hOneKeyToFullLevelControllor, &GameUIManager::tranOneKeyToFullLevel},
    {Module::ShopSecondSure, "ShopSecondSure", Parent::SecondCanvas,
     &GameUIManager::hShopSecondSureControllor, &GameUIManager::tranShopSecondSure},
    {Module::Strength, "Strength", Parent::SecondCanvas, &GameUIManager::hStrengthControllor,
     &GameUIManager::tranStrength},
    {Module::GiftPackage, "GiftPackage", Parent::ThirdCanvas, &GameUIManager::hGameGiftPackageControllor,
     &GameUIManager::tranGameGiftPackage},
};

// An empty module equals no module value, so the mask and dialog rows are never returned.
const BoxRow* RowOf(Module boxType) {
  for (const BoxRow& row : kBoxRows) {
    if (row.module == boxType) return &row;
  }
  return nullptr;
}

constexpr float kMaskFadeTime = 0.3f;

}  // namespace

GameUIManager* GameUIManager::Instance = nullptr;

void GameUIManager::Awake() {
  Instance = this;
}

void GameUIManager::OnEnable() {
  PublicSceneObject& keys = *PublicSceneObject::Instance();
  // Cleared first so that a handler left from another scene does not answer the key too. The new
  // one looks Instance up at each press instead of holding a pointer to this manager.
  keys.ClearAndroidBackKeyEvent();
  keys.AddAndroidBackKeyEvent([] {
    if (GameUIManager* screens = GameUIManager::Instance) screens->AndroidBackOnClick();
  });
}

void GameUIManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void GameUIManager::Init() {
  // The process began in the race scene: nothing has made the persistent objects yet.
  if (GlobalConst::FirstIn) LoadingPage::RunFirstEntry(SceneType::GameScene);
  spUIModules = &engine::PoolManager::Pools("UIModulesPool");
  // The sequence waits for the end of the frame before it makes a panel, so the input layers are
  // initialised before the first one exists.
  StartSequence("UIBoxInit", UIBoxInit());
  if (EventLayerController* layers = EventLayerController::Instance) layers->Init();
}

engine::Sequence GameUIManager::UIBoxInit() {
  // The HUD counts as the top module from the start, even before its panel has been made.
  curBoxType = Module::GamePlayerUI;
  co_await engine::WaitForEndOfFrame();
  for (const BoxRow& row : kBoxRows) {
    engine::GameObject* parent = nullptr;
    switch (row.parent) {
      case Parent::Own:
        parent = GetGameObject();
        break;
      case Parent::UICanvas:
        parent = UICanvas.Get();
        break;
      case Parent::FirstCanvas:
        parent = FirstCanvas.Get();
        break;
      case Parent::SecondCanvas:
        parent = SecondCanvas.Get();
        break;
      case Parent::ThirdCanvas:
        parent = ThirdCanvas.Get();
        break;
    }
    // A panel that is not registered leaves its members empty, and the sequence moves on to the
    // next row.
    if (engine::GameObject* node = CreateUIBox(row.panel, parent)) {
      this->*row.node = node;
      if (!row.module) {
        // The dialog row comes through here as well; without a mask component its node is just
        // stored.
        if (auto* mask = node->GetComponent<TranslucentUIMaskManager>()) {
          mask->Init();
          mask->depthBase = TranslucentUIMaskManager::kRaceMaskDepth;
        }
      } else if (UIBoxBase* box = node->GetComponent<UIBoxBase>()) {
        // Stored before Init, so BoxOf already finds the box if its Init asks for it.
        this->*row.box = box;
        box->Init();
      } else {
        engine::Log("GameUIManager: the panel \"{}\" has no screen controller", row.panel);
      }
    }
    // Set as soon as the countdown's row is done, whether or not its panel was registered, so a
    // wait on this flag ends either way.
    if (row.module == Module::GameSkill) GlobalConst::IsUIReady = true;
    co_await engine::WaitForEndOfFrame();
  }
}

engine::GameObject* GameUIManager::CreateUIBox(std::string_view prefabName, engine::GameObject* parent) {
  // Covers a call that comes before Init has set the pool.
  if (!spUIModules) spUIModules = &engine::PoolManager::Pools("UIModulesPool");
  // A screen without a registered panel is simply not there.
  const std::string pooled = spUIModules->Name() + "/" + std::string(prefabName);
  // A panel may be registered under the pool's name, as in "UIModulesPool/Shop", or under its
  // plain name; either will do.
  if (!engine::Templates::Has(pooled) && !engine::Templates::Has(prefabName)) return nullptr;
  engine::GameObject* node = spUIModules->Spawn(prefabName, parent);
  node->GetTransform().SetLocalPosition(engine::Vector3::Zero());
  node->SetActive(false);
  return node;
}

const char* GameUIManager::PanelOf(UISceneModuleType boxType) {
  const BoxRow* row = RowOf(boxType);
  return row ? row->panel : nullptr;
}

bool GameUIManager::IsRaceModule(UISceneModuleType boxType) {
  return RowOf(boxType) != nullptr;
}

UIBoxBase* GameUIManager::BoxOf(UISceneModuleType boxType) const {
  const BoxRow* row = RowOf(boxType);
  // Still null for a race module whose row the creation sequence has not reached.
  return row ? (this->*row->box).Get() : nullptr;
}

void GameUIManager::ShowModule(UISceneModuleType boxType) {
  shownModules.push_back(boxType);
  UIBoxBase* box = BoxOf(boxType);
  // The property display lies over the current screen without becoming the top module, so
  // curBoxType, the input layer and the mask stay as they are.
  if (boxType == Module::PropertyDisplay) {
    if (box) box->Show();
    return;
  }
  // A module outside the table passes this test: it becomes current and sets the input layer and
  // mask, but there is no box here to show.
  if (IsRaceModule(boxType) && !box) {
    // Asked for before the creation sequence made it (or a screen without a
    // panel): nothing changes, so the screen below keeps the input.
    engine::Log("GameUIManager: the screen \"{}\" does not exist yet", RowOf(boxType)->panel);
    return;
  }
  // Each box remembers the one module below it. With the HUD on top, opening GameReborn and then
  // GiftPackage links GiftPackage to GameReborn and GameReborn to the HUD.
  if (box) box->preBoxType = curBoxType;
  curBoxType = boxType;
  ApplyTopModule();
  // Shown last, when curBoxType is settled, so a box that opens another screen from its own Show
  // is linked as the one below.
  if (box) box->Show();
}

void GameUIManager::HideModule(UISceneModuleType boxType) {
  UIBoxBase* box = BoxOf(boxType);
  if (boxType == Module::PropertyDisplay) {
    if (box) box->Hide();
  } else if (box) {
    // Hiding GiftPackage in that example makes GameReborn current again. The box's own Hide is not
    // called here, because the race boxes call HideModule from their Hide and the two would call
    // each other without end.
    curBoxType = box->preBoxType;
  }
  ApplyTopModule();
}

void GameUIManager::AndroidBackOnClick() {
  if (curBoxType == Module::PropertyDisplay) return;
  // While the top module has no box yet, the key does nothing.
  if (UIBoxBase* box = BoxOf(curBoxType)) box->Back();
}

// Reads curBoxType, so callers have to update it first.
void GameUIManager::ApplyTopModule() {
  if (EventLayerController* layers = EventLayerController::Instance) layers->SetEventLayer(curBoxType);
  if (TranslucentUIMaskManager* mask = TranslucentUIMaskManager::Instance)
    mask->Show(curBoxType, kMaskFadeTime);
}

}  // namespace game
