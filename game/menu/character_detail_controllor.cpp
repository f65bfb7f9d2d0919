/*
 * Runs the garage dialog: it shows one hero with its figures and price, and sells the next step.
 * Init must come before Show, since it fills the carousel, spawns the models and hooks up the
 * buttons. An arrow, a swipe and an upgrade all end in SetButtonData, which reads the carousel's
 * current id and stores the level, limits and price that a later click on the buy button uses. A
 * purchase writes the new id to the profile, and the carousel follows in UpgradeModel, the handler
 * of the profile's change event.
 */
#include "game/menu/character_detail_controllor.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui_box_collider.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "game/audio/audio_manger.h"
#include "game/data/model_data.h"
#include "game/frontend/guide_steps.h"
#include "game/frontend/quality_setting.h"
#include "game/menu/box_buttons.h"
#include "game/menu/main_interface_controllor.h"
#include "game/menu/property_display_controllor.h"
#include "game/menu/scene_modules.h"
#include "game/menu/slide_area.h"
#include "game/platform/collect_info_event.h"
#include "game/profile/player_data.h"
#include "game/sceneflow/global_const.h"

namespace game {

namespace {

// The bar's fill is the share of the maximum, so 30 of 120 fills 0.25; a maximum of zero or less
// gives an empty bar instead of a division by zero.
void SetFill(engine::Ref<engine::UISprite>& bar, float value, float maximum) {
  if (engine::UISprite* sprite = bar.Get()) sprite->SetFillAmount(maximum > 0.0f ? value / maximum : 0.0f);
}

void SetText(engine::Ref<engine::UILabel>& label, const std::string& text) {
  if (engine::UILabel* l = label.Get()) l->SetText(text);
}

void SetShown(engine::Ref<engine::UIButton>& button, bool shown) {
  if (engine::UIButton* b = button.Get()) b->GetGameObject()->SetActive(shown);
}

// The arrows react and look white in the menu; in the race they are greyed and inert.
void SetArrow(engine::Ref<engine::UIButton>& arrow, bool usable) {
  engine::UIButton* button = arrow.Get();
  if (!button) return;
  // The collider is what takes the clicks, so switching it off makes the arrow inert while it
  // stays visible.
  if (auto* collider = button->GetComponent<engine::UIBoxCollider>()) collider->SetEnabled(usable);
  if (engine::GameObject* image = button->GetGameObject()->FindChild("BtnImage")) {
    if (auto* sprite = image->GetComponent<engine::UISprite>())
      sprite->SetColor(usable ? engine::Color::White() : engine::Color{0.5f, 0.5f, 0.5f, 1.0f});
  }
}

}  // namespace

CharacterDetailControllor* CharacterDetailControllor::Instance = nullptr;

void CharacterDetailControllor::OnDestroy() {
  if (Instance == this) Instance = nullptr;
  // The handler captures this object, so it must leave the profile's event before the object goes.
  // The id is still -1 when Init never ran, and then there is nothing to remove.
  if (upgradeHandler_ >= 0) PlayerData::Instance().UpdateModelChangeEvent.Remove(upgradeHandler_);
}

void CharacterDetailControllor::Init() {
  Instance = this;
  GetTransform().SetLocalPosition(GlobalConst::ShowPos);
  HideSideContents(LeftContent, RightContent);
  upgradeHandler_ = PlayerData::Instance().UpdateModelChangeEvent.Add([this](int id) { UpgradeModel(id); });
  OnClick(goBackButton, [this] { BackOnClick(); });
  OnClick(goLeftButton, [this] { TurnToLeft(); });
  OnClick(goRightButton, [this] { TurnToRight(); });
  OnClick(goZaohuanButton, [this] { ZaohuanOnClick(); });
  // The type needs its namespace here because the member SlideArea hides the class of the same
  // name.
  if (auto* slide = GetGameObject()->GetComponentInChildren<game::SlideArea>(true)) {
    slide->onDown = [this](engine::Vector2 at) { SlideOnDown(at); };
    slide->onUp = [this](engine::Vector2 at) { SlideOnUp(at); };
  }
  InitData();
  UIBoxBase::Init();
}

void CharacterDetailControllor::InitData() {
  carousel.InitData();
  // The models are spawned from the carousel's ids, so the carousel has to be filled first. They
  // start hidden, and Show brings up the one at the current index.
  stage.Spawn(carousel, HeroModelStage::kDialogLayer, false);
  carousel.modelIndex = 0;
  iCurModelId = carousel.CurrentId();
  pagePoint.Init(carousel.modelCount, 0, true);
}

// Picks the hero that the next Show displays. It changes neither the models nor the labels, so a
// call on an open dialog is not visible by itself.
void CharacterDetailControllor::SetModelIndex(int index) {
  carousel.modelIndex = index;
  iCurModelId = carousel.CurrentId();
}

void CharacterDetailControllor::Show() {
  if (PropertyDisplayControllor* bar = PropertyDisplayControllor::Instance) bar->ChangeLayer();
  UIBoxBase::Show();
  PlayerData& profile = PlayerData::Instance();
  // The tutorial step needs a signed-in player, its guide state set, challenge level 3 and the
  // first hero in view at level 1: id 101 passes, while 100 (not owned) and 102 do not.
  if (GlobalConst::IsSignIn && profile.GetUIGuideState(UIGuideType::CharaterDetailGuide) &&
      profile.GetCurrentChallengeLevel() == 3 && carousel.modelIndex == 0 &&
      !carousel.modelAllStateIds.empty() && carousel.modelAllStateIds[0] % 100 == 1) {
    GuideSteps::Show(UIGuideType::CharaterDetailGuide, static_cast<int>(UIGuideType::CharaterDetailGuide));
  }
  // The halves stand at once while the garage's tutorial step waits.
  ShowSideContents(LeftContent, RightContent,
                   QualitySetting::IsHighQuality() &&
                       !PlayerData::Instance().GetUIGuideState(UIGuideType::CharaterDetailGuide));
  stage.ShowOnly(carousel.modelIndex, false);
  pagePoint.Init(carousel.modelCount, carousel.modelIndex, false);
  SetButtonData();
  ShowDialogModelAnim(*this, carousel, stage);
  const bool menu = InMenuScene();
  if (engine::GameObject* slide = SlideArea.Get()) slide->SetActive(menu);
  SetArrow(goLeftButton, menu);
  SetArrow(goRightButton, menu);
  // The race scene gets the property bar opened along with the garage; Hide closes it again there.
  if (!menu) ShowModuleInScene(UISceneModuleType::PropertyDisplay);
  AudioManger::Instance()->PlaySound(SoundName::UpgredeUi);
}

// Splits the current id into type and level (304 is type 3, level 4) and picks the one button that
// fits. The price stored here is the one UpgradeModelEvent charges, so this must run after each
// change of hero or level to keep the shown and the charged price the same.
void CharacterDetailControllor::SetButtonData() {
  const int id = carousel.CurrentId();
  // An id of 0 means the carousel has no entry at its index, so the labels and buttons stay as
  // they were.
  if (id <= 0) return;
  const ModelData& heroes = ModelData::Instance();
  modelLevel = id % 100;
  modelType = id / 100;
  maxLevel = heroes.GetMaxLevel(id);
  skillLevel = heroes.GetSkillLevel(id);
  SetModelInfo(id);
  SetUpgradeCount();
  // At the top level there is no next price to look up. The stored price keeps its old value, and
  // the level check in UpgradeModelEvent keeps it from being paid.
  if (modelLevel >= maxLevel) {
    SetShown(goOneKeyToFullButton, false);
    SetShown(goZaohuanButton, false);
    SetShown(goMaxLevelButton, true);
    return;
  }
  SetShown(goOneKeyToFullButton, false);
  SetShown(goMaxLevelButton, false);
  SetShown(goZaohuanButton, true);
  const HeroPrice next = NextStepPrice(id);
  upgradeType = next.type;
  upgradeCount = next.count;
  price.Show(next, modelLevel == 0 ? "Refit" : "Buy");
}

void CharacterDetailControllor::SetModelInfo(int id) {
  const ModelData& heroes = ModelData::Instance();
  const int level = id % 100;
  const std::string name = heroes.GetName(id);
  // Level 0 is a hero not owned yet, so its title is the bare name.
  SetText(textTitle, level >= 1 ? fmt::format("{} Lvl.{}", name, level) : name);
  const float speed = heroes.GetRunSpeed(id), nextSpeed = heroes.GetNextRunSpeed(id),
              maxSpeed = heroes.GetMaxRunSpeed(id);
  const float accel = heroes.GetAcceleration(id), nextAccel = heroes.GetNextAcceleration(id),
              maxAccel = heroes.GetMaxAcceleration(id);
  const float shape = heroes.GetShapeTime(id), nextShape = heroes.GetNextShapeTime(id),
              maxShape = heroes.GetMaxShapeTime(id);
  const int top = heroes.GetMaxLevel(id);
  // Below the top level the texts read "current->next"; at the top there is no next value to show.
  if (level < top) {
    SetText(textRunSpeedValue, fmt::format("{}->{}", speed, nextSpeed));
    SetText(textAccelerationValue, fmt::format("{}->{}", accel, nextAccel));
    SetText(textShapeTimeValue, fmt::format("{}->{}", shape, nextShape));
  } else {
    SetText(textRunSpeedValue, fmt::format("{}", maxSpeed));
    SetText(textAccelerationValue, fmt::format("{}", accel));
    SetText(textShapeTimeValue, fmt::format("{}", shape));
  }
  // Both bars of a value are measured against the same maximum, so the next-level bar reaches past
  // the current one by exactly the gain, such as 0.5 against 0.6 for 50 and 60 of 100.
  SetFill(imageRunSpeedCurLevel, speed, maxSpeed);
  SetFill(imageRunSpeedNextLevel, nextSpeed, maxSpeed);
  SetFill(imageAccelerationCurLevel, accel, maxAccel);
  SetFill(imageAccelerationNextLevel, nextAccel, maxAccel);
  SetFill(imageShapeTimeCurLevel, shape, maxShape);
  SetFill(imageShapeTimeNextLevel, nextShape, maxShape);
  SetText(textBuff1Name, heroes.GetLevelSkill(id));
  SetText(textBuff1Info, heroes.GetLevelSkillDesc(id));
  if (engine::UISprite* icon = imageBuff1Icon.Get()) icon->SetSpriteName(heroes.GetLevelSkillIcon(id));
  SetText(enableDesc1Text, fmt::format("Level：{}", heroes.GetSkillLevel(id)));
}

void CharacterDetailControllor::SetUpgradeCount() {
  const int id = carousel.CurrentId();
  const int count = id > 0 ? ToolController::GetTipCounnt(id) : 0;
  SetBadge(ZaohuanCountText.Get(), count, std::to_string(count));
}

void CharacterDetailControllor::TurnToLeft() {
  if (!InMenuScene()) return;
  // The turn moves the carousel's index, so the id, the animation and the button data below must
  // be read after it.
  TurnDialogCarousel(carousel, stage, pagePoint, -1);
  iCurModelId = carousel.CurrentId();
  ShowDialogModelAnim(*this, carousel, stage);
  SetButtonData();
}

void CharacterDetailControllor::TurnToRight() {
  if (!InMenuScene()) return;
  TurnDialogCarousel(carousel, stage, pagePoint, 1);
  iCurModelId = carousel.CurrentId();
  ShowDialogModelAnim(*this, carousel, stage);
  SetButtonData();
}

void CharacterDetailControllor::SlideOnUp(engine::Vector2 position) {
  upPos = position;
  // The sign of the step gives the direction; a step of 0 turns nothing.
  const int step = SwipeStep(downPos, upPos);
  if (step < 0) TurnToLeft();
  if (step > 0) TurnToRight();
}

void CharacterDetailControllor::ZaohuanOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
  // Takes the level afresh from the carousel, since the checks in UpgradeModelEvent rely on it.
  modelLevel = carousel.Level();
  UpgradeModelEvent();
}

// Pays for one step and moves the hero to the next id: 203 becomes 204, and 200, not owned,
// becomes 201. The carousel itself is left alone here and changes in UpgradeModel.
void CharacterDetailControllor::UpgradeModelEvent() {
  const int id = carousel.CurrentId();
  if (id <= 0 || modelLevel >= maxLevel) return;
  // When the player is short, PayPrice has opened the gift offer and spent nothing, so nothing may
  // change from here on.
  if (!PayPrice({upgradeType, upgradeCount})) return;
  const int next = id + 1;
  iCurModelId = next;
  modelLevel = next % 100;
  // The skill level is tested first, so its sound wins when it is also the top level. Other levels
  // play no upgrade sound and leave lastUpgradeSound as it was.
  if (modelLevel == skillLevel) {
    lastUpgradeSound = SoundName::UpgredeMidLevel;
    AudioManger::Instance()->PlaySound(SoundName::UpgredeMidLevel);
  } else if (modelLevel == maxLevel) {
    lastUpgradeSound = SoundName::UpgredeMaxLevel;
    AudioManger::Instance()->PlaySound(SoundName::UpgredeMaxLevel);
  }
  for (auto* effect : {upgradeParticle.Get(), upgradeBtnParticle.Get()}) {
    if (effect) effect->Play();
  }
  const std::string name = ModelData::Instance().GetName(next);
  // Level 1 after the step means the hero was just bought rather than upgraded, and it is reported
  // as such.
  if (modelLevel == 1) {
    CollectInfoEvent::SendEvent(CollectInfoEvent::EventType::Player_WakeUp, {"Role call", name});
  } else {
    CollectInfoEvent::SendEvent(CollectInfoEvent::EventType::Player_WakeUp, {name, std::to_string(next)});
  }
  PlayerData::Instance().UpdateModelState(next);
}

void CharacterDetailControllor::UpgradeModel(int modelId) {
  // The carousel must hold the new id before SetButtonData reads it back; otherwise the old level
  // and price would show.
  carousel.UpgradeModel(modelId);
  iCurModelId = modelId;
  PlayerData::Instance().SetSelectedModel(modelId);
  SetButtonData();
}

void CharacterDetailControllor::Hide() {
  UIBoxBase::Hide();
  // The slide can outlast this object, so the callback holds a reference and checks it instead of
  // using a bare pointer. Without a slide the callback runs at once, before the modules below are
  // hidden.
  engine::Ref<CharacterDetailControllor> self(this);
  SlideSideContentsOut(LeftContent, RightContent, QualitySetting::IsHighQuality(), [self] {
    if (CharacterDetailControllor* garage = self.Get()) garage->HideCallBack();
  });
  if (InMenuScene()) {
    HideModuleInScene(UISceneModuleType::CharacterDetail);
    if (MainInterfaceControllor* menu = MainInterfaceControllor::Instance)
      menu->SetModelIndex(carousel.modelIndex);
    if (PropertyDisplayControllor* bar = PropertyDisplayControllor::Instance) bar->ChangeLayer();
  } else {
    HideModuleInScene(UISceneModuleType::CharacterDetail);
    HideModuleInScene(UISceneModuleType::PropertyDisplay);
  }
}

void CharacterDetailControllor::HideCallBack() {
  GetGameObject()->SetActive(false);
}

void CharacterDetailControllor::Back() {
  BackOnClick();
}

void CharacterDetailControllor::BackOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
  Hide();
}

}  // namespace game
