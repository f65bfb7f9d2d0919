/*
 * Passes changes from the activity screens on to the activity list, doing nothing while that list
 * does not exist.
 */
#include "game/liveops/activity_tips.h"

#include "game/exchange/activity_controllor.h"
#include "game/exchange/activity_item.h"

namespace game {

void AddActivityTipCount(int delta) {
  if (ActivityControllor* list = ActivityControllor::Instance) list->SetTipCount(list->TipCount() + delta);
}

void ShowActivityRowTip(ActivityRow row, bool show) {
  ActivityControllor* list = ActivityControllor::Instance;
  if (!list) return;
  // Rows count from 1: row 4 reads entry 3, and a 0 would wrap round and fail the bounds check.
  const size_t index = static_cast<size_t>(row) - 1;
  if (index >= list->ActivityItemList.size()) return;
  if (ActivityItem* item = list->ActivityItemList[index].Get()) {
    if (engine::GameObject* tip = item->TipsGameobj.Get()) tip->SetActive(show);
  }
}

}  // namespace game
