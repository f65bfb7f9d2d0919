/*
 * Shows the checker's current missions in three rows and passes claims back to it. Init prepares
 * the checker, runs the day check, connects the buttons and draws the rows, in that order. A claim
 * goes from the row to the checker and then to the screen's SetData, which redraws the rows and
 * the menu badge from the checker's list, so the rows keep no progress of their own. A separate
 * dialog class at the end only displays an icon and a count handed to it.
 */
#include "game/rewardscreens/daily_mission_controllor.h"

#include <fmt/format.h>

#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_progress_bar.h"
#include "engine/ui/ui_sprite.h"
#include "game/audio/audio_manger.h"
#include "game/menu/main_interface_controllor.h"
#include "game/menu/scene_modules.h"
#include "game/platform/collect_info_event.h"
#include "game/profile/player_data.h"
#include "game/rewardscreens/reward_effect.h"

namespace game {

DailyMissionControllor* DailyMissionControllor::Instance = nullptr;
DailyMissionRewardControllor* DailyMissionRewardControllor::Instance = nullptr;

// Each call adds another handler, so a second Bind on the same row would make one press run
// GetOnClick twice.
void DailyMissionItem::Bind() {
  if (engine::UIButton* get = getBtnGo.Get()) get->onClick.push_back([this] { GetOnClick(); });
  if (engine::UIButton* grey = beforeGetBtnGo.Get()) grey->onClick.push_back([this] { GreyGetOnClick(); });
}

void DailyMissionItem::SetData(int id) {
  missionId = id;
  const DailyMissionDataStruct* mission = DailyMissionCheckManager::Instance()->FindMission(id);
  // An id the checker does not know is logged and leaves the widgets as they were.
  if (!mission) {
    engine::Log("Daily missions: no mission {} to show", id);
    return;
  }
  if (engine::UILabel* desc = descText.Get()) desc->SetText(mission->missionDes);
  if (engine::UILabel* reward = rewardCount.Get())
    reward->SetText(fmt::format("+{}", mission->missionRewardCount));
  // Type 1 means coins; any other value is shown as jewels.
  const bool coins = mission->missionRewardType == 1;
  if (engine::UISprite* image = rewardTypeImage.Get()) image->SetSpriteName(coins ? "coin_1" : "jewel_1");
  if (engine::UISprite* image = countTypeImage.Get())
    image->SetSpriteName(coins ? "coin_icon" : "jewel_icon");
  if (engine::UIProgressBar* bar = progressBar.Get()) {
    bar->SetValue(static_cast<float>(mission->missionCurCount) / static_cast<float>(mission->missionTarget));
  }
  const bool reached = mission->missionCurCount >= mission->missionTarget;
  // The taken flag counts only once the target is reached: 3 of 5 is Unfinished, 5 of 5 is CanGet,
  // and HasGot after the claim. Exactly one of the three button objects below is shown for these
  // states.
  getState = !reached ? State::Unfinished : (mission->isGetReward ? State::HasGot : State::CanGet);
  if (engine::UIButton* get = getBtnGo.Get()) get->GetGameObject()->SetActive(getState == State::CanGet);
  if (engine::UIButton* grey = beforeGetBtnGo.Get())
    grey->GetGameObject()->SetActive(getState == State::Unfinished);
  if (engine::GameObject* got = afterGetBtnGo.Get()) got->SetActive(getState == State::HasGot);
  if (engine::UILabel* count = countText.Get()) {
    // Progress past the target is cut for the text, so 7 of 5 reads 5/5.
    const int shown = reached ? mission->missionTarget : mission->missionCurCount;
    count->SetText(fmt::format("{}/{}", shown, mission->missionTarget));
  }
}

// The click effect and sound answer every press, while the claim needs CanGet as of the last
// redraw. The redraw after the claim sets getState anew, so a further press is judged by the
// updated mission.
void DailyMissionItem::GetOnClick() {
  PlayRewardEffect(OnClickParticle);
  AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
  if (getState != State::CanGet) return;
  AudioManger::Instance()->PlaySound(SoundName::CashMachine);
  DailyMissionCheckManager& checker = *DailyMissionCheckManager::Instance();
  const DailyMissionDataStruct* mission = checker.FindMission(missionId);
  // Must be read before the claim. Afterwards the slot may have moved on and missionId may name
  // another mission, while the effect still has to match the reward just claimed.
  const bool coins = mission && mission->missionRewardType == 1;
  if (checker.Claim(missionId).moved) SlideToNextMission();
  // Every row is redrawn at once: the slot that moved on shows its next mission while it slides.
  if (DailyMissionControllor* screen = DailyMissionControllor::Instance) screen->SetData();
  StartSequence("ShowRewardEffect", ShowRewardEffect(coins));
}

// The row goes from 0 to 500 in 0.25 s, jumps to -500 at 0.26 s and is back at 0 by about 0.46 s,
// so it seems to leave on one side and return from the other. Only x changes; y and z are kept
// from the start.
void DailyMissionItem::SlideToNextMission() {
  engine::GameObject& row = *GetGameObject();
  const engine::Vector3 at = row.GetTransform().LocalPosition();
  engine::Tween::StopAllOn(row);
  // Starts from the home position even if an earlier slide was cut short by the line above.
  row.GetTransform().SetLocalPosition({0.0f, at.y, at.z});
  engine::Tween::MoveLocal(row, {kSlideX, at.y, at.z}, kSlideOutTime);
  Invoke("SlideBack", kSlideBackDelay, [this, y = at.y, z = at.z] {
    engine::GameObject& self = *GetGameObject();
    // The slide out may not have taken its last step yet in this frame.
    engine::Tween::StopAllOn(self);
    self.GetTransform().SetLocalPosition({-kSlideX, y, z});
    engine::Tween::MoveLocal(self, {0.0f, y, z}, kSlideBackTime);
  });
}

// Takes the reward kind as a value, because the row may already show its next mission when this
// resumes.
engine::Sequence DailyMissionItem::ShowRewardEffect(bool coins) {
  co_await engine::WaitForEndOfFrame();
  PlayRewardEffect(coins ? RewardCoinParticle : RewardJewelParticle);
}

void DailyMissionControllor::Awake() {
  Instance = this;
}

void DailyMissionControllor::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void DailyMissionControllor::Init() {
  DailyMissionCheckManager::Instance()->Init();
  InitData();
  for (const auto& item : {item1, item2, item3}) {
    if (DailyMissionItem* row = item.Get()) row->Bind();
  }
  if (engine::UIButton* close = goCloseButton.Get()) close->onClick.push_back([this] { CloseBtnOnClick(); });
  SetData();
  UIBoxBase::Init();
}

// The day check belongs to creating the screen. Show and claims go through SetData, which redraws
// without checking the day.
void DailyMissionControllor::InitData() {
  curMissionIds = DailyMissionCheckManager::Instance()->DayCheck(engine::Clock::Now());
}

// Fetches the ids again each time, since a claim can replace the mission of a slot. Ids beyond the
// third are not shown, and with fewer than three the remaining rows keep what they had.
void DailyMissionControllor::SetData() {
  curMissionIds = DailyMissionCheckManager::Instance()->CurMissionId;
  const engine::Ref<DailyMissionItem> rows[] = {item1, item2, item3};
  for (size_t i = 0; i < curMissionIds.size() && i < 3; ++i) {
    if (DailyMissionItem* row = rows[i].Get()) row->SetData(curMissionIds[i]);
  }
  SetTipsCount();
}

void DailyMissionControllor::SetTipsCount() {
  if (MainInterfaceControllor* menu = MainInterfaceControllor::Instance) {
    menu->SetTaskCount(DailyMissionCheckManager::Instance()->CanGetCount());
  }
}

// Progress may have changed since the screen was created, so the rows are redrawn on each opening.
void DailyMissionControllor::Show() {
  UIBoxBase::Show();
  SetData();
  CollectInfoEvent::SendEvent(CollectInfoEvent::EventType::DailyMission,
                              {"Level", std::to_string(PlayerData::Instance().GetSelectedLevel())});
}

void DailyMissionControllor::Hide() {
  UIBoxBase::Hide();
  HideModuleInScene(UISceneModuleType::DailyMission);
}

// Does not go through CloseBtnOnClick because the two play different sounds.
void DailyMissionControllor::Back() {
  AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
  Hide();
}

void DailyMissionControllor::CloseBtnOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::CloseBtClick);
  Hide();
}

void DailyMissionRewardControllor::Awake() {
  Instance = this;
}

void DailyMissionRewardControllor::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void DailyMissionRewardControllor::Init() {
  if (engine::UIButton* button = goGetButton.Get()) button->onClick.push_back([this] { GetButtonOnClick(); });
  UIBoxBase::Init();
}

// Only fills the widgets: nothing is paid here or when the button is pressed.
void DailyMissionRewardControllor::InitData(const std::string& iconName, int rewardCount) {
  if (engine::UISprite* icon = imageIcon.Get()) icon->SetSpriteName(iconName);
  if (engine::UILabel* count = textCount.Get()) count->SetText(fmt::format("x{}", rewardCount));
}

void DailyMissionRewardControllor::Hide() {
  UIBoxBase::Hide();
  HideModuleInScene(UISceneModuleType::DailyMissionReward);
}

void DailyMissionRewardControllor::GetButtonOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::CashMachine);
  Hide();
}

}  // namespace game
