/*
 * Draws one exchange offer and carries out the trade when its button is pressed. SetData copies
 * the offer into the slot, and later presses work from that copy. A game item is paid and charged
 * within OnClick; a real gift only opens the phone number dialog there, and InPutCallBack charges
 * the eggs and reports the award after the number is committed. Both ways redraw the screen
 * through the dialog's InitData.
 */
#include "game/exchange/exchange_activity_item.h"

#include <fmt/format.h>

#include "engine/ui/ui_button.h"
#include "game/data/reward_data.h"
#include "game/exchange/award_item_box_controllor.h"
#include "game/exchange/box_parts.h"
#include "game/exchange/exchange_activity_controllor.h"
#include "game/exchange/phone_number_input_controllor.h"
#include "game/menu/scene_modules.h"
#include "game/profile/player_data.h"

namespace game {

namespace {

int EggCount() {
  return PlayerData::Instance().GetItemNum(ItemType::ColorEgg);
}

void ShowButtons(engine::UIButton* get, engine::UIButton* gray, bool available) {
  if (get) get->GetGameObject()->SetActive(available);
  if (gray) gray->GetGameObject()->SetActive(!available);
}

void RefreshScreen() {
  if (ExchangeActivityControllor* screen = ExchangeActivityControllor::Instance) screen->InitData();
}

}  // namespace

bool ExchangeActivityItem::ServerOffers(const ExchangeActivityData::DataStruct& offer) {
  const ExchangeActivityData& activity = *ExchangeActivityData::Instance();
  // Award ids count from 1 and the server's list from 0, so award 3 reads entry 2.
  return activity.GetServerProbability(offer.awardId - 1) >= 1 && activity.GetActivityEnable();
}

void ExchangeActivityItem::SetData(ExchangeActivityData::DataStruct offer) {
  data = std::move(offer);
  const int eggs = EggCount();
  if (!data.isTrueGift) {
    // The exact price is enough: 10 eggs open an offer at 10. Neither rest nor isGet is looked at
    // for a game item.
    ShowButtons(GetBtn.Get(), GrayBtn.Get(), eggs >= data.price);
  } else {
    // Clears only this slot's copy, so the label shows 0 and the button turns grey while the
    // stored offer keeps its count.
    if (!ServerOffers(data)) data.rest = 0;
    const bool available = eggs >= data.price && data.rest >= 1 &&
                           ExchangeActivityData::Instance()->GetServerProbability(data.awardId - 1) > 0 &&
                           !data.isGet;
    ShowButtons(GetBtn.Get(), GrayBtn.Get(), available);
    box_parts::SetText(grayBtnText.Get(), data.isGet ? "已领取" : "未能领取");
  }
  box_parts::SetText(titleText.Get(), data.name);
  box_parts::SetText(priceText.Get(), fmt::format("{}", data.price));
  box_parts::SetText(restText.Get(), fmt::format("{}", data.rest));
  award = data.award;
}

void ExchangeActivityItem::OnClick() {
  // Reads the current egg count again, since it may have fallen since the button was drawn.
  if (EggCount() < data.price) return;
  if (!data.isTrueGift) {
    // Parsed before the profile is touched, so a malformed award throws with no item given and no
    // egg taken.
    const ExchangeActivityData::Award paid = ExchangeActivityData::ParseAward(award);
    const ItemType itemType = RewardData::Instance().GetItemType(paid.rewardId);
    PlayerData& profile = PlayerData::Instance();
    profile.AddItemNum(itemType, paid.count);
    profile.ReduceItemNum(ItemType::ColorEgg, data.price);
    if (AwardItemBoxControllor* box = AwardItemBoxControllor::Instance) {
      // The reward is already in the profile, so the dialog gets no handler; it is filled before
      // it is opened.
      box->InitData(paid.rewardId, paid.count, nullptr);
    }
    ShowModuleInScene(UISceneModuleType::AwardItemBox);
    RefreshScreen();
    return;
  }
  // The slot may be gone by the time a number is committed.
  engine::Ref<ExchangeActivityItem> slot = this;
  // No eggs are taken here; the charge waits for the callback.
  PhoneNumberInputControllor::CommitPhoneNumCallBack.push_back([slot] {
    if (ExchangeActivityItem* live = slot.Get()) live->InPutCallBack();
  });
  ShowModuleInScene(UISceneModuleType::PhoneNumberInput);
  RefreshScreen();
}

void ExchangeActivityItem::InPutCallBack() {
  // Lowers the count by one but never below 0.
  data.rest = data.rest > 0 ? data.rest - 1 : 0;
  data.isGet = true;
  ExchangeActivityData& activity = *ExchangeActivityData::Instance();
  // The changed offer is stored and saved before the redraw, because RefreshScreen fills the slots
  // from the activity's list and would otherwise bring back the old state.
  activity.SetItemData(data);
  activity.TrySaveData();
  PlayerData::Instance().ReduceItemNum(ItemType::ColorEgg, data.price);
  activity.SendAwardInfo(data.awardId);
  RefreshScreen();
  activity.InitFromServer();
}

}  // namespace game
