/*
 * Drives the tutorial overlay through its steps. Awake publishes the instance and installs the
 * GuideSteps hook, through which other code asks for a step, and Init wires the copied buttons to
 * their handlers. Show(step) swaps the visible group, refreshes its texts and places the hand, and
 * it records the step in guideType, which the next swap and PressShownStep rely on. A tap handler
 * closes its step with Hide(step) and calls the matching method of the real screen's controller,
 * and some handlers also update the tutorial flags in the profile. Step values double as indexes
 * into the steps array.
 */
#include "game/guide/ui_guide_controllor.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/tween.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_press.h"
#include "engine/ui/ui_sprite.h"
#include "game/audio/audio_manger.h"
#include "game/data/guide_text_data.h"
#include "game/data/model_data.h"
#include "game/frontend/guide_steps.h"
#include "game/frontend/public_scene_object.h"
#include "game/frontend/translucent_ui_mask_manager.h"
#include "game/menu/actor_camera_controller1.h"
#include "game/menu/character_detail_controllor.h"
#include "game/menu/hero_carousel.h"
#include "game/menu/level_info_controllor.h"
#include "game/menu/main_interface_controllor.h"
#include "game/menu/scene_modules.h"
#include "game/platform/collect_info_event.h"
#include "game/profile/player_data.h"
#include "game/raceflow/game_controller.h"
#include "game/raceflow/game_ending_score_controllor.h"
#include "game/raceflow/game_player_ui_controllor.h"
#include "game/raceflow/game_reborn_controllor.h"
#include "game/sceneflow/global_const.h"

namespace game {

UIGuideControllor* UIGuideControllor::Instance = nullptr;

namespace {

using T = UIGuideType;

// Time between the steering press a tap causes and its release.
constexpr float kSteerHoldSeconds = 0.5f;
// The first hero at level 1: the upgrade steps show the price of its first
// upgrade, which the hero table keeps on the level the upgrade starts from.
constexpr int kFirstHero = 101;
// The level at which the tutorial's last steps run and the tutorial ends.
constexpr int kLastGuideLevel = 4;
// While the hero-change step shows, the mask lies on this render layer and
// the heroes' camera draws above it.
constexpr int kLeftRoleMaskLayer = 11;
constexpr int kLeftRoleCameraDepth = 4;

// An empty reference is ignored, so scene objects that are not assigned need no check at the call
// sites.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* target = object.Get()) target->SetActive(active);
}

// Does nothing when the parent, the named child or its label is absent.
void SetText(engine::GameObject* parent, const char* child, const std::string& text) {
  engine::GameObject* node = parent ? parent->FindChild(child) : nullptr;
  if (engine::UILabel* label = node ? node->GetComponent<engine::UILabel>() : nullptr) label->SetText(text);
}

void PlayClick() {
  AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
}

int CurrentLevel() {
  return PlayerData::Instance().GetCurrentChallengeLevel();
}

// A range test on the enum, so the race steps must stay contiguous between these two members. A
// step placed between them would make Hide(step) resume the race.
bool InRaceSteps(T step) {
  return step >= T::GamePlayerUILeftGuide && step <= T::GamePlayerUIShowTextGuide;
}

}  // namespace

// Tells on which side of the button the hand stands. The result's numeric value also indexes
// handPos and movePos, so the enum and both arrays must keep the same order.
DirectionType UIGuideControllor::HandOf(UIGuideType step) {
  switch (step) {
    case T::MainInterfaceUpgradeGuide:
      return DirectionType::LeftUp;
    case T::GameEndingScoreCloseGuide:
    case T::GamePlayerUIRightGuide:
    case T::GamePlayerUIUseCurPropGuide:
      return DirectionType::LeftDown;
    case T::CharaterDetailGuide:
    case T::GameRebornGuide:
    case T::GamePlayerUILeftGuide:
    case T::LeftRoleGuide:
      return DirectionType::RightDown;
    default:
      return DirectionType::RightUp;
  }
}

void UIGuideControllor::Awake() {
  Instance = this;
  // Nothing is captured: the instance is looked up on each call, so a request without an overlay
  // is dropped.
  GuideSteps::show = [](UIGuideType step, int bubbleId) {
    UIGuideControllor* guide = Instance;
    if (!guide) return;
    guide->Show(step);
    // Id 0 means no bubble. The bubble has to follow Show(step), which hides the one of a step it
    // replaces.
    if (bubbleId != 0) guide->ShowBubbleTipByID(bubbleId);
  };
}

void UIGuideControllor::OnDestroy() {
  // An overlay that is no longer the current one must not clear the instance and hook of its
  // successor.
  if (Instance != this) return;
  Instance = nullptr;
  GuideSteps::show = nullptr;
}

// With 15 entries, values 1 to 14 are accepted; 0 and anything outside give nullptr, which callers
// have to check.
UIGuideControllor::StepParts* UIGuideControllor::PartsOf(UIGuideType step) {
  const int index = static_cast<int>(step);
  if (index < 1 || index >= static_cast<int>(steps.size())) return nullptr;
  return &steps[static_cast<size_t>(index)];
}

void UIGuideControllor::Init() {
  Instance = this;
  GetTransform().SetLocalPosition(GlobalConst::ShowPos);
  // The price and caption of the first hero's first upgrade on both upgrade steps.
  const ModelData& heroes = ModelData::Instance();
  // Any cost type other than the exact text "Coin" selects the jewel boxes.
  const bool coins = heroes.GetUpgradeCostType(kFirstHero) == "Coin";
  const std::string cost = std::to_string(heroes.GetUpgradeCost(kFirstHero));
  // The loop runs over the members' addresses, so identity tells coin boxes from jewel boxes. With
  // a coin price, both coin boxes are shown and filled, and both jewel boxes are hidden and
  // skipped.
  for (const auto* box : {&CoinTypeTran1, &JewelTypeTran1, &CoinTypeTran2, &JewelTypeTran2}) {
    const bool coinBox = box == &CoinTypeTran1 || box == &CoinTypeTran2;
    SetActive(*box, coinBox == coins);
    if (coinBox != coins) continue;
    SetText(box->Get(), "CostCount", cost);
    SetText(box->Get(), "BtnText", "refit");
  }
  LayOutRebornGuide();
  // GamePlayerUIShowTextGuide has no entry; Show(step) gives that step no hand either. A new step
  // with a button needs a row here, or its tap does nothing.
  const std::array<std::pair<T, void (UIGuideControllor::*)()>, 13> handlers = {{
      {T::LevelInfoGuide, &UIGuideControllor::LevelInfoGuideBtnOnClick},
      {T::MainInterfaceUpgradeGuide, &UIGuideControllor::MainInterfaceUpgradeGuideBtnOnClick},
      {T::MainInterfaceStartGameGuide, &UIGuideControllor::MainInterfaceStartGameGuideBtnOnClick},
      {T::CharaterDetailGuide, &UIGuideControllor::CharaterDetailGuideBtnOnClick},
      {T::GameRebornGuide, &UIGuideControllor::GameRebornGuideBtnOnClick},
      {T::GameEndingScoreNextGuide, &UIGuideControllor::GameEndingScoreNextGuideBtnOnClick},
      {T::GameEndingScoreCloseGuide, &UIGuideControllor::GameEndingScoreCloseGuideBtnOnClick},
      {T::LeftRoleGuide, &UIGuideControllor::LeftRoleGuideBtnOnClick},
      {T::GamePlayerUILeftGuide, &UIGuideControllor::GamePlayerUILeftGuideBtnOnClick},
      {T::GamePlayerUIRightGuide, &UIGuideControllor::GamePlayerUIRightGuideBtnOnClick},
      {T::GamePlayerUIUseCurPropGuide, &UIGuideControllor::GamePlayerUIUseCurPropGuideBtnOnClick},
      {T::GamePlayerUIUseFlyBmobGuide, &UIGuideControllor::GamePlayerUIUseFlyBmobGuideBtnOnClick},
      {T::GamePlayerUIUseSpeedupGuide, &UIGuideControllor::GamePlayerUIUseSpeedupGuideBtnOnClick},
  }};
  for (const auto& [step, handler] : handlers) {
    StepParts* parts = PartsOf(step);
    if (engine::UIButton* button = parts ? parts->button.Get() : nullptr) {
      // The handler is appended, so running Init twice would make one tap act twice. The
      // init-capture is needed because C++17 does not let a lambda capture a structured binding
      // directly.
      button->onClick.push_back([this, handler = handler] { (this->*handler)(); });
    }
  }
  UIBoxBase::Init();
}

void UIGuideControllor::Show(UIGuideType step) {
  // Both conditions must hold for a swap in place; an overlay that is inactive or not the current
  // module is opened through the scene's manager.
  if (GetGameObject()->ActiveSelf() && CurrentModuleInScene() == UISceneModuleType::UIGuide) {
    // Another step shows: this one takes its place on the open overlay.
    if (StepParts* shown = PartsOf(guideType)) SetActive(shown->group, false);
    // Otherwise the old step's text would stay when the new step comes without a bubble.
    SetActive(BubbleTran, false);
  } else {
    ShowModuleInScene(UISceneModuleType::UIGuide);
  }
  // Assigned only after the swap above, which still needs the previous step to find the group to
  // hide.
  guideType = step;
  PlayerData& profile = PlayerData::Instance();
  // Sent before the parts are looked up, so a step without an entry is reported too. At level 4
  // the text ends in " max_level4".
  CollectInfoEvent::SendEvent(CollectInfoEvent::EventType::Guide,
                              {"UIGuide" + std::string(UIGuideTypeName(step)) + " max_level" +
                               std::to_string(profile.GetCurrentChallengeLevel())});
  StepParts* parts = PartsOf(step);
  if (!parts) return;
  // Refreshed on each showing, because the count can have changed since the last one.
  if (step == T::MainInterfaceUpgradeGuide || step == T::CharaterDetailGuide) SetUpgradeCount();
  if (step == T::GameRebornGuide) LayOutRebornGuide();
  SetActive(parts->group, true);
  // The copy takes over the sprite the race HUD shows at this moment.
  if (step == T::GamePlayerUIUseCurPropGuide) {
    GamePlayerUIControllor* hud = GamePlayerUIControllor::Instance;
    engine::UISprite* icon = UseCurPropSprite.Get();
    engine::UISprite* propIcon = hud ? hud->propIconSprite.Get() : nullptr;
    if (icon) {
      // Without a prop held the copy shows its caption alone.
      const std::string name =
          propIcon && propIcon->GetGameObject()->ActiveSelf() ? propIcon->SpriteName() : "";
      icon->SetSpriteName(name);
      // An empty name hides the icon; a later showing with a prop turns it on again.
      icon->GetGameObject()->SetActive(!name.empty());
    }
  }
  if (step == T::GamePlayerUIUseFlyBmobGuide) {
    if (engine::UILabel* label = useFlyBombCountText.Get())
      label->SetText("X" + std::to_string(profile.GetItemNum(ItemType::FlyBomb)));
  }
  if (step == T::GamePlayerUIUseSpeedupGuide) {
    if (engine::UILabel* label = useSpeedUpCountText.Get())
      label->SetText("X" + std::to_string(profile.GetItemNum(ItemType::SpeedUp)));
  }
  if (step == T::GamePlayerUIShowTextGuide) {
    // Hide(step) does not switch the hand off, so one left from an earlier step has to be hidden
    // here.
    SetActive(HandGO, false);
    return;
  }
  engine::UIButton* button = parts->button.Get();
  // Without a button the hand is placed relative to the local origin.
  ShowHandAnim(HandOf(step), button ? button->GetGameObject() : nullptr);
}

void UIGuideControllor::ShowBubbleTipByID(int id) {
  const GuideTextData& table = GuideTextData::Instance();
  ShowBubbleTip(table.GetText(id), table.GetPosition(id), table.GetXScale(id));
}

// An XScale of -1 flips bubble and label, and -1 times -1 leaves the text unmirrored. The position
// is local to the bubble's parent.
void UIGuideControllor::ShowBubbleTip(const std::string& tipStr, engine::Vector3 showPos, float XScale) {
  engine::GameObject* bubble = BubbleTran.Get();
  if (!bubble) return;
  bubble->SetActive(true);
  bubble->GetTransform().SetLocalPosition(showPos);
  bubble->GetTransform().SetLocalScale({XScale, 1.0f, 1.0f});
  if (engine::UILabel* tip = TipText.Get()) {
    tip->SetText(tipStr);
    // Mirrored a second time, the text reads the right way round in a mirrored bubble.
    tip->GetGameObject()->GetTransform().SetLocalScale({XScale, 1.0f, 1.0f});
  }
}

// Places the hand beside the target and swings it away and back. With the default offsets,
// LeftDown and a button at (100, 50) put the hand at (40, -10) and swing it to (20, -30), half a
// second per move.
void UIGuideControllor::ShowHandAnim(DirectionType directionType, engine::GameObject* target) {
  engine::GameObject* hand = HandGO.Get();
  if (!hand) return;
  hand->SetActive(true);
  // The old swing has to end first, or two tweens would move the same hand. The name must match
  // the one set below and the one Hide(step) stops.
  engine::Tween::StopByName("HandQuence");
  const size_t d = static_cast<size_t>(directionType);
  // Local positions are added, so the hand lands beside the button only if both parents share the
  // same origin and scale.
  const engine::Vector3 base = target ? target->GetTransform().LocalPosition() : engine::Vector3{};
  const engine::Vector3 at = base + handPos[d];
  hand->GetTransform().SetLocalPosition(at);
  // On the left side the hand is mirrored in x so that it faces the button.
  const bool left = directionType == DirectionType::LeftUp || directionType == DirectionType::LeftDown;
  hand->GetTransform().SetLocalScale({left ? -1.0f : 1.0f, 1.0f, 1.0f});
  engine::Tween::MoveLocal(*hand, at + movePos[d], 0.5f)
      .SetName("HandQuence")
      .SetLoops(-1, engine::LoopType::Yoyo);
}

// Only switches the overlay on and the back key off; choosing and filling a step is the work of
// Show(step).
void UIGuideControllor::Show() {
  if (PublicSceneObject* keys = PublicSceneObject::Instance()) keys->SetIsReceiveAndroidBackKeyEvent(false);
  GetGameObject()->SetActive(true);
}

// Only takes the module off the scene's manager. The back key, the hand's swing and the step's
// group are handled by Hide(step), which the tap handlers use.
void UIGuideControllor::Hide() {
  HideModuleInScene(UISceneModuleType::UIGuide);
}

// Undoes what Show() and Show(step) set up, then for race steps resumes the race and reveals the
// HUD buttons just taught. guideType keeps its value.
void UIGuideControllor::Hide(UIGuideType step) {
  Hide();
  if (PublicSceneObject* keys = PublicSceneObject::Instance()) keys->SetIsReceiveAndroidBackKeyEvent(true);
  GetGameObject()->SetActive(false);
  SetActive(BubbleTran, false);
  engine::Tween::StopByName("HandQuence");
  if (StepParts* parts = PartsOf(step)) SetActive(parts->group, false);
  // Menu steps end here, as they have no race to resume.
  if (!InRaceSteps(step)) return;
  if (GameController* controller = GameController::Instance) controller->ResumeGame();
  GamePlayerUIControllor* hud = GamePlayerUIControllor::Instance;
  if (!hud) return;
  if (step == T::GamePlayerUIUseFlyBmobGuide) SetActive(hud->useFlyBombBtnGO, true);
  // The speed-up step brings in the shield button as well, which has no step of its own here.
  if (step == T::GamePlayerUIUseSpeedupGuide) {
    SetActive(hud->useSpeedupBtnGO, true);
    SetActive(hud->useShieldBtnGO, true);
  }
}

// Acts on guideType, which still names the last step after it was closed, so call this only while
// a step shows.
bool UIGuideControllor::PressShownStep() {
  StepParts* parts = PartsOf(guideType);
  engine::UIButton* button = parts ? parts->button.Get() : nullptr;
  if (!button) {
    Hide(guideType);
    return true;
  }
  std::string path;
  // Climbs from the button to the root and puts each parent's name in front: Btn becomes
  // Group/Btn, then Root/Group/Btn.
  for (engine::GameObject* at = button->GetGameObject(); at; at = at->Parent()) {
    path = path.empty() ? at->Name() : at->Name() + "/" + path;
  }
  return engine::UIPress::ByPath(path);
}

void UIGuideControllor::SetUpgradeCount() {
  const int count = ToolController::GetTipCounnt(kFirstHero);
  for (const auto* badge : {&MainInterfaceUpgradeCountText, &CharaterDetailUpgradeCountText}) {
    engine::UILabel* text = badge->Get();
    if (!text) continue;
    // The label's parent is the badge, so at a count of 0 the whole badge disappears and its old
    // text is left alone.
    if (engine::GameObject* parent = text->GetGameObject()->Parent()) parent->SetActive(count >= 1);
    if (count >= 1) text->SetText(std::to_string(count));
  }
}

// Runs from Init and again whenever the revive step is shown, because the dialog's buttons and
// caption may differ by then. Without a revive dialog or a copied button the layout stays as it
// was.
void UIGuideControllor::LayOutRebornGuide() {
  const GameRebornControllor* revive = GameRebornControllor::Instance;
  StepParts* parts = PartsOf(T::GameRebornGuide);
  engine::UIButton* button = parts ? parts->button.Get() : nullptr;
  if (!revive || !button) return;
  const engine::UIButton* second = revive->goCloseBtn.Get();
  // The dialog's goCloseBtn is the second button; it counts only while its object is active.
  const bool twoButtons = second && second->GetGameObject()->ActiveSelf();
  button->GetTransform().SetLocalPosition(twoButtons ? rebornPosWithSecondButton : rebornPosAlone);
  const engine::UILabel* caption = revive->textPayBt.Get();
  if (engine::UILabel* text = RebornText.Get(); text && caption) text->SetText(caption->Text());
}

void UIGuideControllor::LevelInfoGuideBtnOnClick() {
  PlayClick();
  Hide(T::LevelInfoGuide);
  PlayerData& profile = PlayerData::Instance();
  // At any other level the flags stay untouched, so this tap ends the tutorial only at level 4.
  if (CurrentLevel() == kLastGuideLevel) {
    profile.SetUIGuideToFalse(T::LevelInfoGuide);
    profile.SetUIGuideToFalse(T::LeftRoleGuide);
    profile.SetIsUIGuideEndToTrue();
  }
  if (LevelInfoControllor* info = LevelInfoControllor::Instance) info->StartOnClick();
}

// Leaves the profile flags alone; in this upgrade sequence only the garage step clears its own.
void UIGuideControllor::MainInterfaceUpgradeGuideBtnOnClick() {
  PlayClick();
  Hide(T::MainInterfaceUpgradeGuide);
  if (MainInterfaceControllor* menu = MainInterfaceControllor::Instance) menu->ZaohuanOnClick();
}

void UIGuideControllor::MainInterfaceStartGameGuideBtnOnClick() {
  PlayClick();
  Hide(T::MainInterfaceStartGameGuide);
  if (MainInterfaceControllor* menu = MainInterfaceControllor::Instance) menu->LevelGameOnClick();
  // With the hero-change step disabled, the tap does no more than the real start button's action.
  if (!GlobalConst::LeftRoleGuideEnabled()) return;
  // The guided test drive goes straight to the current level's details.
  if (LevelInfoControllor* info = LevelInfoControllor::Instance) info->InitData(CurrentLevel());
  // The details are filled for the current level before their module opens.
  ShowModuleInScene(UISceneModuleType::LevelInfo);
}

void UIGuideControllor::CharaterDetailGuideBtnOnClick() {
  PlayClick();
  Hide(T::CharaterDetailGuide);
  PlayerData::Instance().SetUIGuideToFalse(T::CharaterDetailGuide);
  if (CharacterDetailControllor* garage = CharacterDetailControllor::Instance) garage->ZaohuanOnClick();
}

void UIGuideControllor::GameRebornGuideBtnOnClick() {
  PlayClick();
  Hide(T::GameRebornGuide);
  PlayerData::Instance().SetUIGuideToFalse(T::GameRebornGuide);
  if (GameRebornControllor* revive = GameRebornControllor::Instance) revive->RebornBtnOnClick();
}

void UIGuideControllor::GameEndingScoreNextGuideBtnOnClick() {
  PlayClick();
  Hide(T::GameEndingScoreNextGuide);
  PlayerData::Instance().SetUIGuideToFalse(T::GameEndingScoreNextGuide);
  if (GameEndingScoreControllor* result = GameEndingScoreControllor::Instance) result->NextLevelOnClick();
}

void UIGuideControllor::GameEndingScoreCloseGuideBtnOnClick() {
  PlayClick();
  Hide(T::GameEndingScoreCloseGuide);
  // Below or above this level the flag is kept, unlike in the next-level step, which clears its
  // flag on each tap.
  if (CurrentLevel() == kLastGuideLevel)
    PlayerData::Instance().SetUIGuideToFalse(T::GameEndingScoreCloseGuide);
  if (GameEndingScoreControllor* result = GameEndingScoreControllor::Instance) result->CloseOnClick();
}

void UIGuideControllor::LeftRoleGuideBtnOnClick() {
  PlayClick();
  Hide(T::LeftRoleGuide);
  if (MainInterfaceControllor* menu = MainInterfaceControllor::Instance) menu->TurnToLeft();
  // The same tap leads straight into the start step, whose value also serves as the id of its
  // bubble text.
  Show(T::MainInterfaceStartGameGuide);
  ShowBubbleTipByID(static_cast<int>(T::MainInterfaceStartGameGuide));
  // The module table gives UIGuide mask layer 14, so this lower layer has to be set after
  // Show(step) has opened the module.
  if (TranslucentUIMaskManager* mask = TranslucentUIMaskManager::Instance) mask->SetLayer(kLeftRoleMaskLayer);
  ActorCameraController1::SetCameraDepth(kLeftRoleCameraDepth);
}

// Hide(step) resumes the race first, then the steering press is made on the HUD and released after
// kSteerHoldSeconds.
void UIGuideControllor::GamePlayerUILeftGuideBtnOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
  Hide(T::GamePlayerUILeftGuide);
  GamePlayerUIControllor* hud = GamePlayerUIControllor::Instance;
  if (!hud) return;
  hud->LeftDown();
  SetActive(hud->leftBtnGO, true);
  // The callback looks the HUD up again instead of keeping the pointer, because it may be gone
  // when the delay ends.
  hud->Invoke("LeftRecov", kSteerHoldSeconds, [] {
    if (GamePlayerUIControllor* live = GamePlayerUIControllor::Instance) live->LeftUp();
  });
}

void UIGuideControllor::GamePlayerUIRightGuideBtnOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
  Hide(T::GamePlayerUIRightGuide);
  GamePlayerUIControllor* hud = GamePlayerUIControllor::Instance;
  if (!hud) return;
  hud->RightDown();
  SetActive(hud->rightBtnGO, true);
  // Released the same way as on the left; without this callback the steering would stay pressed.
  hud->Invoke("RightRecov", kSteerHoldSeconds, [] {
    if (GamePlayerUIControllor* live = GamePlayerUIControllor::Instance) live->RightUp();
  });
}

// The prop is used before Hide(step) resumes the race, the reverse of the steering steps. The
// pause, gift bag and prop buttons appear only after this step.
void UIGuideControllor::GamePlayerUIUseCurPropGuideBtnOnClick() {
  GamePlayerUIControllor* hud = GamePlayerUIControllor::Instance;
  if (hud) hud->UsePropOnClick();
  Hide(T::GamePlayerUIUseCurPropGuide);
  if (!hud) return;
  SetActive(hud->pauseBtnGO, true);
  SetActive(hud->giftBagGO, true);
  SetActive(hud->pickPropBtnGO, true);
}

void UIGuideControllor::GamePlayerUIUseFlyBmobGuideBtnOnClick() {
  // Uses the bomb first; Hide(step) then reveals the real button on the HUD.
  if (GamePlayerUIControllor* hud = GamePlayerUIControllor::Instance) hud->UseFlyBmobProp();
  Hide(T::GamePlayerUIUseFlyBmobGuide);
}

void UIGuideControllor::GamePlayerUIUseSpeedupGuideBtnOnClick() {
  // Same order as the fly-bomb step: use the item, then close and let the race go on.
  if (GamePlayerUIControllor* hud = GamePlayerUIControllor::Instance) hud->UseSpeedUpProp();
  Hide(T::GamePlayerUIUseSpeedupGuide);
}

}  // namespace game
