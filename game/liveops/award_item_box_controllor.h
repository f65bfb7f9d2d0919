// The award dialog (module AwardItemBox) that the live-operation screens fill
// with the reward shown and the handler run when it is taken.
#pragma once

#include <functional>

#include "game/frontend/ui_box_base.h"

namespace game {

class AwardItemBoxControllor : public UIBoxBase {
 public:
  using AwardHander = std::function<void()>;
  static inline AwardItemBoxControllor* Instance = nullptr;

  AwardHander AwardEvent;
  int rewardId = 0;
  int rewardCount = 0;

  void InitData(int id, int count, AwardHander handler) {
    rewardId = id;
    rewardCount = count;
    AwardEvent = std::move(handler);
  }
};

}  // namespace game
