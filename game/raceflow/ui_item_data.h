// One stock-item button of the in-race display (speed-up, fly bomb, shield):
// the stock count, or the price when out of stock, and the dark sweep drawn
// over the button while the item's effect runs. The button ignores clicks
// during the sweep; the sweep stands still while the race is paused.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/data/item_type.h"

namespace engine {
class GameObject;
class ParticleSystem;
class UILabel;
class UISprite;
}  // namespace engine

namespace game {

class UIItemData : public engine::Component {
 public:
  engine::Ref<engine::UISprite> ClippedSprite;
  // "X" + the stock count.
  engine::Ref<engine::UILabel> UINumberText;
  engine::Ref<engine::UILabel> UIJewelCostText;
  engine::Ref<engine::UILabel> UICoinCostText;
  engine::Ref<engine::GameObject> UIJewelCostObj;
  engine::Ref<engine::GameObject> UICoinCostObj;
  // The shield button's attention effect while it is out of stock.
  engine::Ref<engine::ParticleSystem> ProtectShieldParticle;
  ItemType SkillType = ItemType::SpeedUp;
  // The length of the sweep: the item's effect time, in seconds.
  float skillTime = 0.0f;
  // Sweep time left.
  float coolTime = 0.0f;
  // The sweep is running.
  bool coolFlag = false;

  // The item this button sells: its stock shown and its effect time read.
  void Init(ItemType type);
  // The stock count, or the price and (for the shield) the attention effect at 0.
  void SetNumberText(int number);
  // Starts the sweep; a button not active in the scene has none.
  void ShowClippedEffect();
  // Ends the sweep at once.
  void HideClippedEffect();

 private:
  engine::Sequence HideClippedSprite();
  void EndSweep();
};

}  // namespace game
