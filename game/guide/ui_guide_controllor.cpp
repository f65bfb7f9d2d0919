#include "game/guide/ui_guide_controllor.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/tween.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_press.h"
#include "game/audio/audio_manger.h"
#include "game/data/guide_text_data.h"
#include "game/frontend/guide_steps.h"
#include "game/frontend/public_scene_object.h"
#include "game/menu/scene_modules.h"
#include "game/platform/collect_info_event.h"
#include "game/profile/player_data.h"
#include "game/raceflow/game_controller.h"
#include "game/raceflow/game_player_ui_controllor.h"

namespace game {

UIGuideControllor* UIGuideControllor::Instance = nullptr;

namespace {

using T = UIGuideType;

constexpr float kSteerHoldSeconds = 0.5f;

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* target = object.Get()) target->SetActive(active);
}

bool InRaceSteps(T step) {
  return step >= T::GamePlayerUILeftGuide && step <= T::GamePlayerUIShowTextGuide;
}

}  // namespace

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
  GuideSteps::show = [](UIGuideType step, int bubbleId) {
    UIGuideControllor* guide = Instance;
    if (!guide) return;
    guide->Show(step);
    if (bubbleId != 0) guide->ShowBubbleTipByID(bubbleId);
  };
}

void UIGuideControllor::OnDestroy() {
  if (Instance != this) return;
  Instance = nullptr;
  GuideSteps::show = nullptr;
}

UIGuideControllor::StepParts* UIGuideControllor::PartsOf(UIGuideType step) {
  const int index = static_cast<int>(step);
  if (index < 1 || index >= static_cast<int>(steps.size())) return nullptr;
  return &steps[static_cast<size_t>(index)];
}

void UIGuideControllor::Init() {
  const std::array<std::pair<T, void (UIGuideControllor::*)()>, 5> handlers = {{
      {T::GamePlayerUILeftGuide, &UIGuideControllor::GamePlayerUILeftGuideBtnOnClick},
      {T::GamePlayerUIRightGuide, &UIGuideControllor::GamePlayerUIRightGuideBtnOnClick},
      {T::GamePlayerUIUseCurPropGuide, &UIGuideControllor::GamePlayerUIUseCurPropGuideBtnOnClick},
      {T::GamePlayerUIUseFlyBmobGuide, &UIGuideControllor::GamePlayerUIUseFlyBmobGuideBtnOnClick},
      {T::GamePlayerUIUseSpeedupGuide, &UIGuideControllor::GamePlayerUIUseSpeedupGuideBtnOnClick},
  }};
  for (const auto& [step, handler] : handlers) {
    StepParts* parts = PartsOf(step);
    if (engine::UIButton* button = parts ? parts->button.Get() : nullptr) {
      button->onClick.push_back([this, handler = handler] { (this->*handler)(); });
    }
  }
  UIBoxBase::Init();
}

void UIGuideControllor::Show(UIGuideType step) {
  guideType = step;
  ShowModuleInScene(UISceneModuleType::UIGuide);
  PlayerData& profile = PlayerData::Instance();
  CollectInfoEvent::SendEvent(CollectInfoEvent::EventType::Guide,
                              {"UIGuide" + std::string(UIGuideTypeName(step)) + " max_level" +
                               std::to_string(profile.GetCurrentChallengeLevel())});
  StepParts* parts = PartsOf(step);
  if (!parts) return;
  SetActive(parts->group, true);
  if (step == T::GamePlayerUIUseFlyBmobGuide || step == T::GamePlayerUIUseSpeedupGuide) {
    const bool flyBomb = step == T::GamePlayerUIUseFlyBmobGuide;
    if (engine::GameObject* group = parts->group.Get()) {
      engine::GameObject* count = group->FindChild(flyBomb ? "useFlyBombCountText" : "useSpeedUpCountText");
      if (engine::UILabel* label = count ? count->GetComponent<engine::UILabel>() : nullptr) {
        label->SetText("X" +
                       std::to_string(profile.GetItemNum(flyBomb ? ItemType::FlyBomb : ItemType::SpeedUp)));
      }
    }
  }
  if (step == T::GamePlayerUIShowTextGuide) {
    SetActive(HandGO, false);
    return;
  }
  engine::UIButton* button = parts->button.Get();
  ShowHandAnim(HandOf(step), button ? button->GetGameObject() : nullptr);
}

void UIGuideControllor::ShowBubbleTipByID(int id) {
  const GuideTextData& table = GuideTextData::Instance();
  ShowBubbleTip(table.GetText(id), table.GetPosition(id), table.GetXScale(id));
}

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

void UIGuideControllor::ShowHandAnim(DirectionType directionType, engine::GameObject* target) {
  engine::GameObject* hand = HandGO.Get();
  if (!hand) return;
  hand->SetActive(true);
  engine::Tween::StopByName("HandQuence");
  const size_t d = static_cast<size_t>(directionType);
  const engine::Vector3 base = target ? target->GetTransform().LocalPosition() : engine::Vector3{};
  const engine::Vector3 at = base + handPos[d];
  hand->GetTransform().SetLocalPosition(at);
  const bool left = directionType == DirectionType::LeftUp || directionType == DirectionType::LeftDown;
  hand->GetTransform().SetLocalScale({left ? -1.0f : 1.0f, 1.0f, 1.0f});
  engine::Tween::MoveLocal(*hand, at + movePos[d], 0.5f)
      .SetName("HandQuence")
      .SetLoops(-1, engine::LoopType::Yoyo);
}

void UIGuideControllor::Show() {
  if (PublicSceneObject* keys = PublicSceneObject::Instance()) keys->SetIsReceiveAndroidBackKeyEvent(false);
  GetGameObject()->SetActive(true);
}

void UIGuideControllor::Hide() {
  HideModuleInScene(UISceneModuleType::UIGuide);
}

void UIGuideControllor::Hide(UIGuideType step) {
  Hide();
  if (PublicSceneObject* keys = PublicSceneObject::Instance()) keys->SetIsReceiveAndroidBackKeyEvent(true);
  GetGameObject()->SetActive(false);
  SetActive(BubbleTran, false);
  engine::Tween::StopByName("HandQuence");
  if (StepParts* parts = PartsOf(step)) SetActive(parts->group, false);
  if (!InRaceSteps(step)) return;
  if (GameController* controller = GameController::Instance) controller->ResumeGame();
  GamePlayerUIControllor* hud = GamePlayerUIControllor::Instance;
  if (!hud) return;
  if (step == T::GamePlayerUIUseFlyBmobGuide) SetActive(hud->useFlyBombBtnGO, true);
  if (step == T::GamePlayerUIUseSpeedupGuide) {
    SetActive(hud->useSpeedupBtnGO, true);
    SetActive(hud->useShieldBtnGO, true);
  }
}

bool UIGuideControllor::PressShownStep() {
  StepParts* parts = PartsOf(guideType);
  engine::UIButton* button = parts ? parts->button.Get() : nullptr;
  if (!button) {
    Hide(guideType);
    return true;
  }
  std::string path;
  for (engine::GameObject* at = button->GetGameObject(); at; at = at->Parent()) {
    path = path.empty() ? at->Name() : at->Name() + "/" + path;
  }
  return engine::UIPress::ByPath(path);
}

void UIGuideControllor::GamePlayerUILeftGuideBtnOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
  Hide(T::GamePlayerUILeftGuide);
  GamePlayerUIControllor* hud = GamePlayerUIControllor::Instance;
  if (!hud) return;
  hud->LeftDown();
  SetActive(hud->leftBtnGO, true);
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
  hud->Invoke("RightRecov", kSteerHoldSeconds, [] {
    if (GamePlayerUIControllor* live = GamePlayerUIControllor::Instance) live->RightUp();
  });
}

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
  if (GamePlayerUIControllor* hud = GamePlayerUIControllor::Instance) hud->UseFlyBmobProp();
  Hide(T::GamePlayerUIUseFlyBmobGuide);
}

void UIGuideControllor::GamePlayerUIUseSpeedupGuideBtnOnClick() {
  if (GamePlayerUIControllor* hud = GamePlayerUIControllor::Instance) hud->UseSpeedUpProp();
  Hide(T::GamePlayerUIUseSpeedupGuide);
}

}  // namespace game
