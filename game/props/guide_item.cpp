/*
 * Turns a road item's parameter into a tutorial step and plays that step when the player's car
 * touches the trigger. StepOfGuide supplies the value for curStep; on touch, GetItem asks DueStep
 * whether the level and the item stock call for it, and pauses the race before opening the guide.
 */
#include "game/props/guide_item.h"

#include <string>

#include "engine/core/game_object.h"
#include "game/platform/collect_info_event.h"
#include "game/profile/player_data.h"
#include "game/props/prop_control.h"
#include "game/raceflow/game_controller.h"

namespace game {

namespace {

// Indexed by the value of GameGuideStep, so the order must follow that enum.
constexpr std::string_view kStepNames[] = {"Left", "Right", "UseCurProp", "UseFlyBmob", "UseSpeedup"};

}  // namespace

// Subtracting the left guide's number works only while both enums run in the same order: 8 gives
// step 0, 12 gives step 4, and 7 or 13 gives nullopt.
std::optional<GameGuideStep> GuideItem::StepOfGuide(int uiGuideStep) {
  const int step = uiGuideStep - static_cast<int>(UIGuideType::GamePlayerUILeftGuide);
  if (step < 0 || step > static_cast<int>(GameGuideStep::UseSpeedup)) return std::nullopt;
  return static_cast<GameGuideStep>(step);
}

std::optional<UIGuideType> GuideItem::DueStep(GameGuideStep step) {
  PlayerData& profile = PlayerData::Instance();
  const int level = profile.GetCurrentChallengeLevel();
  switch (step) {
    case GameGuideStep::Left:
      if (level == 1) return UIGuideType::GamePlayerUILeftGuide;
      break;
    case GameGuideStep::Right:
      if (level == 1) return UIGuideType::GamePlayerUIRightGuide;
      break;
    case GameGuideStep::UseCurProp:
      if (level == 1) return UIGuideType::GamePlayerUIUseCurPropGuide;
      break;
    case GameGuideStep::UseFlyBmob:
      // This step has the player use an item, so at least one must be in stock.
      if (level == 2 && profile.GetItemNum(ItemType::FlyBomb) >= 1)
        return UIGuideType::GamePlayerUIUseFlyBmobGuide;
      break;
    case GameGuideStep::UseSpeedup:
      if (level == 2 && profile.GetItemNum(ItemType::SpeedUp) >= 1)
        return UIGuideType::GamePlayerUIUseSpeedupGuide;
      break;
  }
  return std::nullopt;
}

void GuideItem::GetItem(PropControl& propCon) {
  // Returning here leaves the trigger active, so a rival that passes first does not use it up.
  if (!propCon.isPlayer || PlayerData::Instance().IsWuJinGameMode()) return;
  const std::optional<UIGuideType> step = DueStep(curStep);
  UIGuideControllor* guide = UIGuideControllor::Instance;
  // The race is paused only when there is a guide to show.
  if (step && guide) {
    if (GameController* controller = GameController::Instance) controller->PauseGame();
    guide->Show(*step);
    guide->ShowBubbleTipByID(static_cast<int>(*step));
  }
  GetGameObject()->SetActive(false);
  CollectInfoEvent::SendEvent(CollectInfoEvent::EventType::Guide,
                              {"Step", std::string(kStepNames[static_cast<int>(curStep)])});
}

}  // namespace game
