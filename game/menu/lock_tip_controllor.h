// The endless mode's lock dialog of the menu (module LockTip): it tells either
// that the endless mode opens later or that it has just opened.
#pragma once

#include <string>

#include "engine/core/ref.h"
#include "game/menu/module_box.h"

namespace engine {
class UILabel;
}  // namespace engine

namespace game {

enum class LockTipType : int {
  LockTip = 0,
  UnlockTip = 1,
};

class LockTipControllor : public ModuleBox {
 public:
  // The dialog while it exists.
  static LockTipControllor* Instance;

  static constexpr char tipStr1[] = "Turn off on the seventh，\nabout you come to war！";
  static constexpr char tipStr2[] = "Has been opened，\nimmediately challenge！";
  // The dialog's text, shown in tipLabel.
  std::string tipText;
  engine::Ref<engine::UILabel> tipLabel;

  void Awake() override;
  void OnDestroy() override;

  // The text for the tip; other values change nothing.
  void InitData(LockTipType tipType);
};

}  // namespace game
