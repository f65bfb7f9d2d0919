// The endless mode's lock dialog of the menu (module LockTip): it tells either
// that the endless mode opens later or that it has just opened.
#pragma once

#include <string>

#include "game/frontend/ui_box_base.h"

namespace game {

enum class LockTipType : int {
  LockTip = 0,
  UnlockTip = 1,
};

class LockTipControllor : public UIBoxBase {
 public:
  // The dialog while it exists.
  static LockTipControllor* Instance;

  static constexpr char tipStr1[] = "Turn off on the seventh，\nabout you come to war！";
  static constexpr char tipStr2[] = "Has been opened，\nimmediately challenge！";
  // The dialog's text.
  std::string tipText;

  void Awake() override;
  void OnDestroy() override;

  // The text for the tip; other values change nothing.
  void InitData(LockTipType tipType);
};

}  // namespace game
