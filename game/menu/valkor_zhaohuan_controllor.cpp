/*
 * Shows the price for calling one hero and, once it is paid, moves that hero's profile state on.
 * InitData must run before the box is used, because it stores the hero, currency and price that
 * the payment reads later. The call button leads through ZhaohuanValkor, which pays, hides the
 * box, updates PlayerData and reports the event, in that order.
 */
#include "game/menu/valkor_zhaohuan_controllor.h"

#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "game/audio/audio_manger.h"
#include "game/data/model_data.h"
#include "game/menu/hero_carousel.h"
#include "game/menu/ui_manager.h"
#include "game/platform/collect_info_event.h"
#include "game/profile/player_data.h"

namespace game {

ValkorZhaohuanControllor* ValkorZhaohuanControllor::Instance = nullptr;

void ValkorZhaohuanControllor::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// Run once per box, since each run adds another handler to both buttons.
void ValkorZhaohuanControllor::Init() {
  Instance = this;
  if (engine::UIButton* close = goCloseButton.Get())
    close->onClick.push_back([this] { CloseButtonOnClick(); });
  if (engine::UIButton* buy = goZhaohuanButton.Get())
    buy->onClick.push_back([this] { ZhaohuanButtonOnClick(); });
  UIBoxBase::Init();
}

void ValkorZhaohuanControllor::InitData(int id) {
  const ModelData& heroes = ModelData::Instance();
  modelId = id;
  // Integer division drops the last two digits of the id, so 305 gives type 3.
  modelType = id / 100;
  sValkorName = heroes.GetName(id);
  sValkorIconName = heroes.GetPlayerIcon(id);
  sCostType = heroes.GetZhaohuanCostType(id);
  iCostPrice = heroes.GetZhaohuanCost(id);
  if (engine::UISprite* role = roleSprite.Get()) role->SetSpriteName(heroes.GetRoleIcon(id));
  if (engine::UILabel* info = textInfo.Get()) info->SetText("Call " + sValkorName);
  if (engine::UISprite* portrait = imageValkIcon.Get()) portrait->SetSpriteName(sValkorIconName);
  if (engine::UILabel* cost = textCostPrice.Get()) cost->SetText(std::to_string(iCostPrice));
  if (engine::UISprite* icon = imageCostType.Get()) {
    // Both card currencies share the jewel icon. A currency not named here leaves the sprite as it
    // was, which may be the icon of the hero shown before.
    if (sCostType == "Coin") {
      icon->SetSpriteName("coin_icon");
    } else if (sCostType == "Jewel" || sCostType == "ValkMuCard" || sCostType == "ValkFuCard") {
      icon->SetSpriteName("jewel_icon");
    }
  }
}

void ValkorZhaohuanControllor::ZhaohuanButtonOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
  ZhaohuanValkor();
}

void ValkorZhaohuanControllor::ZhaohuanValkor() {
  AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
  // When the payment fails the method stops here: the box stays open, the hero's state is
  // unchanged and no event is sent.
  if (!PayPrice({sCostType, iCostPrice})) return;
  Hide();
  // The state passed on is the id after the displayed one: for hero 300 it is 301.
  PlayerData::Instance().UpdateModelState(modelId + 1);
  CollectInfoEvent::SendEvent(CollectInfoEvent::EventType::Player_WakeUp, {"Role call", sValkorName});
}

void ValkorZhaohuanControllor::Hide() {
  UIBoxBase::Hide();
  // Reports straight to the menu's UIManager, not through the scene-dependent helpers; the module
  // that was below then becomes current.
  if (UIManager* menu = UIManager::Instance) menu->HideModule(UISceneModuleType::ValkorZhaohuan);
}

void ValkorZhaohuanControllor::Back() {
  CloseButtonOnClick();
}

void ValkorZhaohuanControllor::CloseButtonOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::CloseBtClick);
  Hide();
}

}  // namespace game
