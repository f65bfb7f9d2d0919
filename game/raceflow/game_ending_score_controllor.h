// The result screen (module GameEndingScore) that ends every race. This is
// the minimal form the race flow needs: the box that opens and closes; the
// results work completes it with the rewards, the stars and the ways on.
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
