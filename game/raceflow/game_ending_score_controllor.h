// The result screen (module GameEndingScore) that ends every race: the box
// that opens and closes.
#pragma once

#include "game/frontend/ui_box_base.h"

namespace game {

class GameEndingScoreControllor : public UIBoxBase {
 public:
  // The result screen while it exists.
  static GameEndingScoreControllor* Instance;

  void OnDestroy() override;

  void Init() override;
  void Show() override;
  void Hide() override;
};

}  // namespace game
