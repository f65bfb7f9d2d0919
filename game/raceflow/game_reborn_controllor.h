// The revive offer (module GameReborn) that opens 0.7 s after the player is
// out of time: continue with 20 more seconds and a speed-up, go and upgrade
// the hero, or give up and see the result screen. A revive is free while the
// player has free revives left, on the first two campaign levels and in the
// tutorial; otherwise it costs the offer's price in game currency.
#pragma once

#include <string>
#include <string_view>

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

// The texts of one kind of offer.
struct OfferTexts {
  std::string hint1, hint2, desc1, desc2, payButton;
};
// What a revive costs and what the offer says.
struct RebornOffer {
  // Free revives a player has, over all races.
  int freeRebornTimes = 1;
  // A revive that is not free costs `price` of `currency`.
  bool payInGameCurrency = true;
  ItemType currency = ItemType::Jewel;
  int price = 10;
  OfferTexts freeTexts{"Out of time!", "Keep on racing?", "+20 seconds", "and a speed-up", "Free"};
  // The pay button reads the price.
  OfferTexts paidTexts{"Out of time!", "Keep on racing?", "+20 seconds", "and a speed-up", ""};
};

class GameRebornControllor : public UIBoxBase {
 public:
  // The campaign levels below this one revive for free without using up a free revive.
  static constexpr int kFreeLevelLimit = 3;
  // The pay button's text moves right to make room for the currency icon.
  static constexpr float kPayTextShift = 9.0f;

  // The offer of every race.
  static inline RebornOffer Offer{};

  // The revive offer while it exists.
  static GameRebornControllor* Instance;

  engine::Ref<engine::UIButton> goCloseBtn;
  engine::Ref<engine::UIButton> goUpgradeBtn;
  engine::Ref<engine::UIButton> goRebornBtn;
  engine::Ref<engine::UIButton> goCancelBtn;
  // The invitation to upgrade, the full-level text and the badge over the
  // upgrade button.
  engine::Ref<engine::GameObject> goUpgradeDesc;
  engine::Ref<engine::GameObject> goManjiDesc;
  engine::Ref<engine::GameObject> goTips;
  engine::Ref<engine::UILabel> textHint1;
  engine::Ref<engine::UILabel> textHint2;
  engine::Ref<engine::UILabel> textDesc1;
  engine::Ref<engine::UILabel> textDesc2;
  engine::Ref<engine::UILabel> textPayBt;
  // How many upgrades the player can pay for in a row now.
  engine::Ref<engine::UILabel> textTipsNum;
  engine::Ref<engine::UISprite> imageCloseBt;
  // The icon of the currency a revive costs.
  engine::Ref<engine::UISprite> imageCostType;
  bool bIsFreeReborn = false;
  // This revive is the tutorial's.
  bool isGuideReborn = false;

  void OnDestroy() override;

  // Wires the buttons.
  void Init() override;
  void Show() override;
  void Hide() override;
  // The back key gives up, as the close button does.
  void Back() override { CloseBtnOnClick(); }

  // The upgrade button and its badge for the selected hero and the coins held.
  void RefreshTipsNum();
  void RebornBtnOnClick();
  void UpgradeBtnOnClick();
  void CloseBtnOnClick();
  // The revive attempt; also the action to retry after a currency purchase.
  void Reborn();
  // The end of a revive attempt; "Success" means granted.
  void RebornCall(std::string_view result);

  // The sprite of a currency's icon.
  static std::string CostIconName(ItemType currency);

 private:
  // A campaign race on one of the first levels.
  static bool IsLowCampaignLevel();
};

}  // namespace game
