#include "game/rewardscreens/daily_mission_controllor.h"

#include <fmt/format.h>

#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_progress_bar.h"
#include "engine/ui/ui_sprite.h"
#include "game/audio/audio_manger.h"
#include "game/menu/main_interface_controllor.h"
#include "game/menu/scene_modules.h"
#include "game/platform/collect_info_event.h"
#include "game/profile/player_data.h"

namespace game {

DailyMissionControllor* DailyMissionControllor::Instance = nullptr;

void DailyMissionItem::Bind() {
  if (engine::UIButton* get = getBtnGo.Get()) get->onClick.push_back([this] { GetOnClick(); });
  if (engine::UIButton* grey = beforeGetBtnGo.Get()) grey->onClick.push_back([this] { GreyGetOnClick(); });
}

void DailyMissionItem::SetData(int id) {
  missionId = id;
  const DailyMissionDataStruct* mission = DailyMissionCheckManager::Instance()->FindMission(id);
  if (!mission) {
    engine::Log("Daily missions: no mission {} to show", id);
    return;
  }
  if (engine::UILabel* desc = descText.Get()) desc->SetText(mission->missionDes);
  if (engine::UILabel* reward = rewardCount.Get())
    reward->SetText(fmt::format("+{}", mission->missionRewardCount));
  const bool coins = mission->missionRewardType == 1;
  if (engine::UISprite* image = rewardTypeImage.Get()) image->SetSpriteName(coins ? "coin_1" : "jewel_1");
  if (engine::UISprite* image = countTypeImage.Get())
    image->SetSpriteName(coins ? "coin_icon" : "jewel_icon");
  if (engine::UIProgressBar* bar = progressBar.Get()) {
    bar->SetValue(static_cast<float>(mission->missionCurCount) / static_cast<float>(mission->missionTarget));
  }
  const bool reached = mission->missionCurCount >= mission->missionTarget;
  getState = !reached ? State::Unfinished : (mission->isGetReward ? State::HasGot : State::CanGet);
  if (engine::UIButton* get = getBtnGo.Get()) get->GetGameObject()->SetActive(getState == State::CanGet);
  if (engine::UIButton* grey = beforeGetBtnGo.Get())
    grey->GetGameObject()->SetActive(getState == State::Unfinished);
  if (engine::GameObject* got = afterGetBtnGo.Get()) got->SetActive(getState == State::HasGot);
  if (engine::UILabel* count = countText.Get()) {
    const int shown = reached ? mission->missionTarget : mission->missionCurCount;
    count->SetText(fmt::format("{}/{}", shown, mission->missionTarget));
  }
}

void DailyMissionItem::GetOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
  if (getState != State::CanGet) return;
  AudioManger::Instance()->PlaySound(SoundName::CashMachine);
  DailyMissionCheckManager::Instance()->Claim(missionId);
  if (DailyMissionControllor* screen = DailyMissionControllor::Instance) screen->SetData();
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

void DailyMissionControllor::InitData() {
  curMissionIds = DailyMissionCheckManager::Instance()->DayCheck(engine::Clock::Now());
}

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

void DailyMissionControllor::Back() {
  AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
  Hide();
}

void DailyMissionControllor::CloseBtnOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::CloseBtClick);
  Hide();
}

}  // namespace game
