// The box of a menu dialog that shows a title and closes: the module manager,
// the mask and the input layers treat it as any other screen; its close button
// and the back key hide it.
#pragma once

#include "engine/core/ref.h"
#include "game/frontend/ui_box_base.h"

namespace engine {
class UIButton;
class UILabel;
}  // namespace engine

namespace game {

class ModuleBox : public UIBoxBase {
 public:
  UISceneModuleType moduleType = UISceneModuleType::Setting;
  engine::Ref<engine::UILabel> titleText;
  engine::Ref<engine::UIButton> goCloseButton;

  void Init() override;
  void Hide() override;
  void Back() override;
  void CloseButtonOnClick();
};

}  // namespace game
