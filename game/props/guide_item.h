// An invisible tutorial trigger across the road: the player's car touching it
// on the first campaign levels pauses the race and shows one tutorial step.
// Touched by the player it always goes away, shown or not; other cars pass
// through it.
#pragma once

#include "game/guide/ui_guide_controllor.h"
#include "game/props/item_base.h"

namespace game {

class GuideItem : public ItemBase {
 public:
  GameGuideStep curStep = GameGuideStep::Left;

  void GetItem(PropControl& propCon) override;

  // The step of the road item's parameter: the tutorial step it shows (8 to 12).
  static std::optional<GameGuideStep> StepOfGuide(int uiGuideStep);
  // The tutorial step a trigger shows when its condition holds now.
  static std::optional<UIGuideType> DueStep(GameGuideStep step);
};

}  // namespace game
