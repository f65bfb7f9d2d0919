/*
 * Takes a phone number from an input field, checks it, stores it in the profile and runs the
 * continuations that wait for it. The commit button goes through ConfirmPhoneNumber, where a
 * refused number ends the path before anything is stored. The close button and Back go straight to
 * Hide.
 */
#include "game/exchange/phone_number_input_controllor.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_input.h"
#include "game/audio/audio_manger.h"
#include "game/menu/scene_modules.h"
#include "game/profile/player_data.h"

namespace game {

namespace {
constexpr std::size_t kPhoneNumberLength = 11;
}  // namespace

void PhoneNumberInputControllor::Init() {
  if (engine::UIButton* commit = goCommitButton.Get()) {
    commit->onClick.push_back([this] { CommitPhoneNumBtOnClick(); });
  }
  if (engine::UIButton* close = goCloseBt.Get()) close->onClick.push_back([this] { CloseBtnOnClick(); });
  UIBoxBase::Init();
}

void PhoneNumberInputControllor::CommitPhoneNumBtOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
  ConfirmPhoneNumber();
}

void PhoneNumberInputControllor::ConfirmPhoneNumber() {
  engine::UIInput* input = PhoneNumInput.Get();
  // A missing input field reads as an empty text, which the length check then refuses.
  const std::string num = input ? input->Value() : std::string();
  if (!CheckPhoneNumberEnabled(num)) return;
  // The number is stored before the continuations run, so they can already read it from the
  // profile.
  PlayerData::Instance().SetPhoneNumber(num);
  // A continuation may subscribe again (a second award); that one waits for
  // the next commit.
  std::vector<CommitPhoneNumHander> pending;
  pending.swap(CommitPhoneNumCallBack);
  for (const CommitPhoneNumHander& handler : pending) {
    // Calling an empty std::function would throw, so empty entries are skipped.
    if (handler) handler();
  }
  Hide();
}

bool PhoneNumberInputControllor::CheckPhoneNumberEnabled(std::string_view num) {
  // all_of is true for an empty text, so the length test below is what refuses it.
  const bool digits = std::all_of(num.begin(), num.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (num.size() == kPhoneNumberLength && digits) return true;
  engine::Log("ShowNumDisableText");
  if (engine::GameObject* hint = goNumDisableText.Get()) hint->SetActive(true);
  StartSequence("HideNumDisableText", HideNumDisableText());
  return false;
}

engine::Sequence PhoneNumberInputControllor::HideNumDisableText() {
  co_await engine::WaitForSeconds(kHintSeconds);
  if (engine::GameObject* hint = goNumDisableText.Get()) hint->SetActive(false);
}

void PhoneNumberInputControllor::Back() {
  CloseBtnOnClick();
}

void PhoneNumberInputControllor::CloseBtnOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::CloseBtClick);
  Hide();
}

void PhoneNumberInputControllor::Hide() {
  UIBoxBase::Hide();
  HideModuleInScene(UISceneModuleType::PhoneNumberInput);
  // The list is static and would outlive this dialog; left uncleared, a dropped award's
  // continuation would run at the next commit.
  CommitPhoneNumCallBack.clear();
}

}  // namespace game
