/*
 * Runs the activity box: Init binds the close button and the numbered rows before the base class
 * is initialised, and Show reports the selected level as an event. The close button and Back share
 * CloseOnClick, which plays the sound and then calls Hide.
 */
#include "game/exchange/activity_controllor.h"

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_button.h"
#include "game/audio/audio_manger.h"
#include "game/exchange/activity_data.h"
#include "game/exchange/activity_item.h"
#include "game/exchange/box_parts.h"
#include "game/menu/main_interface_controllor.h"
#include "game/menu/scene_modules.h"
#include "game/platform/collect_info_event.h"
#include "game/profile/player_data.h"

namespace game {

void ActivityControllor::SetTipCount(int value) {
  // The count is kept even when there is no menu to show the tip mark on.
  _tipCount = value;
  if (MainInterfaceControllor* menu = MainInterfaceControllor::Instance) {
    box_parts::SetActive(menu->ActivityTips.Get(), value > 0);
  }
}

void ActivityControllor::Init() {
  Instance = this;
  SetTipCount(0);
  if (engine::UIButton* close = goCloseButton.Get()) close->onClick.push_back([this] { CloseOnClick(); });
  InitData();
  UIBoxBase::Init();
}

void ActivityControllor::OnDestroy() {
  // Clears the pointer only if it is still this box, so a newer one stays registered.
  if (Instance == this) Instance = nullptr;
}

void ActivityControllor::InitData() {
  // Emptied first so that a second call does not list the rows twice. A missing container ends in
  // the same error as a missing row, naming "ActivityItem1".
  ActivityItemList.clear();
  engine::GameObject* container = ItemContainer.Get();
  for (int i = 1; i <= ActivityData::kRowCount; ++i) {
    const std::string name = fmt::format("ActivityItem{}", i);
    engine::GameObject* node = container ? container->FindChild(name) : nullptr;
    ActivityItem* item = node ? node->GetComponent<ActivityItem>() : nullptr;
    if (!item)
      throw engine::EngineError(fmt::format("ActivityControllor: the activity list has no row \"{}\"", name));
    item->Init(i);
    ActivityItemList.emplace_back(item);
  }
}

void ActivityControllor::Show() {
  UIBoxBase::Show();
  CollectInfoEvent::SendEvent(CollectInfoEvent::EventType::Activity,
                              {"Level", fmt::format("{}", PlayerData::Instance().GetSelectedLevel())});
}

void ActivityControllor::Back() {
  CloseOnClick();
}

void ActivityControllor::CloseOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::CloseBtClick);
  Hide();
}

void ActivityControllor::Hide() {
  UIBoxBase::Hide();
  HideModuleInScene(UISceneModuleType::Activity);
}

}  // namespace game
