/*
 * Shows one prize at a time and hands control back when it is taken. The caller runs InitData
 * first to set icon, amount and callback, then shows the dialog; the button click hides it and
 * runs the callback. Back does nothing, so the back key does not skip the callback.
 */
#include "game/liveops/turnplate_award_controllor.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "game/audio/audio_manger.h"
#include "game/liveops/turnplate_data.h"
#include "game/menu/scene_modules.h"

namespace game {

TurnplateAwardControllor* TurnplateAwardControllor::Instance = nullptr;

void TurnplateAwardControllor::OnDestroy() {
  // A newer dialog may already have taken Instance; only the owner clears it.
  if (Instance == this) Instance = nullptr;
}

void TurnplateAwardControllor::Init() {
  Instance = this;
  if (engine::UIButton* button = goGetButton.Get()) button->onClick.push_back([this] { GetButtonOnClick(); });
  UIBoxBase::Init();
}

void TurnplateAwardControllor::InitData(int AwardID, std::function<void()> callBack) {
  const TurnplateData& sectors = TurnplateData::Instance();
  if (engine::UISprite* icon = imageIcon.Get()) icon->SetSpriteName(sectors.GetSpriteName(AwardID));
  if (engine::UILabel* count = textCount.Get()) {
    count->SetText("X" + std::to_string(sectors.GetAwardCount(AwardID)));
    // Set both ways, since the label hidden for phone credit must return for the next prize.
    count->GetGameObject()->SetActive(!sectors.IsHuaFei(AwardID));
  }
  TurnplateAwardEvent = std::move(callBack);
}

void TurnplateAwardControllor::Show() {
  UIBoxBase::Show();
  if (engine::ParticleSystem* effect = particle.Get()) {
    effect->GetGameObject()->SetActive(true);
    effect->Play();
  }
}

void TurnplateAwardControllor::Hide() {
  UIBoxBase::Hide();
  HideModuleInScene(UISceneModuleType::TurnplateAward);
  if (engine::ParticleSystem* effect = particle.Get()) {
    effect->Stop();
    effect->GetGameObject()->SetActive(false);
  }
}

void TurnplateAwardControllor::GetButtonOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::CashMachine);
  // Hides before the handler runs, so a dialog that the handler opens stays open.
  Hide();
  // The handler may set a new one (a following prize); it runs from a copy.
  if (std::function<void()> handler = TurnplateAwardEvent) handler();
}

}  // namespace game
