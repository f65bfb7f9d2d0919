/*
 * Keeps Instance on the dialog that awoke last until its destruction; InitData copies one of two
 * fixed texts into tipText.
 */
#include "game/frontend/lock_tip_controllor.h"

namespace game {

LockTipControllor* LockTipControllor::Instance = nullptr;

void LockTipControllor::Awake() {
  Instance = this;
}

void LockTipControllor::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void LockTipControllor::InitData(LockTipType tipType) {
  if (tipType == LockTipType::LockTip) {
    tipText = tipStr1;
  } else if (tipType == LockTipType::UnlockTip) {
    tipText = tipStr2;
  }
}

}  // namespace game
