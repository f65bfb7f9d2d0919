/*
 * Runs two dialogs that show phone-credit amounts from the player's profile. Init wires the close
 * button, Show fills the labels from PlayerData at each opening, and closing by button or by Back
 * takes one path: the click sound, then Hide. Hide closes the box first and then the module that
 * holds it in the scene.
 */
#include "game/exchange/hua_fei_dialogs.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "game/audio/audio_manger.h"
#include "game/exchange/box_parts.h"
#include "game/menu/scene_modules.h"
#include "game/profile/player_data.h"
#include "game/profile/profile_value.h"

namespace game {

using box_parts::SetActive;
using box_parts::SetText;

std::string HuaFeiAmountText(float amount) {
  return FloatToShortestText(amount) + "usd";
}

void HuaFeiManager::Init() {
  if (engine::UIButton* close = goCloseBt.Get()) close->onClick.push_back([this] { CloseBtnOnClick(); });
  UIBoxBase::Init();
}

void HuaFeiManager::Show() {
  UIBoxBase::Show();
  PlayerData& profile = PlayerData::Instance();
  const float amount = profile.GetHuaFeiAmount();
  // Only an amount of exactly zero counts as no credit.
  const bool held = amount != 0.0f;
  SetActive(HuaFeiHint.Get(), held);
  SetActive(NoHuaFeiHint.Get(), !held);
  if (!held) return;
  SetText(PhoneNumberText.Get(), profile.GetPhoneNumber());
  // The game:: prefix is needed because inside this class the plain name means the label field,
  // which hides the free function.
  SetText(HuaFeiAmountText.Get(), game::HuaFeiAmountText(amount));
}

void HuaFeiManager::Back() {
  CloseBtnOnClick();
}

void HuaFeiManager::CloseBtnOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::CloseBtClick);
  Hide();
}

void HuaFeiManager::Hide() {
  UIBoxBase::Hide();
  HideModuleInScene(UISceneModuleType::HuaFeiDisplay);
}

void HistoricRecordManager::Init() {
  // The handler is appended to the button's list, so a second Init on the same button would make
  // one click close twice.
  if (engine::UIButton* close = goCloseBt.Get()) close->onClick.push_back([this] { CloseBtnOnClick(); });
  UIBoxBase::Init();
}

void HistoricRecordManager::Show() {
  UIBoxBase::Show();
  PlayerData& profile = PlayerData::Instance();
  engine::Log("GetHuaFeiAmount : {}", FloatToShortestText(profile.GetHuaFeiAmount()));
  SetText(HuaFeiAmountText.Get(), game::HuaFeiAmountText(profile.GetHistoricHuaFeiAmount()));
}

void HistoricRecordManager::Back() {
  CloseBtnOnClick();
}

void HistoricRecordManager::CloseBtnOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::CloseBtClick);
  Hide();
}

void HistoricRecordManager::Hide() {
  UIBoxBase::Hide();
  HideModuleInScene(UISceneModuleType::HistoricHuaFeiDisplay);
}

}  // namespace game
