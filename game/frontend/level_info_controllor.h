// The level-info dialog of the menu (module LevelInfo): the level about to be
// started and the hero tab it shows.
#pragma once

#include "game/frontend/ui_box_base.h"

namespace game {

class LevelInfoControllor : public UIBoxBase {
 public:
  // The dialog while it exists.
  static LevelInfoControllor* Instance;

  // The hero tab shown: the hero type minus 1.
  int modelIndex = 0;
  // The level the dialog is about.
  int levelId = 0;

  void Awake() override;
  void OnDestroy() override;

  void SetModelIndex(int index) { modelIndex = index; }
  void InitData(int level) { levelId = level; }
};

}  // namespace game
