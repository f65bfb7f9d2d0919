/*
 * Builds the menu's panels over many frames and then switches between them. Start launches
 * UIBoxInit, which walks kRows and files each panel in nodes_ and its controller in boxes_, both
 * indexed by the enumerator's value. ShowModule and HideModule find their box there. curBoxType
 * and the preBoxType kept in each box form a chain that works like a stack, and ApplyTopModule
 * passes its top to the input layers and the mask. EnterMenu relies on the early rows, so it
 * belongs after the ready flags are set.
 */
#include "game/menu/ui_manager.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/pool.h"
#include "engine/core/templates.h"
#include "game/data/id_tool.h"
#include "game/frontend/event_layer_controller.h"
#include "game/frontend/public_scene_object.h"
#include "game/frontend/translucent_ui_mask_manager.h"
#include "game/frontend/ui_box_base.h"
#include "game/menu/level_info_controllor.h"
#include "game/menu/lock_tip_controllor.h"
#include "game/profile/player_data.h"
#include "game/sceneflow/global_const.h"

namespace game {

namespace {

using M = UISceneModuleType;
using C = MenuCanvas;

constexpr float kMaskFadeTime = 0.3f;

// In creation order: the first six make the menu usable.
constexpr std::array<MenuModuleRow, 46> kRows = {{
    {M::MainInterface, "MainInterface", C::UICanvas},
    {M::LevelSelect, "LevelSelect", C::UICanvas},
    {M::UIGuide, "UIGuide", C::ThirdCanvas},
    {M::PropertyDisplay, "PropertyDisplay", C::FirstCanvas},
    {M::SignIn, "SignIn", C::SecondCanvas},
    {M::LevelInfo, "LevelInfo", C::FirstCanvas},
    {M::CharacterDetail, "CharacterDetail", C::FirstCanvas},
    {M::Activity, "Activity", C::FirstCanvas},
    {M::Shop, "Shop", C::FirstCanvas},
    {M::DoubleCoin, "DoubleCoin", C::FirstCanvas},
    {M::Strength, "Strength", C::FirstCanvas},
    {M::NewPlayerGift, "NewPlayerGift", C::FirstCanvas},
    {M::ThreeStar, "ThreeStar", C::FirstCanvas},
    {M::FourStar, "FourStar", C::FirstCanvas},
    {M::PassGift, "PassGift", C::FirstCanvas},
    {M::DiscountGift, "DiscountGift", C::FirstCanvas},
    {M::MonthCardGift, "MonthCardGift", C::FirstCanvas},
    {M::MonthCardGiftReward, "MonthCardGiftReward", C::FirstCanvas},
    {M::Setting, "Setting", C::SecondCanvas},
    {M::ValkorZhaohuan, "ValkorZhaohuan", C::SecondCanvas},
    {M::ExitGame, "ExitGame", C::SecondCanvas},
    {M::OneKeyToFullLevel, "OneKeyToFullLevel", C::SecondCanvas},
    {M::Complain, "Complain", C::SecondCanvas},
    {M::Turnplate, "Turnplate", C::SecondCanvas},
    {M::SmashEgg, "SmashEgg", C::SecondCanvas},
    {M::ConvertCenter, "ConvertCenter", C::SecondCanvas},
    {M::ExchangeActivity, "ExchangeActivity", C::SecondCanvas},
    {M::LuckyNumbers, "LuckyNumbers", C::SecondCanvas},
    {M::GamePlayingActivity, "GamePlayingActivity", C::SecondCanvas},
    {M::ClearanceRedPaper, "ClearanceRedPaper", C::SecondCanvas},
    {M::Achievement, "Achievement", C::SecondCanvas},
    {M::ValkorFamily, "ValkorFamily", C::SecondCanvas},
    {M::DailyMission, "DailyMission", C::SecondCanvas},
    {M::ShopSecondSure, "ShopSecondSure", C::SecondCanvas},
    {M::LockTip, "LockTip", C::SecondCanvas},
    {M::HuaFeiDisplay, "HuaFeiDisplay", C::ThirdCanvas},
    {M::HistoricHuaFeiDisplay, "HistoricHuaFeiDisplay", C::ThirdCanvas},
    {M::PhoneNumberInput, "PhoneNumberInput", C::ThirdCanvas},
    {M::GiftPackage, "GiftPackage", C::ThirdCanvas},
    {M::SignInReward, "SignInReward", C::ThirdCanvas},
    {M::TurnplateAward, "TurnplateAward", C::ThirdCanvas},
    {M::AwardItemBox, "AwardItemBox", C::ThirdCanvas},
    {M::DailyMissionReward, "DailyMissionReward", C::ThirdCanvas},
    {M::GamePassedGfit, "GamePassedGfit", C::ThirdCanvas},
    {M::CommonGift, "CommonGift", C::ThirdCanvas},
    {M::CommonGiftAward, "CommonGiftAward", C::ThirdCanvas},
}};

// Turns a module into its index in boxes_ and nodes_. There is no range check here; BoxOf and
// NodeOf do their own, and each module in kRows must have a value below kModuleSlots.
size_t Slot(M boxType) {
  return static_cast<size_t>(boxType);
}

// The level-info hero tab: the selected hero's type, counted from 0.
void SetHeroTab() {
  // Types count from 1 and tabs from 0, so type 3 selects tab 2. Without a level-info box the call
  // does nothing.
  if (LevelInfoControllor* info = LevelInfoControllor::Instance) {
    info->SetModelIndex(IDTool::GetModelType(PlayerData::Instance().GetSelectedModel()) - 1);
  }
}

}  // namespace

UIManager* UIManager::Instance = nullptr;

const std::array<MenuModuleRow, 46>& UIManager::CreationOrder() {
  return kRows;
}

// A null result is a normal answer: ShowModule uses it to tell a module that has no menu box from
// one whose box is not created yet.
const MenuModuleRow* UIManager::RowOf(UISceneModuleType boxType) {
  for (const MenuModuleRow& row : kRows) {
    if (row.module == boxType) return &row;
  }
  return nullptr;
}

void UIManager::Awake() {
  Instance = this;
}

void UIManager::OnEnable() {
  PublicSceneObject& keys = *PublicSceneObject::Instance();
  // Handlers registered earlier are removed first, so one press is not also handled by a previous
  // screen.
  keys.ClearAndroidBackKeyEvent();
  // The handler looks up Instance at the moment of the press instead of capturing this, so a press
  // after the manager is destroyed does nothing.
  keys.AddAndroidBackKeyEvent([] {
    if (UIManager* screens = UIManager::Instance) screens->AndroidBackOnClick();
  });
}

void UIManager::OnDestroy() {
  // The check keeps an old manager that is destroyed late from clearing the pointer of a newer
  // one.
  if (Instance == this) Instance = nullptr;
}

void UIManager::Start() {
  spUIModules = &engine::PoolManager::Pools("UIModulesPool");
  StartSequence("UIBoxInit", UIBoxInit());
  if (EventLayerController* layers = EventLayerController::Instance) layers->Init();
}

// Runs as a coroutine that gives up the frame after each row, spreading the cost of spawning 46
// panels. Until a row has had its turn, BoxOf returns null for its module and callers must cope
// with that.
engine::Sequence UIManager::UIBoxInit() {
  curBoxType = M::MainInterface;
  co_await engine::WaitForEndOfFrame();
  if (engine::GameObject* mask = CreateUIBox("TranslucentUIMask", GetGameObject())) {
    tranUIMask = mask;
    // CreateUIBox returns its node inactive. The panels wait for Show, but the mask is switched on
    // at once.
    mask->SetActive(true);
    if (auto* manager = mask->GetComponent<TranslucentUIMaskManager>()) {
      manager->Init();
      manager->depthBase = TranslucentUIMaskManager::kMenuMaskDepth;
    }
  }
  co_await engine::WaitForEndOfFrame();
  for (const MenuModuleRow& row : kRows) {
    // A module that already has a node is left alone, so it is neither spawned nor initialised
    // twice.
    if (nodes_[Slot(row.module)]) continue;
    engine::GameObject* parent = nullptr;
    switch (row.parent) {
      case C::UICanvas:
        parent = UICanvas.Get();
        break;
      case C::FirstCanvas:
        parent = FirstCanvas.Get();
        break;
      case C::SecondCanvas:
        parent = SecondCanvas.Get();
        break;
      case C::ThirdCanvas:
        parent = ThirdCanvas.Get();
        break;
    }
    if (engine::GameObject* node = CreateUIBox(row.panel, parent)) {
      // The node is kept even when it has no UIBoxBase, so NodeOf can return a panel for which
      // BoxOf returns null.
      nodes_[Slot(row.module)] = node;
      if (UIBoxBase* box = node->GetComponent<UIBoxBase>()) {
        boxes_[Slot(row.module)] = box;
        box->Init();
      } else {
        engine::Log("UIManager: the panel \"{}\" has no screen controller", row.panel);
      }
    }
    // The menu can be entered from here on; the loading page waits for this.
    if (row.module == M::LevelInfo) {
      // Set after the creation attempt whether or not it succeeded, so an unregistered LevelInfo
      // panel does not hold up the loading page.
      GlobalConst::IsReady = true;
      GlobalConst::IsUIReady = true;
    }
    co_await engine::WaitForEndOfFrame();
  }
  // Marks the end of the walk. Rows whose panel is not registered or has no controller were passed
  // over and do not keep this false.
  allCreated_ = true;
}

engine::GameObject* UIManager::CreateUIBox(std::string_view prefabName, engine::GameObject* parent) {
  // Lets the method work before Start has stored the pool.
  if (!spUIModules) spUIModules = &engine::PoolManager::Pools("UIModulesPool");
  const std::string pooled = spUIModules->Name() + "/" + std::string(prefabName);
  // The template may be registered under the pool or on its own: for "Shop" in a pool named
  // "UIModulesPool" the names tried are "UIModulesPool/Shop" and "Shop". Checking first turns an
  // unknown name into nullptr before Spawn is reached.
  if (!engine::Templates::Has(pooled) && !engine::Templates::Has(prefabName)) return nullptr;
  engine::GameObject* node = spUIModules->Spawn(prefabName, parent);
  node->SetActive(false);
  return node;
}

void UIManager::EnterMenu() {
  // The bar never becomes the current module, so MainInterface ends up at the bottom of the chain
  // and the screens opened below return to it.
  ShowModule(M::PropertyDisplay);
  ShowModule(M::MainInterface);
  PlayerData& profile = PlayerData::Instance();
  switch (GlobalConst::ShowModuleType) {
    case M::MainInterface:
      // At challenge level 1 the sign-in stays closed; from level 2 it opens unless IsSignIn is
      // set.
      if (!GlobalConst::IsSignIn && profile.GetCurrentChallengeLevel() >= 2) ShowModule(M::SignIn);
      break;
    case M::LevelSelect:
      SetHeroTab();
      ShowModule(M::LevelSelect);
      break;
    case M::LevelInfo:
      SetHeroTab();
      // The map is shown first so that it becomes the level info's preBoxType, and closing the
      // level info leads back to the map. InitData fills the box before it appears.
      ShowModule(M::LevelSelect);
      if (LevelInfoControllor* info = LevelInfoControllor::Instance) {
        info->InitData(profile.GetCurrentChallengeLevel());
      }
      ShowModule(M::LevelInfo);
      break;
    case M::LockTip:
      if (LockTipControllor* tip = LockTipControllor::Instance) tip->InitData(LockTipType::UnlockTip);
      ShowModule(M::LockTip);
      break;
    default:
      break;
  }
}

UIBoxBase* UIManager::BoxOf(UISceneModuleType boxType) const {
  const size_t slot = Slot(boxType);
  return slot < boxes_.size() ? boxes_[slot].Get() : nullptr;
}

engine::GameObject* UIManager::NodeOf(UISceneModuleType boxType) const {
  const size_t slot = Slot(boxType);
  return slot < nodes_.size() ? nodes_[slot].Get() : nullptr;
}

void UIManager::ShowModule(UISceneModuleType boxType) {
  // Recorded before the checks below, so requests that are turned down appear in the history too.
  shownModules.push_back(boxType);
  UIBoxBase* box = BoxOf(boxType);
  // A module without a menu row is let through with a null box: it becomes current and the input
  // layer and mask follow, but no panel is shown.
  const bool hasMenuBox = RowOf(boxType) != nullptr;
  if (hasMenuBox && !box) {
    // Asked for during the creation frames: nothing changes.
    engine::Log("UIManager: the screen \"{}\" does not exist yet", RowOf(boxType)->panel);
    return;
  }
  // The bar lies over other screens, so showing it leaves curBoxType, the input layer and the mask
  // as they are. Its row in kRows means a missing box has already returned above.
  if (boxType == M::PropertyDisplay) {
    box->Show();
    return;
  }
  // From LevelSelect, opening LevelInfo stores LevelSelect in the LevelInfo box, and hiding
  // LevelInfo makes LevelSelect current again.
  if (box) box->preBoxType = curBoxType;
  curBoxType = boxType;
  // Done before Show, so if a box opens another module from its own Show, that later module keeps
  // the top place.
  ApplyTopModule();
  if (box) box->Show();
}

// Updates the bookkeeping and, except for the currency bar, hides no panel itself: boxes call this
// from their own Hide. MainInterface has nothing below it and leaves curBoxType unchanged.
void UIManager::HideModule(UISceneModuleType boxType) {
  if (boxType == M::PropertyDisplay) {
    if (UIBoxBase* box = BoxOf(boxType)) {
      // The bar's own Hide reports here; it is not hidden twice.
      if (box->GetGameObject()->ActiveSelf()) box->Hide();
    }
  } else if (boxType != M::MainInterface) {
    if (UIBoxBase* box = BoxOf(boxType)) curBoxType = box->preBoxType;
  }
  ApplyTopModule();
}

void UIManager::AndroidBackOnClick() {
  // The modules listed here swallow the back key. Apart from PropertyDisplay none has a row in
  // kRows, so there is no menu box to send it to.
  switch (curBoxType) {
    case M::PropertyDisplay:
    case M::DayTask:
    case M::PlayerLevel:
    case M::PassReward:
    case M::GamePlayerUI:
    case M::GamePause:
    case M::GameRank:
    case M::GameReborn:
    case M::GameEndingScore:
    case M::HintInGame:
    case M::GameResume:
    case M::GameSkill:
      return;
    default:
      break;
  }
  if (UIBoxBase* box = BoxOf(curBoxType)) {
    box->Back();
  } else {
    engine::Log("UIManager: the screen of module {} does not exist", static_cast<int>(curBoxType));
  }
}

void UIManager::ApplyTopModule() {
  if (EventLayerController* layers = EventLayerController::Instance) layers->SetEventLayer(curBoxType);
  if (TranslucentUIMaskManager* mask = TranslucentUIMaskManager::Instance)
    mask->Show(curBoxType, kMaskFadeTime);
}

}  // namespace game
