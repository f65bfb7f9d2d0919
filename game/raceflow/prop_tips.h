// PropTips: the short pop-up tips of the race screen that tell the player
// that their prop struck another car (ShowHit) or that they were struck by a
// prop (ShowBeHit). One tip is on screen at a time, for 1.5 s; a tip asked
// for while another is showing is dropped, not queued.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "game/data/prop_type.h"

namespace game {

class PropTips : public engine::Component {
 public:
  // Seconds a tip stays: grow, shrink to size, stay, shrink away.
  static constexpr float kShowTime = 0.1f + 0.2f + 1.0f + 0.2f;

  struct Tip {
    PropType propType = PropType::SpeedUp;
    // True for a hit-by tip (ShowBeHit).
    bool beHit = false;
  };

  // The race screen's tips while they exist.
  static PropTips* Instance;

  // A tip is on screen.
  bool isShowing = false;
  // Every tip shown, oldest first; the last one is the one on screen while
  // isShowing.
  std::vector<Tip> shownTips;

  void Awake() override;
  void OnDestroy() override;

  // Both do nothing without the race screen's tips.
  static void ShowHit(PropType propType);
  static void ShowBeHit(PropType propType);

 private:
  void Show(Tip tip);
};

}  // namespace game
