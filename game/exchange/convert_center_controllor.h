// The convert center (module ConvertCenter): one row per line of
// "Data/ConvertCenterData", spawned into a scrolling list when the menu
// scene creates the dialog. The main menu's badge counts the rows that can be
// converted; it is set at creation, at every show and after every conversion.
#pragma once

#include "engine/core/ref.h"
#include "game/frontend/ui_box_base.h"

namespace engine {
class GameObject;
class Transform;
class UIButton;
class UIScrollView;
}  // namespace engine

namespace game {

class ConvertItem;

class ConvertCenterControllor : public UIBoxBase {
 public:
  static inline ConvertCenterControllor* Instance = nullptr;
  // The template of a row, in "UIItemsPool".
  static constexpr const char* kItemTemplate = "ConvertItem";

  engine::Ref<engine::UIButton> goCloseButton;
  engine::Ref<engine::GameObject> ItemContainer;
  engine::Ref<engine::UIScrollView> scroll;
  int itemCount = 0;
  engine::Ref<engine::GameObject> itemTran;
  engine::Ref<ConvertItem> itemScript;
  float ItemLength = 165.0f;
  // The count last handed to the main menu's badge.
  int convertCount = 0;

  void Init() override;
  void OnDestroy() override;
  void InitData();
  void RefreshData();
  void Show() override;
  void Hide() override;
  void Back() override;
  void CloseOnClick();
};

}  // namespace game
