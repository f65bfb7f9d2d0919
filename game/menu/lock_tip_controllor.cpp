/*
 * Picks one of two fixed texts by the tip type and puts it in the dialog's label; a caller sets
 * the text with InitData first and then shows the module.
 */
#include "game/menu/lock_tip_controllor.h"

#include "engine/ui/ui_label.h"

namespace game {

LockTipControllor* LockTipControllor::Instance = nullptr;

void LockTipControllor::Awake() {
  Instance = this;
  moduleType = UISceneModuleType::LockTip;
}

void LockTipControllor::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void LockTipControllor::InitData(LockTipType tipType) {
  if (tipType == LockTipType::LockTip) {
    tipText = tipStr1;
  } else if (tipType == LockTipType::UnlockTip) {
    tipText = tipStr2;
  } else {
    return;
  }
  if (engine::UILabel* label = tipLabel.Get()) label->SetText(tipText);
}

}  // namespace game
