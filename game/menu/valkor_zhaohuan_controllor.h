// The summon dialog: buys a hero that the player tried to use without owning
// it, at its level-1 price.
#pragma once

#include <string>

#include "engine/core/ref.h"
#include "game/frontend/ui_box_base.h"

namespace engine {
class UIButton;
class UILabel;
class UISprite;
}  // namespace engine

namespace game {

class ValkorZhaohuanControllor : public UIBoxBase {
 public:
  static ValkorZhaohuanControllor* Instance;

  engine::Ref<engine::UIButton> goCloseButton;
  engine::Ref<engine::UIButton> goZhaohuanButton;
  engine::Ref<engine::UISprite> imageValkIcon;
  engine::Ref<engine::UISprite> imageCostType;
  engine::Ref<engine::UISprite> roleSprite;
  engine::Ref<engine::UILabel> textInfo;
  engine::Ref<engine::UILabel> textCostPrice;
  std::string sCostType;
  std::string sValkorName;
  std::string sValkorIconName;
  int iCostPrice = 0;
  int modelId = 0;
  int modelType = 0;

  void OnDestroy() override;
  void Init() override;
  void InitData(int id);
  void Hide() override;
  void Back() override;
  void ZhaohuanValkor();
  void ZhaohuanButtonOnClick();
  void CloseButtonOnClick();
};

}  // namespace game
