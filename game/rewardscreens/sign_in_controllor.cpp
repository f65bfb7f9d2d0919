/*
 * Runs the menu's sign-in: a screen with today's and tomorrow's rewards, and a dialog that lists
 * what was paid. Init creates the calendar, which does the day check, and copies its result to
 * GlobalConst::IsSignIn. Pressing the button pays through the calendar, sets that flag and opens
 * the dialog. Confirming the dialog closes both and marks today as received. The flag must be set
 * before the screen hides, because Hide ends by choosing a guide that depends on it.
 */
#include "game/rewardscreens/sign_in_controllor.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "game/audio/audio_manger.h"
#include "game/data/id_tool.h"
#include "game/menu/main_interface_controllor.h"
#include "game/menu/scene_modules.h"
#include "game/platform/collect_info_event.h"
#include "game/profile/player_data.h"
#include "game/sceneflow/global_const.h"

namespace game {

SignInControllor* SignInControllor::Instance = nullptr;
SignInRewardControllor* SignInRewardControllor::Instance = nullptr;

namespace {

void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

// Icons and counts into the slots; slots beyond the rewards hide.
void ShowRewards(const std::vector<SignInReward>& rewards,
                 const std::vector<engine::Ref<engine::UISprite>>& icons,
                 const std::vector<engine::Ref<engine::UILabel>>& counts) {
  // Walks the slots, not the rewards: with three slots and one reward, slot 0 is filled and slots
  // 1 and 2 have their icon hidden and their count emptied. Rewards beyond the last slot are not
  // drawn. Icons and counts are paired by index.
  for (size_t i = 0; i < icons.size(); ++i) {
    engine::UISprite* icon = icons[i].Get();
    if (!icon) continue;
    const bool used = i < rewards.size();
    if (used) icon->SetSpriteName(rewards[i].icon);
    icon->GetGameObject()->SetActive(used);
    if (i < counts.size()) {
      if (engine::UILabel* count = counts[i].Get()) count->SetText(used ? rewards[i].countText : "");
    }
  }
}

}  // namespace

void SignInItem::Init(int dayIndex) {
  index = dayIndex;
  if (engine::UILabel* title = TitleText.Get()) title->SetText(fmt::format("Day {}", dayIndex));
  // The rewards are worked out at this moment from the heroes owned, so the row shows what was
  // true when it was last initialised.
  ShowRewards(SignInCalendar::RewardsOf(dayIndex), IconImages, CountTexts);
}

void SignInItem::GetedReward(bool flag) {
  SetActive(GetedImage.Get(), flag);
}

void SignInControllor::Awake() {
  Instance = this;
}

void SignInControllor::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// The calendar has to exist before InitData, which returns without drawing anything when there is
// none.
void SignInControllor::Init() {
  calendar.emplace(engine::Clock::Now());
  GlobalConst::IsSignIn = calendar->IsSignIn;
  InitData();
  if (engine::UIButton* button = goSignInButton.Get()) button->onClick.push_back([this] { SignInOnClick(); });
  if (engine::UIButton* close = goCloseButton.Get()) close->onClick.push_back([this] { CloseOnClick(); });
  UIBoxBase::Init();
}

void SignInControllor::InitData() {
  if (!calendar) return;
  if (SignInItem* today = toDaySignInItem.Get()) {
    today->Init(calendar->TodayIndex());
    today->GetedReward(false);
  }
  if (SignInItem* tomorrow = nextDaySignInItem.Get()) {
    tomorrow->Init(calendar->TomorrowIndex());
    tomorrow->GetedReward(false);
  }
  SetButtonState();
}

// The close button appears only once today's sign-in is taken. Without a calendar the day counts
// as not signed in.
void SignInControllor::SetButtonState() {
  const bool signedIn = calendar && calendar->IsSignIn;
  if (engine::UIButton* close = goCloseButton.Get()) close->GetGameObject()->SetActive(signedIn);
  if (engine::UILabel* caption = SignInBtnText.Get()) caption->SetText(signedIn ? "Received" : "Receive");
}

void SignInControllor::Show() {
  UIBoxBase::Show();
  SetButtonState();
}

void SignInControllor::Hide() {
  UIBoxBase::Hide();
  HideModuleInScene(UISceneModuleType::SignIn);
  // Comes last, so that a guide opens over the menu after this screen has gone.
  ShowGuide();
}

// Shows at most one guide, and none before today's sign-in. At challenge level 3 it also takes a
// hero of type 1 still at level 1; a profile without a hero list therefore gets no upgrade guide.
// Level 4 leads to the other guide. Each also needs its own guide state to be true.
void SignInControllor::ShowGuide() {
  MainInterfaceControllor* menu = MainInterfaceControllor::Instance;
  if (!GlobalConst::IsSignIn || !menu) return;
  PlayerData& profile = PlayerData::Instance();
  const int level = profile.GetCurrentChallengeLevel();
  if (level == 3 && profile.GetUIGuideState(UIGuideType::CharaterDetailGuide)) {
    const std::vector<int> heroes = profile.GetModelState().value_or(std::vector<int>{});
    const bool firstHeroAtLevelOne = std::any_of(heroes.begin(), heroes.end(), [](int id) {
      return IDTool::GetModelType(id) == 1 && IDTool::GetModelLevel(id) == 1;
    });
    if (firstHeroAtLevelOne) menu->ShowUpgradeGuide();
  } else if (profile.GetUIGuideState(UIGuideType::LeftRoleGuide) && level == 4) {
    menu->ShowLeftRoleGuide();
  }
}

void SignInControllor::Back() {
  CloseOnClick();
}

void SignInControllor::CloseOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::CloseBtClick);
  Hide();
}

void SignInControllor::SignInOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
  // Once signed in, the same button simply closes the screen, so a second press does not pay
  // again.
  if (!calendar || calendar->IsSignIn) {
    Hide();
    return;
  }
  // The day's rewards are paid here, before the player confirms the dialog.
  const int paid = calendar->SignIn();
  GlobalConst::IsSignIn = true;
  CollectInfoEvent::SendEvent(
      CollectInfoEvent::EventType::SignIn,
      {"The number of days the user has checked in continuously", std::to_string(paid)});
  // The dialog is filled before its module is shown, so it does not appear with old contents.
  if (SignInRewardControllor* dialog = SignInRewardControllor::Instance) {
    dialog->InitData(paid, calendar->paidRewards, calendar->rewardHint);
  }
  ShowModuleInScene(UISceneModuleType::SignInReward);
}

// Called by the dialog on confirmation. The close button is left alone here; SetButtonState
// updates it at the next Show.
void SignInControllor::SetSignIn() {
  if (SignInItem* today = toDaySignInItem.Get()) today->GetedReward(true);
  if (engine::UILabel* caption = SignInBtnText.Get()) caption->SetText("Received");
}

void SignInRewardControllor::Awake() {
  Instance = this;
}

void SignInRewardControllor::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// Finds each slot's icon and count by child name. A child that is not found is stored as null
// rather than skipped, so that entry i of both lists belongs to the same slot.
void SignInRewardControllor::Init() {
  iconImages.clear();
  countTexts.clear();
  for (const auto& slot : Contents) {
    engine::GameObject* content = slot.Get();
    if (!content) continue;
    engine::GameObject* icon = content->FindChild("IconImage");
    engine::GameObject* count = content->FindChild("CountText");
    iconImages.emplace_back(icon ? icon->GetComponent<engine::UISprite>() : nullptr);
    countTexts.emplace_back(count ? count->GetComponent<engine::UILabel>() : nullptr);
    content->SetActive(false);
  }
  if (engine::UIButton* button = goGetButton.Get()) button->onClick.push_back([this] { GetOnClick(); });
  UIBoxBase::Init();
}

void SignInRewardControllor::InitData(int dayIndex, const std::vector<SignInReward>& rewards,
                                      const std::string& hintText) {
  index = dayIndex;
  // The slot containers are switched here and their icons in ShowRewards, as Init has turned the
  // containers off. With two rewards, slots 0 and 1 are on and the others off.
  for (size_t i = 0; i < Contents.size(); ++i) SetActive(Contents[i].Get(), i < rewards.size());
  ShowRewards(rewards, iconImages, countTexts);
  if (engine::UILabel* hint = textRewardHint.Get()) hint->SetText(hintText);
}

void SignInRewardControllor::Hide() {
  GetGameObject()->SetActive(false);
  HideModuleInScene(UISceneModuleType::SignInReward);
}

// Pays nothing, since the sign-in button already did. The dialog closes before the screen, whose
// Hide may start a guide. SetSignIn then updates the hidden screen, so the mark is there when it
// is next opened.
void SignInRewardControllor::GetOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
  Hide();
  if (SignInControllor* screen = SignInControllor::Instance) screen->Hide();
  AudioManger::Instance()->PlaySound(SoundName::CashMachine);
  if (SignInControllor* screen = SignInControllor::Instance) screen->SetSignIn();
}

}  // namespace game
