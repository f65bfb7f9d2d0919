/*
 * Runs the smash-egg screen as a cycle of waiting, ready and smashing. RefreshState works out from
 * the profile and the clock whether a smash is ready, and a repeating countdown makes it ready
 * while the screen stays open. A press books the use and starts HitSequence, which plays the
 * animation and calls DrawAndPayAward in the middle. isCanSmash guards the hit button, while
 * isSmashing blocks a second press and closing until the sequence has ended.
 */
#include "game/liveops/smash_egg_controllor.h"

#include "engine/animation/animator.h"
#include "engine/core/clock.h"
#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "game/audio/audio_manger.h"
#include "game/data/reward_data.h"
#include "game/exchange/award_item_box_controllor.h"
#include "game/exchange/phone_number_input_controllor.h"
#include "game/liveops/daily_turns.h"
#include "game/menu/main_interface_controllor.h"
#include "game/menu/scene_modules.h"
#include "game/profile/player_data.h"

namespace game {

SmashEggControllor* SmashEggControllor::Instance = nullptr;

void SmashEggControllor::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void SmashEggControllor::Init() {
  Instance = this;
  if (engine::UIButton* hit = hitButtonGO.Get()) hit->onClick.push_back([this] { SmashEggOnCick(); });
  if (engine::UIButton* close = closeButton.Get()) close->onClick.push_back([this] { CloseOnClick(); });
  UIBoxBase::Init();
}

void SmashEggControllor::Show() {
  UIBoxBase::Show();
  // Set here and not in Init, so returning to the application before the first Show does not
  // refresh anything.
  isInit = true;
  RefreshState();
}

void SmashEggControllor::OnApplicationPause(bool paused) {
  if (!paused && isInit) RefreshState();
}

void SmashEggControllor::Hide() {
  UIBoxBase::Hide();
  HideModuleInScene(UISceneModuleType::SmashEgg);
}

void SmashEggControllor::Back() {
  CloseOnClick();
}

void SmashEggControllor::CloseOnClick() {
  // Back comes through here as well, so neither way closes the screen while a smash is running.
  if (isSmashing) return;
  AudioManger::Instance()->PlaySound(SoundName::CloseBtClick);
  Hide();
}

void SmashEggControllor::SetBadge(bool on) {
  if (MainInterfaceControllor* menu = MainInterfaceControllor::Instance) menu->SetSmashEggCount(on ? 1 : 0);
}

void SmashEggControllor::SetTimeText(const std::string& text) {
  if (engine::UILabel* label = timeText.Get()) label->SetText(text);
}

// Keeps the flag and the two buttons in step: the live button shows when a smash is ready, the
// gray one otherwise.
void SmashEggControllor::SetCanSmash(bool can) {
  isCanSmash = can;
  if (engine::UIButton* hit = hitButtonGO.Get()) hit->GetGameObject()->SetActive(can);
  if (engine::GameObject* gray = grayHitButtonGO.Get()) gray->SetActive(!can);
}

void SmashEggControllor::RefreshState() {
  try {
    SmashEggData& data = *SmashEggData::Instance();
    if (engine::UILabel* title = titleText.Get()) title->SetText(data.GetTitle());
    if (engine::UILabel* des = desText.Get()) des->SetText(data.GetDes());
    itemList = data.GetItemList();
    PlayerData& profile = PlayerData::Instance();
    const engine::LocalDateTime now = engine::Clock::Now();
    // On a new day the used count returns to 0 and the waiting time starts from now, so the first
    // smash of the day also has to wait unless one was already ready.
    if (IsNewDay(profile.GetLastSmashDate(), now)) {
      profile.SetUseSmashTime(0);
      profile.SetLastSmashRecoverLT(now.Ticks());
      profile.SetLastSmashDate();
    }
    intervalSecond = data.GetIntervalTime();
    TotalTime = data.GetTotalTime();
    // Despite its name this counts the smashes already used. With a TotalTime of 3, the counts 0,
    // 1 and 2 still allow a smash and 3 ends the day.
    leftUseTime = profile.GetUseSmashTime();
    if (leftUseTime >= TotalTime) {
      SetCanSmash(false);
      CancelInvoke(kCountdown);
      SetTimeText(kExhaustedText);
      return;
    }
    // A smash that is already ready stays ready; the waiting time is not worked out again.
    if (isCanSmash) return;
    const std::int64_t elapsed = WholeSecondsSince(profile.GetLastSmashRecoverLT(), now);
    if (elapsed < intervalSecond) {
      // With an interval of 300 seconds and 120 elapsed, 180 remain. The value is set again on
      // each refresh, so a countdown already running picks up the time spent outside the
      // application.
      leftSecond = static_cast<int>(intervalSecond - elapsed);
      SetBadge(false);
      SetCanSmash(false);
      if (!IsInvoking(kCountdown)) InvokeRepeating(kCountdown, 0.0f, 1.0f, [this] { UpdateTimeRecorver(); });
    } else {
      SetCanSmash(true);
      SetTimeText(kReadyText);
      SetBadge(true);
      CancelInvoke(kCountdown);
    }
  } catch (const engine::EngineError& error) {
    // A resource that does not read leaves the screen as it was.
    engine::Log("SmashEgg: {}", error.what());
  }
}

// Runs once at the start and then each second. From 2 it shows 2, then 1, and on the third call
// reaches 0, where the ready text replaces the time and the repetition is cancelled.
void SmashEggControllor::UpdateTimeRecorver() {
  SetTimeText(SecondsToTimeStr(leftSecond));
  if (leftSecond < 1) {
    CancelInvoke(kCountdown);
    SetCanSmash(true);
    SetTimeText(kReadyText);
    SetBadge(true);
  }
  leftSecond -= 1;
}

void SmashEggControllor::SmashEggOnCick() {
  if (!isCanSmash || isSmashing) return;
  PlayerData& profile = PlayerData::Instance();
  // The use and its time are booked before the animation starts. Clearing isCanSmash first also
  // matters for RefreshState below, which would otherwise return early and start no countdown.
  SetBadge(false);
  SetCanSmash(false);
  leftUseTime += 1;
  profile.SetUseSmashTime(leftUseTime);
  profile.SetLastSmashRecoverLT(engine::Clock::Now().Ticks());
  isSmashing = true;
  StartSequence("HitSequence", HitSequence());
  RefreshState();
}

int SmashEggControllor::DrawAndPayAward() {
  SmashEggData& data = *SmashEggData::Instance();
  probabiliryList = data.GetProbabilityList();
  itemList = data.GetItemList();
  rewardIndex = DrawByProbability(probabiliryList, rewardIndex);
  // An index outside the list pays nothing and opens no box.
  if (rewardIndex < 0 || rewardIndex >= static_cast<int>(itemList.size())) return rewardIndex;
  const SmashEggData::AwardItemStruct award = itemList[static_cast<size_t>(rewardIndex)];
  // Ordinary awards are paid before the box opens, so the payment does not depend on the dialog.
  // Real gifts skip it and go on to the phone number.
  if (!award.isTrueGift) {
    PlayerData::Instance().AddItemNum(RewardData::Instance().GetItemType(award.rewardId), award.rewardCount);
  }
  // The callback runs later, when rewardIndex may belong to another draw, so it captures copies.
  const int drawn = rewardIndex;
  const bool trueGift = award.isTrueGift;
  if (AwardItemBoxControllor* box = AwardItemBoxControllor::Instance) {
    box->InitData(award.rewardId, award.rewardCount, [drawn, trueGift] {
      if (!trueGift) return;
      // A real gift takes the phone number; it is not reported anywhere, so
      // the number's commit only logs.
      PhoneNumberInputControllor::CommitPhoneNumCallBack.push_back(
          [drawn] { engine::Log("Disable this feature:{}", drawn + 1); });
      ShowModuleInScene(UISceneModuleType::PhoneNumberInput);
    });
  }
  ShowModuleInScene(UISceneModuleType::AwardItemBox);
  return drawn;
}

// The hammer swings for 1.3 seconds, the effect follows, and 0.2 seconds later the egg breaks and
// the award is drawn. The full egg returns after 2 more seconds, about 3.5 in all.
engine::Sequence SmashEggControllor::HitSequence() {
  isSmashing = true;
  const auto setActive = [](engine::Ref<engine::GameObject>& ref, bool active) {
    if (engine::GameObject* object = ref.Get()) object->SetActive(active);
  };
  setActive(fullEggGO, true);
  setActive(halfEggGO, false);
  setActive(effectPartGO, false);
  setActive(hammerGO, true);
  if (engine::GameObject* hammer = hammerGO.Get()) {
    try {
      if (auto* animator = hammer->GetComponent<engine::Animator>()) animator->Play("SmashEgg");
    } catch (const engine::EngineError& error) {
      // A hammer without its swing still lets the smash finish.
      engine::Log("SmashEgg: {}", error.what());
    }
  }
  co_await engine::WaitForSeconds(1.3f);
  setActive(hammerGO, false);
  setActive(effectPartGO, true);
  co_await engine::WaitForSeconds(0.2f);
  setActive(fullEggGO, false);
  setActive(halfEggGO, true);
  // An EngineError from the draw is only logged, so the sequence still restores the egg and clears
  // isSmashing; otherwise the screen could be neither used nor closed.
  try {
    DrawAndPayAward();
  } catch (const engine::EngineError& error) {
    engine::Log("SmashEgg: {}", error.what());
  }
  co_await engine::WaitForSeconds(2.0f);
  setActive(fullEggGO, true);
  setActive(halfEggGO, false);
  setActive(effectPartGO, false);
  setActive(hammerGO, false);
  isSmashing = false;
}

}  // namespace game
