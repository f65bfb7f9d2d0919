// The revive offer (module GameReborn) that opens when the player is out of
// time: every revive is granted at once and free; giving up opens the result
// screen.
#pragma once

#include <string_view>

#include "engine/core/ref.h"
#include "game/frontend/ui_box_base.h"

namespace engine {
class UIButton;
}  // namespace engine

namespace game {

class GameRebornControllor : public UIBoxBase {
 public:
  // The revive offer while it exists.
  static GameRebornControllor* Instance;

  engine::Ref<engine::UIButton> goCloseBtn;
  engine::Ref<engine::UIButton> goRebornBtn;

  void OnDestroy() override;

  // Wires the two buttons.
  void Init() override;
  void Show() override;
  void Hide() override;
  // The back key gives up, as the close button does.
  void Back() override { CloseBtnOnClick(); }

  void RebornBtnOnClick();
  void CloseBtnOnClick();
  // The revive attempt.
  void Reborn();
  // The end of a revive attempt; "Success" means granted.
  void RebornCall(std::string_view result);
};

}  // namespace game
