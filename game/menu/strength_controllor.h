// The strength shop: three packs of strength, each bought with coins or
// jewels. Bought strength is not capped.
#pragma once

#include "engine/core/ref.h"
#include "game/data/item_type.h"
#include "game/frontend/ui_box_base.h"

namespace engine {
class GameObject;
class UIButton;
class UILabel;
class UISprite;
}  // namespace engine

namespace game {

// One pack row of the shop. It holds its own price and amount, so a purchase does not read
// StrengthData again.
class StrengthItem : public engine::Component {
 public:
  engine::Ref<engine::UIButton> goBuyButton;
  engine::Ref<engine::GameObject> tranIconForAnimation;
  engine::Ref<engine::UILabel> CountText;
  engine::Ref<engine::UISprite> CostTypeImage;
  engine::Ref<engine::UILabel> CostCountText;
  engine::Ref<engine::UILabel> CountTipsText;
  // Pack number from 1 to 3, set by StrengthControllor::InitData; it also decides how high the
  // bought icon flies.
  int iItemID = 1;
  int count = 0;
  // Price in units of itemType; the two must be set together, since the balance check and the
  // payment use both.
  int costCount = 0;
  ItemType itemType = ItemType::Coin;

  void SetCountText(int n);
  void SetCostCountText(int n);
  void SetCostTypeImage(const std::string& sprite);
  void SetItemType(ItemType type) { itemType = type; }
  void BuyButtonOnClick();
  void SetPlayerData();
  void GiftBoxCallBack();
  void ShowIconAnimation();
  void IconAnimationCall();
};

class StrengthControllor : public UIBoxBase {
 public:
  // Set in Init, not at construction, so it stays null until the dialog has been initialised.
  static StrengthControllor* Instance;

  engine::Ref<engine::UIButton> goCloseButton;
  engine::Ref<engine::GameObject> ItemContainer;

  void OnDestroy() override;
  void Init() override;
  void InitData();
  void Hide() override;
  void Back() override;
  void CloseButtonOnClick();
};

}  // namespace game
