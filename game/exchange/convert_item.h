// One row of the convert center: the target item with the count owned, the
// material with owned / needed and a progress bar, and the convert button
// once the material suffices (a tip text otherwise).
#pragma once

#include <string>

#include "engine/core/ref.h"
#include "game/data/item_type.h"
#include "game/frontend/ui_box_base.h"

namespace engine {
class GameObject;
class ParticleSystem;
class UIButton;
class UILabel;
class UIProgressBar;
class UISprite;
}  // namespace engine

namespace game {

class ConvertItem : public UIBase {
 public:
  engine::Ref<engine::ParticleSystem> particle;
  engine::Ref<engine::ParticleSystem> OnClickParticle;
  engine::Ref<engine::UIButton> goConvertButton;
  engine::Ref<engine::UISprite> IconImage;
  engine::Ref<engine::GameObject> TipText;
  engine::Ref<engine::UILabel> CountText;
  engine::Ref<engine::UISprite> FruitImage;
  engine::Ref<engine::UILabel> TitleText;
  engine::Ref<engine::UILabel> FruitCountText;
  engine::Ref<engine::UIProgressBar> progress;

  int index = 0;
  int fruitCount = 0;
  int totalCount = 0;
  ItemType itemType = ItemType::Coin;
  ItemType fruitItemType = ItemType::Apple;
  bool convertFlag = false;

  void Init(int index);
  void InitData();
  void SetIconImage(std::string iconName);
  void SetFruitImage(std::string fruitName);
  void SetTitleText(std::string title);
  void SetCountText(int count);
  void SetFruitCountText(int fruitCount, int totalCount);
  // 1 or more: convertible (the button shows, the tip hides); below: the reverse.
  void SetProgress(float percent);
  // Takes the material and gives one target, when the material suffices.
  void ConvertOnClick();
};

}  // namespace game
