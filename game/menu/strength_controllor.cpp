/*
 * Fills the strength shop with three pooled pack rows and carries out their purchases.
 * StrengthControllor::InitData copies price, amount, currency and icon from StrengthData into each
 * StrengthItem, and from then on the row works from its own copies. A press on a row's buy button
 * either opens the gift offer or changes the profile and starts the icon's flight. Closing goes
 * through Hide, which also tells the current scene's module manager.
 */
#include "game/menu/strength_controllor.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/pool.h"
#include "engine/core/tween.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "game/audio/audio_manger.h"
#include "game/data/strength_data.h"
#include "game/menu/scene_modules.h"
#include "game/profile/player_data.h"

namespace game {

void StrengthItem::SetCountText(int n) {
  // The stored number is what SetPlayerData later grants, so the labels and the granted amount
  // come from one value: 5 is shown as "x5" and as "5".
  count = n;
  if (engine::UILabel* text = CountText.Get()) text->SetText(fmt::format("x{}", n));
  if (engine::UILabel* tip = CountTipsText.Get()) tip->SetText(std::to_string(n));
}

void StrengthItem::SetCostCountText(int n) {
  costCount = n;
  if (engine::UILabel* text = CostCountText.Get()) text->SetText(std::to_string(n));
}

void StrengthItem::SetCostTypeImage(const std::string& sprite) {
  if (engine::UISprite* image = CostTypeImage.Get()) image->SetSpriteName(sprite);
}

void StrengthItem::BuyButtonOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
  // A balance equal to the price is enough: with a price of 100, 100 buys and 99 opens the offer.
  if (PlayerData::Instance().GetItemNum(itemType) < costCount) {
    // Short of the currency: its gift offer opens and nothing is spent.
    ShowModuleInScene(UISceneModuleType::GiftPackage);
    return;
  }
  SetPlayerData();
}

// Takes the price and adds the strength without comparing the balance; BuyButtonOnClick does that
// before calling.
void StrengthItem::SetPlayerData() {
  ShowIconAnimation();
  PlayerData& profile = PlayerData::Instance();
  profile.ReduceItemNum(itemType, costCount);
  profile.AddItemNum(ItemType::Strength, count);
}

void StrengthItem::GiftBoxCallBack() {
  SetPlayerData();
}

void StrengthItem::ShowIconAnimation() {
  engine::GameObject* icon = tranIconForAnimation.Get();
  if (!icon) return;
  icon->SetActive(true);
  icon->GetTransform().SetLocalPosition({-130.4f, 1.0f, 0.0f});
  icon->GetTransform().SetLocalScale({0.8f, 0.8f, 0.8f});
  engine::Tween::StopByName("IconAnimation");
  // The callback holds a Ref instead of a bare this, because the row may be destroyed during the
  // 0.6 flight; Get() then yields null and nothing is called.
  engine::Ref<StrengthItem> self(this);
  // The end height depends on the pack: 181 for pack 1, 266 for pack 2 and 351 for pack 3.
  engine::Tween::MoveLocal(*icon, {-367.0f, 96.0f + 85.0f * static_cast<float>(iItemID), 0.0f}, 0.6f)
      .SetName("IconAnimation")
      .OnComplete([self] {
        if (StrengthItem* item = self.Get()) item->IconAnimationCall();
      });
}

// Hides the icon once the flight ends and puts it at a resting place and scale. ShowIconAnimation
// sets its own starting values, so the next flight does not depend on these.
void StrengthItem::IconAnimationCall() {
  engine::GameObject* icon = tranIconForAnimation.Get();
  if (!icon) return;
  icon->SetActive(false);
  icon->GetTransform().SetLocalPosition({-100.0f, 1.0f, 0.0f});
  icon->GetTransform().SetLocalScale({0.7f, 0.7f, 0.7f});
}

StrengthControllor* StrengthControllor::Instance = nullptr;

void StrengthControllor::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// Meant to run once per dialog: another run would add a second close handler and spawn three more
// rows.
void StrengthControllor::Init() {
  Instance = this;
  if (engine::UIButton* close = goCloseButton.Get())
    close->onClick.push_back([this] { CloseButtonOnClick(); });
  InitData();
  UIBoxBase::Init();
}

void StrengthControllor::InitData() {
  engine::GameObject* container = ItemContainer.Get();
  if (!container) return;
  engine::SpawnPool& pool = engine::PoolManager::Pools("UIItemsPool");
  const StrengthData& packs = StrengthData::Instance();
  // Pack numbers start at 1 because k is also the key for the StrengthData lookups.
  for (int k = 1; k <= 3; ++k) {
    engine::GameObject* node = pool.Spawn("StrengthItem", container);
    node->SetName(fmt::format("StrengthItem{}", k));
    // The packs take presses on the dialog's own input layer.
    node->SetLayerRecursively(GetGameObject()->Layer());
    node->SetActive(true);
    // Rows are stacked downwards 102 units apart: y is 60, -42 and -144.
    node->GetTransform().SetLocalPosition({0.0f, 60.0f - 102.0f * static_cast<float>(k - 1), 0.0f});
    node->GetTransform().SetLocalScale(engine::Vector3::One());
    auto* item = node->GetComponent<StrengthItem>();
    if (!item) continue;
    item->iItemID = k;
    item->SetCostCountText(packs.GetCostCount(k));
    item->SetCountText(packs.GetCount(k));
    item->SetCostTypeImage(packs.GetTypeName(k));
    item->SetItemType(packs.GetItemType(k));
    if (engine::UIButton* buy = item->goBuyButton.Get())
      buy->onClick.push_back([item] { item->BuyButtonOnClick(); });
  }
}

// Both the close button and the back key end here. The base class hides the box first, then the
// scene's manager is told so it can update its current module.
void StrengthControllor::Hide() {
  UIBoxBase::Hide();
  HideModuleInScene(UISceneModuleType::Strength);
}

void StrengthControllor::Back() {
  CloseButtonOnClick();
}

void StrengthControllor::CloseButtonOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::CloseBtClick);
  Hide();
}

}  // namespace game
