// The daily sign-in screen of the menu (module SignIn): today's and tomorrow's
// rewards, and the sign-in button that pays today's and opens the reward
// dialog. The day check runs when the menu scene creates the screen.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/ref.h"
#include "game/frontend/ui_box_base.h"
#include "game/rewards/sign_in_calendar.h"

namespace engine {
class GameObject;
class UIButton;
class UILabel;
class UISprite;
}  // namespace engine

namespace game {

// A row showing one day's rewards.
class SignInItem : public engine::Component {
 public:
  engine::Ref<engine::UILabel> TitleText;
  std::vector<engine::Ref<engine::UISprite>> IconImages;
  std::vector<engine::Ref<engine::UILabel>> CountTexts;
  engine::Ref<engine::GameObject> GetedImage;
  // The day shown.
  int index = 0;

  // Shows the rewards of day index (a slot per reward, the rest hidden).
  void Init(int dayIndex);
  void GetedReward(bool flag);
};

class SignInControllor : public UIBoxBase {
 public:
  static SignInControllor* Instance;

  engine::Ref<engine::UIButton> goSignInButton;
  engine::Ref<engine::UIButton> goCloseButton;
  engine::Ref<engine::UILabel> SignInBtnText;
  engine::Ref<SignInItem> nextDaySignInItem;
  engine::Ref<SignInItem> toDaySignInItem;
  // The day check of this menu load.
  std::optional<SignInCalendar> calendar;

  void Awake() override;
  void OnDestroy() override;

  void Init() override;
  void InitData();
  void Show() override;
  void Hide() override;
  void Back() override;
  void CloseOnClick();
  void SignInOnClick();
  // After the reward dialog is confirmed.
  void SetSignIn();
  // The tutorial's main-menu steps due once the player has signed in.
  void ShowGuide();

 private:
  void SetButtonState();
};

// The dialog over the sign-in screen that lists what the sign-in paid (module SignInReward).
class SignInRewardControllor : public UIBoxBase {
 public:
  static SignInRewardControllor* Instance;

  std::vector<engine::Ref<engine::GameObject>> Contents;
  std::vector<engine::Ref<engine::UISprite>> iconImages;
  std::vector<engine::Ref<engine::UILabel>> countTexts;
  engine::Ref<engine::UILabel> textRewardHint;
  engine::Ref<engine::UIButton> goGetButton;
  int index = 0;

  void Awake() override;
  void OnDestroy() override;

  void Init() override;
  // Lists the rewards that day dayIndex paid, with the pay-out's text.
  void InitData(int dayIndex, const std::vector<SignInReward>& rewards, const std::string& hintText);
  void Hide() override;
  void Back() override {}
  void GetOnClick();
};

}  // namespace game
