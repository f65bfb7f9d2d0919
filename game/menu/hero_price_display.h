// The price panels of a buy or upgrade button: the coin panel for "Coin", the
// jewel panel otherwise, each with its currency icon, amount and caption.
#pragma once

#include <string>

#include "engine/core/ref.h"
#include "game/menu/hero_carousel.h"

namespace engine {
class GameObject;
class UILabel;
class UISprite;
}  // namespace engine

namespace game {

struct HeroPriceDisplay {
  engine::Ref<engine::GameObject> CoinTypeGO;
  engine::Ref<engine::GameObject> JewelTypeGO;
  engine::Ref<engine::UISprite> CoinTypeCostTypeImage;
  engine::Ref<engine::UISprite> JewelTypeCostTypeImage;
  engine::Ref<engine::UILabel> CoinTypeCostCountText;
  engine::Ref<engine::UILabel> JewelTypeCostCountText;
  engine::Ref<engine::UILabel> CoinTypeBtnText;
  engine::Ref<engine::UILabel> JewelTypeBtnText;

  // Shows the price with the caption on the panel of its currency.
  void Show(const HeroPrice& price, const std::string& caption) const;
};

// Shows count on the badge text and its parent, hidden below 1.
void SetBadge(engine::UILabel* countText, int count, const std::string& shown);

}  // namespace game
