// The activity list (module Activity): four rows, each opening one activity
// screen, each with a marker for something to collect, and the count of
// collectable things that the activity screens keep up to date.
#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/frontend/ui_box_base.h"

namespace game {

class ActivityItem : public engine::Component {
 public:
  engine::Ref<engine::GameObject> TipsGameobj;
  int index = 0;
};

class ActivityControllor : public UIBoxBase {
 public:
  static inline ActivityControllor* Instance = nullptr;

  // The rows 1 to 4, in order.
  std::vector<engine::Ref<ActivityItem>> ActivityItemList;

  int TipCount() const { return _tipCount; }
  void SetTipCount(int value) { _tipCount = value; }

 private:
  int _tipCount = 0;
};

}  // namespace game
