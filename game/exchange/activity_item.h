// One row of the activity list: icon, title and description from
// "Data/ActivityData", and the button that opens the row's module, usable
// only while the host has switched that feature on.
#pragma once

#include <string>

#include "engine/core/ref.h"
#include "game/frontend/ui_box_base.h"
#include "game/frontend/ui_scene_module_type.h"

namespace engine {
class GameObject;
class UIButton;
class UILabel;
class UISprite;
}  // namespace engine

namespace game {

class ActivityItem : public UIBase {
 public:
  engine::Ref<engine::UIButton> goGetButton;
  engine::Ref<engine::UIButton> grayGetButton;
  engine::Ref<engine::UISprite> IconImage;
  engine::Ref<engine::UILabel> DescText;
  engine::Ref<engine::UILabel> TitleText;
  engine::Ref<engine::GameObject> TipsGameobj;
  int index = 0;
  UISceneModuleType goSceneModuleType = UISceneModuleType::MainInterface;

  // engine::ParseError when the row's module cell is no member name.
  void Init(int index);
  void SetBtnState();
  void GoOnClick();
  void SetIconImage(std::string iconName);
  void SetTitleText(std::string title);
  void SetDescText(std::string desc);

  // The host's switch of a module's activity; false for a module without one.
  static bool IsSwitchedOn(UISceneModuleType module);
};

}  // namespace game
