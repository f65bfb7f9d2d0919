// The exchange activity screen (module ExchangeActivity): the activity's
// period, the colour eggs owned and the four offer slots. The main menu's
// badge counts the offers the eggs more than pay for.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "game/frontend/ui_box_base.h"

namespace engine {
class UIButton;
class UILabel;
}  // namespace engine

namespace game {

class ExchangeActivityItem;

class ExchangeActivityControllor : public UIBoxBase {
 public:
  static inline ExchangeActivityControllor* Instance = nullptr;

  engine::Ref<engine::UILabel> datatimeText;
  engine::Ref<engine::UILabel> eggCountText;
  engine::Ref<engine::UIButton> goCloseButton;
  std::vector<engine::Ref<ExchangeActivityItem>> itemArray;
  // The count last handed to the main menu's badge.
  int tipsCount = 0;

  void Init() override;
  // While enabled the screen follows the profile's colour-egg count.
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Show() override;
  void InitData();
  void UpdateEggCount(int count);
  // Offers with more eggs than their price, not received and with some left.
  // An offer priced exactly the egg count can be taken but is not counted.
  void SetTipsCount();
  void Back() override;
  void CloseOnClick();
  void Hide() override;

 private:
  int eggListener_ = -1;
};

}  // namespace game
