// The activity list (module Activity): four rows leading to the live-operation
// screens, filled once when the menu scene creates the dialog. TipCount drives
// the main menu's activity marker; the live-operation screens set it and mark
// their own rows through ActivityItemList.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "game/frontend/ui_box_base.h"

namespace engine {
class GameObject;
class UIButton;
}  // namespace engine

namespace game {

class ActivityItem;

class ActivityControllor : public UIBoxBase {
 public:
  static inline ActivityControllor* Instance = nullptr;

  std::vector<engine::Ref<ActivityItem>> ActivityItemList;
  engine::Ref<engine::UIButton> goCloseButton;
  engine::Ref<engine::GameObject> ItemContainer;

  int TipCount() const { return _tipCount; }
  // Above 0 shows the main menu's activity marker; 0 or less hides it.
  void SetTipCount(int value);

  void Init() override;
  void OnDestroy() override;
  // engine::ParseError (from a row's module cell) or engine::EngineError (a
  // row node missing) while the dialog is created.
  void InitData();
  void Show() override;
  void Back() override;
  void CloseOnClick();
  void Hide() override;

 private:
  int _tipCount = 0;
};

}  // namespace game
