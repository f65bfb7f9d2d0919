// PropTips: the short pop-up tips of the race screen that tell the player
// that their prop struck another car (ShowHit) or that a prop struck them
// (ShowBeHit). One tip shows at a time; a tip asked for while one shows is
// dropped.
#pragma once

#include <optional>
#include <string>

#include "engine/core/component.h"
#include "game/data/prop_type.h"

namespace game {

class PropTips : public engine::Component {
 public:
  // How long a tip stays: popping up, resting and shrinking away.
  static constexpr float kShowTime = 0.1f + 0.2f + 1.0f + 0.2f;

  enum class TipKind { Hit, BeHit };

  // The race screen's tips while they exist.
  static PropTips* Instance;

  void Awake() override;
  void OnDestroy() override;

  void ShowHit(PropType propType);
  void ShowBeHit(PropType propType);

  // The icons of the two tips.
  std::string hitSprite;
  std::string beHitSprite;
  // A tip is on screen, and which.
  bool isShowing = false;
  std::optional<TipKind> curTip;

 private:
  void Show(TipKind kind, PropType propType);
  engine::Sequence IEShow();
};

}  // namespace game
