// The phone-number dialog (module PhoneNumberInput): the player enters the
// number that a phone-credit or real-gift award is paid to. An award screen
// that needs the number subscribes its continuation to CommitPhoneNumCallBack
// and opens the dialog; a valid commit stores the number in the profile, runs
// every pending continuation once and closes; closing the dialog instead drops
// them, so they never run.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "game/frontend/ui_box_base.h"

namespace engine {
class GameObject;
class UIButton;
class UIInput;
}  // namespace engine

namespace game {

using CommitPhoneNumHander = std::function<void()>;

class PhoneNumberInputControllor : public UIBoxBase {
 public:
  static constexpr float kHintSeconds = 0.8f;

  // The continuations waiting for a number, oldest first.
  static inline std::vector<CommitPhoneNumHander> CommitPhoneNumCallBack;

  engine::Ref<engine::UIInput> PhoneNumInput;
  engine::Ref<engine::GameObject> goNumDisableText;
  engine::Ref<engine::UIButton> goCommitButton;
  engine::Ref<engine::UIButton> goCloseBt;

  void Init() override;
  void CommitPhoneNumBtOnClick();
  // The commit without the click sound: validate, store, run the waiting
  // continuations, close. A rejected number leaves the dialog open and the
  // continuations waiting.
  void ConfirmPhoneNumber();
  // Exactly 11 characters, each a digit 0 to 9. A rejected number shows the
  // hint for kHintSeconds.
  bool CheckPhoneNumberEnabled(std::string_view num);
  void Back() override;
  void CloseBtnOnClick();
  void Hide() override;

 private:
  engine::Sequence HideNumDisableText();
};

}  // namespace game
