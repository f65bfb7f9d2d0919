#include "game/frontend/translucent_ui_mask_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/tween.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_system.h"

namespace game {

TranslucentUIMaskManager* TranslucentUIMaskManager::Instance = nullptr;

void TranslucentUIMaskManager::Awake() {
  Instance = this;
}

void TranslucentUIMaskManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void TranslucentUIMaskManager::Init() {
  Instance = this;
  engine::GameObject& root = *GetGameObject();
  root.SetActive(true);
  if (!blackBg) blackBg = root.FindChild("blackBg");
  if (!imgBG) imgBG = root.FindChild("imgBG");
  if (engine::GameObject* black = blackBg.Get()) {
    black->SetActive(false);
    blackRenderer = black->GetComponent<engine::UISprite>();
  }
  if (engine::GameObject* picture = imgBG.Get()) {
    picture->SetActive(false);
    imgRenderer = picture->GetComponent<engine::UISprite>();
  }
  GetTransform().SetLocalPosition(engine::Vector3::Zero());
  const engine::Vector2 screen = engine::UISystem::Instance().ScreenSize();
  const float aspect = screen.y > 0.0f ? screen.x / screen.y : 1.0f;
  const float reference = 5.0f / 3.0f;
  diffScreenScale = aspect >= reference ? aspect / reference : reference / aspect;
}

std::optional<MaskLook> TranslucentUIMaskManager::LookOf(UISceneModuleType moduleType) {
  using M = UISceneModuleType;
  const auto shaded = [](MaskType kind, int order, int renderLayer) {
    return MaskLook{kind, true, order, renderLayer};
  };
  switch (moduleType) {
    case M::MainInterface:
    case M::LevelSelect:
    case M::PropertyDisplay:
    case M::GamePlayerUI:
    case M::GameResume:
    case M::GameSkill:
      return MaskLook{MaskType::ImageBG, false, 0, std::nullopt};
    case M::DayTask:
    case M::PassReward:
    case M::HintInGame:
      return std::nullopt;
    case M::DoubleCoin:
    case M::ValkorFamily:
    case M::ThreeStar:
    case M::FourStar:
    case M::PassGift:
    case M::LevelGift:
    case M::ProtectShield:
    case M::GamePause:
    case M::GameRank:
    case M::GameReborn:
      return shaded(MaskType::BlackBG, 20, 11);
    case M::Activity:
    case M::LevelInfo:
    case M::Setting:
    case M::ExitGame:
    case M::LockTip:
    case M::Complain:
    case M::SignIn:
    case M::DailyMission:
    case M::GameEndingScore:
      return shaded(MaskType::ImageBG, 20, 11);
    case M::CharacterDetail:
    case M::Turnplate:
    case M::SmashEgg:
    case M::ConvertCenter:
    case M::ExchangeActivity:
    case M::Achievement:
    case M::LuckyNumbers:
    case M::GamePlayingActivity:
    case M::ClearanceRedPaper:
      return shaded(MaskType::ImageBG, 40, 12);
    case M::SignInReward:
      return shaded(MaskType::Both, 40, 12);
    case M::Shop:
    case M::Strength:
    case M::ValkorZhaohuan:
    case M::HuaFeiDisplay:
    case M::HistoricHuaFeiDisplay:
    case M::PhoneNumberInput:
      return shaded(MaskType::ImageBG, 60, 13);
    case M::OneKeyToFullLevel:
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
      return shaded(MaskType::Both, 60, 13);
    case M::PlayerLevel:
      return shaded(MaskType::ImageBG, 80, 14);
    case M::ShopSecondSure:
    case M::GiftPackage:
    case M::UIGuide:
      return shaded(MaskType::Both, 80, 14);
  }
  return std::nullopt;
}

void TranslucentUIMaskManager::FadeTo(engine::GameObject& sprite, engine::UISprite* renderer,
                                      const char* tweenId, float showTime) {
  if (renderer) {
    renderer->SetDepth(sortingOrder);
    engine::Tween::StopByName(tweenId);
    engine::Ref<engine::UISprite> target(renderer);
    if (showTime > 0.0f) {
      engine::Tween::ColorTo(renderer, renderer->GetColor(), color, showTime, [target](engine::Color c) {
        if (engine::UISprite* s = target.Get()) s->SetColor(c);
      }).SetName(tweenId);
    } else {
      renderer->SetColor(color);
    }
  }
  sprite.SetLayer(layer);
}

void TranslucentUIMaskManager::Show(UISceneModuleType dialogType, float showTime) {
  shownFor = dialogType;
  if (const std::optional<MaskLook> look = LookOf(dialogType)) {
    maskType = look->kind;
    color = look->shaded ? showColor : hideColor;
    sortingOrder = look->sortingOrder;
    if (look->layer) layer = *look->layer;
  }
  if (auto* panel = GetComponent<engine::UIPanel>()) panel->SetDepth(depthBase + sortingOrder);
  engine::GameObject* black = blackBg.Get();
  engine::GameObject* picture = imgBG.Get();
  switch (maskType) {
    case MaskType::BlackBG:
      if (picture) picture->SetActive(false);
      if (black) {
        black->SetActive(true);
        FadeTo(*black, blackRenderer.Get(), "BlackBgTween", showTime);
      }
      break;
    case MaskType::ImageBG:
      if (black) black->SetActive(false);
      if (picture) {
        picture->SetActive(true);
        FadeTo(*picture, imgRenderer.Get(), "ImageBgTween", showTime);
      }
      break;
    case MaskType::Both:
      if (picture) picture->SetActive(true);
      if (black) {
        black->SetActive(true);
        FadeTo(*black, blackRenderer.Get(), "BlackBgTween", showTime);
      }
      break;
  }
  leftScale = {diffScreenScale, diffScreenScale, 0.0f};
  rightScale = {-diffScreenScale, diffScreenScale, 0.0f};
  const bool mirrored =
      dialogType == UISceneModuleType::LevelInfo || dialogType == UISceneModuleType::CharacterDetail;
  if (picture) picture->GetTransform().SetLocalScale(mirrored ? rightScale : leftScale);
}

void TranslucentUIMaskManager::SetLayer(int renderLayer) {
  if (engine::GameObject* black = blackBg.Get()) black->SetLayer(renderLayer);
}

}  // namespace game
