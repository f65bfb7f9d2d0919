/*
 * Shows one reward and hands control back to the caller when it is accepted. The caller passes the
 * reward and handler to InitData, then opens the module; the get button hides the dialog and runs
 * the handler.
 */
#include "game/exchange/award_item_box_controllor.h"

#include <fmt/format.h>

#include "engine/render/particle_system.h"
#include "engine/ui/ui_button.h"
#include "game/audio/audio_manger.h"
#include "game/data/reward_data.h"
#include "game/exchange/box_parts.h"
#include "game/menu/scene_modules.h"

namespace game {

void AwardItemBoxControllor::Init() {
  Instance = this;
  if (engine::UIButton* get = goGetButton.Get()) get->onClick.push_back([this] { GetButtonOnClick(); });
  UIBoxBase::Init();
}

void AwardItemBoxControllor::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void AwardItemBoxControllor::InitData(int AwardID, int AwardCount, AwardHander callBack) {
  // Replaces the previous handler; a null one is allowed and makes the button only close the
  // dialog.
  AwardEvent = std::move(callBack);
  box_parts::SetSprite(imageIcon.Get(), RewardData::Instance().GetIconName(AwardID));
  box_parts::SetText(textCount.Get(), fmt::format("X{}", AwardCount));
}

void AwardItemBoxControllor::Show() {
  UIBoxBase::Show();
  if (engine::ParticleSystem* effect = particle.Get()) {
    // The effect's object is inactive while the dialog is hidden, so it is activated before Play.
    effect->GetGameObject()->SetActive(true);
    effect->Play();
  }
}

void AwardItemBoxControllor::Hide() {
  UIBoxBase::Hide();
  HideModuleInScene(UISceneModuleType::AwardItemBox);
  if (engine::ParticleSystem* effect = particle.Get()) {
    effect->Stop();
    effect->GetGameObject()->SetActive(false);
  }
}

void AwardItemBoxControllor::GetButtonOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::CashMachine);
  // The dialog is closed before the handler runs, so the handler finds it already hidden.
  Hide();
  if (AwardEvent) AwardEvent();
}

}  // namespace game
