/*
 * Shows the egg exchange and counts the affordable offers for the main menu's badge. Show draws
 * the offers currently held, updates the badge and then calls InitFromServer. While the screen is
 * enabled, a listener on the profile's egg count updates the number and the badge; InitData is
 * what redraws the slots.
 */
#include "game/exchange/exchange_activity_controllor.h"

#include <fmt/format.h>

#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "game/audio/audio_manger.h"
#include "game/exchange/box_parts.h"
#include "game/exchange/exchange_activity_item.h"
#include "game/menu/main_interface_controllor.h"
#include "game/menu/scene_modules.h"
#include "game/platform/exchange_activity_data.h"
#include "game/profile/player_data.h"

namespace game {

void ExchangeActivityControllor::Init() {
  Instance = this;
  if (engine::UIButton* close = goCloseButton.Get()) close->onClick.push_back([this] { CloseOnClick(); });
  // The badge is set at creation, so the menu can show it before the screen is first opened.
  SetTipsCount();
  UIBoxBase::Init();
}

void ExchangeActivityControllor::OnEnable() {
  // A negative id means not registered; the test keeps a repeated enable from adding a second
  // listener.
  if (eggListener_ < 0) {
    eggListener_ = PlayerData::Instance().EggChangeEvent.Add([this](int count) { UpdateEggCount(count); });
  }
}

void ExchangeActivityControllor::OnDisable() {
  // HasInstance is asked first so that Instance() is not called when the profile no longer exists.
  if (eggListener_ >= 0 && PlayerData::HasInstance())
    PlayerData::Instance().EggChangeEvent.Remove(eggListener_);
  // Resetting the id lets the next OnEnable register again.
  eggListener_ = -1;
}

void ExchangeActivityControllor::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void ExchangeActivityControllor::Show() {
  UIBoxBase::Show();
  InitData();
  SetTipsCount();
  ExchangeActivityData::Instance()->InitFromServer();
}

void ExchangeActivityControllor::InitData() {
  ExchangeActivityData& activity = *ExchangeActivityData::Instance();
  box_parts::SetText(datatimeText.Get(), activity.GetTimeString());
  box_parts::SetText(eggCountText.Get(),
                     fmt::format("{}", PlayerData::Instance().GetItemNum(ItemType::ColorEgg)));
  const auto offers = activity.GetItemList();
  // Stops at the shorter of the two lists: with four slots and three offers, the fourth slot is
  // left as it was.
  for (size_t i = 0; i < itemArray.size() && i < offers.size(); ++i) {
    if (ExchangeActivityItem* slot = itemArray[i].Get()) slot->SetData(offers[i]);
  }
}

// The label takes the count from the event, while SetTipsCount reads the profile itself.
void ExchangeActivityControllor::UpdateEggCount(int count) {
  box_parts::SetText(eggCountText.Get(), fmt::format("{}", count));
  SetTipsCount();
}

void ExchangeActivityControllor::SetTipsCount() {
  const int eggs = PlayerData::Instance().GetItemNum(ItemType::ColorEgg);
  int count = 0;
  for (const auto& offer : ExchangeActivityData::Instance()->GetItemList()) {
    // A real gift the server has not opened shows greyed with none left: the
    // badge does not promise it.
    if (offer.isTrueGift && !ExchangeActivityItem::ServerOffers(offer)) continue;
    // With 10 eggs, an untaken offer at 9 with stock left counts, while one at 10 does not.
    if (eggs > offer.price && !offer.isGet && offer.rest > 0) ++count;
  }
  tipsCount = count;
  if (MainInterfaceControllor* menu = MainInterfaceControllor::Instance)
    menu->SetExchangeActivityCount(count);
}

void ExchangeActivityControllor::Back() {
  CloseOnClick();
}

void ExchangeActivityControllor::CloseOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::CloseBtClick);
  Hide();
}

void ExchangeActivityControllor::Hide() {
  UIBoxBase::Hide();
  HideModuleInScene(UISceneModuleType::ExchangeActivity);
}

}  // namespace game
