#include "game/frontend/event_layer_controller.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_camera.h"
#include "game/frontend/public_scene_object.h"

namespace game {

EventLayerController* EventLayerController::Instance = nullptr;

void EventLayerController::Awake() {
  Instance = this;
}

void EventLayerController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void EventLayerController::Init() {
  if (!UICamera) UICamera = GetComponent<engine::UICamera>();
  const auto cameraOf = [](const char* name) -> engine::UICamera* {
    engine::GameObject* object = engine::GameObject::Find(name);
    return object ? object->GetComponent<engine::UICamera>() : nullptr;
  };
  if (!DialogCamera1) DialogCamera1 = cameraOf("DialogCamera1");
  if (!DialogCamera2) DialogCamera2 = cameraOf("DialogCamera2");
}

void EventLayerController::SetEventLayer(UISceneModuleType moduleType) {
  if (const std::optional<EventLayer> layer = LayerOf(moduleType)) SetEventLayer(*layer);
}

void EventLayerController::SetEventLayer(EventLayer layer) {
  const int mask = EventLayerMask(layer);
  if (engine::UICamera* camera = UICamera.Get()) camera->SetEventMask(mask);
  PublicSceneObject::Instance()->ChangeLayerEvent(mask);
}

std::optional<EventLayer> EventLayerController::LayerOf(UISceneModuleType moduleType) {
  using M = UISceneModuleType;
  switch (moduleType) {
    case M::MainInterface:
    case M::LevelSelect:
    case M::GamePlayerUI:
      return EventLayer::UI;
    case M::Activity:
    case M::LevelInfo:
    case M::DoubleCoin:
    case M::Setting:
    case M::ExitGame:
    case M::LockTip:
    case M::Complain:
    case M::SignIn:
    case M::ValkorFamily:
    case M::DayTask:
    case M::DailyMission:
    case M::ThreeStar:
    case M::FourStar:
    case M::PassGift:
    case M::LevelGift:
    case M::ProtectShield:
    case M::GamePause:
    case M::GameRank:
    case M::GameReborn:
    case M::GameEndingScore:
      return EventLayer::FirstDialog;
    case M::CharacterDetail:
    case M::Turnplate:
    case M::SmashEgg:
    case M::ConvertCenter:
    case M::ExchangeActivity:
    case M::Achievement:
    case M::LuckyNumbers:
    case M::GamePlayingActivity:
    case M::ClearanceRedPaper:
    case M::SignInReward:
      return EventLayer::SecondDialog;
    case M::Shop:
    case M::Strength:
    case M::ValkorZhaohuan:
    case M::OneKeyToFullLevel:
    case M::HuaFeiDisplay:
    case M::HistoricHuaFeiDisplay:
    case M::PhoneNumberInput:
    case M::TurnplateAward:
    case M::DailyMissionReward:
    case M::AwardItemBox:
    case M::CommonGift:
    case M::CommonGiftAward:
    case M::NewPlayerGift:
    case M::DiscountGift:
    case M::MonthCardGift:
    case M::MonthCardGiftReward:
    case M::GamePassedGfit:
      return EventLayer::ThirdDialog;
    case M::ShopSecondSure:
    case M::PlayerLevel:
    case M::GiftPackage:
      return EventLayer::FourthDialog;
    case M::HintInGame:
    case M::GameResume:
    case M::GameSkill:
      return EventLayer::Nothing;
    case M::UIGuide:
      return EventLayer::Guide;
    case M::PropertyDisplay:
    case M::PassReward:
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace game
