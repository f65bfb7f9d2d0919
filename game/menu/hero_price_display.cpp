/*
 * Switches a buy button between its coin and jewel panels, fills the one left visible and drives
 * count badges. Null references and a null badge label are skipped.
 */
#include "game/menu/hero_price_display.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"

namespace game {

void HeroPriceDisplay::Show(const HeroPrice& price, const std::string& caption) const {
  const bool coin = price.type == "Coin";
  if (engine::GameObject* coins = CoinTypeGO.Get()) coins->SetActive(coin);
  if (engine::GameObject* jewels = JewelTypeGO.Get()) jewels->SetActive(!coin);
  // Icon, amount and caption all follow the same choice as the panel, so the hidden panel keeps
  // its old texts.
  engine::UISprite* icon = coin ? CoinTypeCostTypeImage.Get() : JewelTypeCostTypeImage.Get();
  engine::UILabel* amount = coin ? CoinTypeCostCountText.Get() : JewelTypeCostCountText.Get();
  engine::UILabel* text = coin ? CoinTypeBtnText.Get() : JewelTypeBtnText.Get();
  if (icon) icon->SetSpriteName(CurrencyIcon(price.type));
  if (amount) amount->SetText(std::to_string(price.count));
  if (text) text->SetText(caption);
}

void SetBadge(engine::UILabel* countText, int count, const std::string& shown) {
  if (!countText) return;
  countText->SetText(shown);
  // The parent is what gets switched, so whatever else hangs under it goes with the number; a
  // label without a parent is switched itself.
  engine::Transform* parent = countText->GetTransform().Parent();
  engine::GameObject& badge = parent ? parent->GetGameObject() : *countText->GetGameObject();
  badge.SetActive(count >= 1);
}

}  // namespace game
