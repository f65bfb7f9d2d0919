// The pause screen (module GamePause), opened by the HUD's pause button or
// the back key: it stops the race, and continues it through the resume
// countdown, restarts it for one strength, or leaves it for the main menu.
#pragma once

#include "engine/core/ref.h"
#include "game/frontend/ui_box_base.h"

namespace engine {
class UIButton;
}  // namespace engine

namespace game {

class GamePauseControllor : public UIBoxBase {
 public:
  // The pause screen while it exists.
  static GamePauseControllor* Instance;

  engine::Ref<engine::UIButton> continueBtn;
  engine::Ref<engine::UIButton> restartBtn;
  engine::Ref<engine::UIButton> backMainUIBtn;

  void OnDestroy() override;

  // Wires the buttons.
  void Init() override;
  // Stops the race.
  void Show() override;
  // Opens the resume countdown; the race stays stopped until it ends.
  void Hide() override;
  // The back key continues, as the continue button does.
  void Back() override { ContinueBtnOnClick(); }

  void ContinueBtnOnClick();
  // Costs one strength; without it the strength offer opens instead.
  void RestartBtnOnClick();
  // Leaves the race for the main menu; nothing is granted.
  void BackMainUIBtnOnClick();
};

}  // namespace game
