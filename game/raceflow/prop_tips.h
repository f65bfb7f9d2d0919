// PropTips: the short pop-up tips of the race screen that tell the player
// that their prop struck another car (ShowHit) or that a prop struck them
// (ShowBeHit). One tip shows at a time; a tip asked for while one shows is
// dropped, not queued.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/data/prop_type.h"

namespace engine {
class GameObject;
class UILabel;
class UISprite;
}  // namespace engine

namespace game {

class PropTips : public engine::Component {
 public:
  // The pop-up: it grows past its size, settles, rests and shrinks away.
  static constexpr float kGrowTime = 0.1f;
  static constexpr float kSettleTime = 0.2f;
  static constexpr float kRestTime = 1.0f;
  static constexpr float kShrinkTime = 0.2f;
  static constexpr float kShowTime = kGrowTime + kSettleTime + kRestTime + kShrinkTime;

  // The race screen's tips while they exist.
  static PropTips* Instance;

  // The three tip panels, their icons and their texts.
  engine::Ref<engine::GameObject> typeUseGO;
  engine::Ref<engine::GameObject> typeBeHit;
  engine::Ref<engine::GameObject> typeHit;
  engine::Ref<engine::UISprite> useSprite;
  engine::Ref<engine::UISprite> beHitSprite;
  engine::Ref<engine::UISprite> hitSprite;
  engine::Ref<engine::UILabel> useText;
  engine::Ref<engine::UILabel> beText;
  engine::Ref<engine::UILabel> hitText;
  // A tip is on screen, and its panel.
  bool isShowing = false;
  engine::Ref<engine::GameObject> curTransform;

  void Awake() override;
  void OnDestroy() override;

  void ShowHit(PropType propType);
  void ShowBeHit(PropType propType);

 private:
  void Show(const engine::Ref<engine::GameObject>& panel, const engine::Ref<engine::UISprite>& icon,
            PropType propType);
};

}  // namespace game
