// The tutorial overlay (module UIGuide in both scenes): one step at a time, a
// copy of the button the step teaches under a pointing hand, with a text
// bubble when the caller asks for one. Its input layer blocks everything else;
// tapping the copy hides the overlay and performs the real button's action.
// In the race the steps are started by GuideItem triggers on the road, which
// pause the race until the step is tapped.
#pragma once

#include <array>
#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/data/ui_guide_type.h"
#include "game/frontend/ui_box_base.h"

namespace engine {
class GameObject;
class UIButton;
class UILabel;
class UISprite;
}  // namespace engine

namespace game {

enum class DirectionType : int { LeftUp = 0, RightUp = 1, LeftDown = 2, RightDown = 3 };

// The road trigger kinds.
enum class GameGuideStep : int { Left = 0, Right = 1, UseCurProp = 2, UseFlyBmob = 3, UseSpeedup = 4 };

class UIGuideControllor : public UIBoxBase {
 public:
  static UIGuideControllor* Instance;

  // One step's scene object and the copy of its button (both absent for step 13).
  struct StepParts {
    engine::Ref<engine::GameObject> group;
    engine::Ref<engine::UIButton> button;
  };
  // By step value (index 0 unused).
  std::array<StepParts, 15> steps;
  engine::Ref<engine::GameObject> HandGO;
  engine::Ref<engine::GameObject> BubbleTran;
  engine::Ref<engine::UILabel> TipText;
  // The prop icon on the use-prop step's button, the counts on the fly-bomb
  // and speed-up steps' buttons, the revive step's caption and the upgrade
  // badges on the main menu's and the garage's upgrade steps.
  engine::Ref<engine::UISprite> UseCurPropSprite;
  engine::Ref<engine::UILabel> useFlyBombCountText;
  engine::Ref<engine::UILabel> useSpeedUpCountText;
  engine::Ref<engine::UILabel> RebornText;
  engine::Ref<engine::UILabel> MainInterfaceUpgradeCountText;
  engine::Ref<engine::UILabel> CharaterDetailUpgradeCountText;
  // The price boxes inside the main menu's (1) and the garage's (2) upgrade steps.
  engine::Ref<engine::GameObject> CoinTypeTran1;
  engine::Ref<engine::GameObject> JewelTypeTran1;
  engine::Ref<engine::GameObject> CoinTypeTran2;
  engine::Ref<engine::GameObject> JewelTypeTran2;
  // Where the revive step's button sits: over the revive button while the
  // revive dialog shows a second button, in the middle when it stands alone.
  engine::Vector3 rebornPosWithSecondButton{72.0f, -165.0f, 0.0f};
  engine::Vector3 rebornPosAlone{0.0f, -165.0f, 0.0f};
  // The hand's offset from its button and its swing, by direction.
  std::array<engine::Vector3, 4> handPos{{{-60, 60, 0}, {60, 60, 0}, {-60, -60, 0}, {60, -60, 0}}};
  std::array<engine::Vector3, 4> movePos{{{-20, 20, 0}, {20, 20, 0}, {-20, -20, 0}, {20, -20, 0}}};
  UIGuideType guideType = UIGuideType::LevelInfoGuide;

  void Awake() override;
  void OnDestroy() override;

  void Init() override;
  // Opens the overlay on the current scene's manager with one step. A step
  // asked for while another shows takes its place on the same overlay.
  void Show(UIGuideType step);
  void ShowBubbleTipByID(int id);
  void ShowBubbleTip(const std::string& tipStr, engine::Vector3 showPos, float XScale);
  void ShowHandAnim(DirectionType directionType, engine::GameObject* target);
  // Closes the step; the race's steps let the race go on.
  void Hide(UIGuideType step);

  // The back key is ignored while a step shows.
  void Show() override;
  void Hide() override;
  void Back() override {}

  // How many upgrades of the first hero the coins pay for, on both upgrade steps' badges.
  void SetUpgradeCount();
  // The revive step's button follows the revive dialog's layout and caption.
  void LayOutRebornGuide();

  void LevelInfoGuideBtnOnClick();
  void MainInterfaceUpgradeGuideBtnOnClick();
  void MainInterfaceStartGameGuideBtnOnClick();
  void CharaterDetailGuideBtnOnClick();
  void GameRebornGuideBtnOnClick();
  void GameEndingScoreNextGuideBtnOnClick();
  void GameEndingScoreCloseGuideBtnOnClick();
  void LeftRoleGuideBtnOnClick();
  void GamePlayerUILeftGuideBtnOnClick();
  void GamePlayerUIRightGuideBtnOnClick();
  void GamePlayerUIUseCurPropGuideBtnOnClick();
  void GamePlayerUIUseFlyBmobGuideBtnOnClick();
  void GamePlayerUIUseSpeedupGuideBtnOnClick();

  // What an autopilot or a script does with a step it meets: taps the copy of
  // the shown step's button as a finger would (a step without one is closed).
  // False when the tap was not taken.
  bool PressShownStep();

  // The hand's direction for a step.
  static DirectionType HandOf(UIGuideType step);

 private:
  StepParts* PartsOf(UIGuideType step);
};

}  // namespace game
