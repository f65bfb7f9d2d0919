// How the activity screens mark the activity list: its count of collectable
// things and the marker of their own row (rows 1 to 4).
#pragma once

#include "game/exchange/activity_data.h"

namespace game {

// Adds delta to the activity list's TipCount, when the list exists.
void AddActivityTipCount(int delta);
// Shows or hides the marker of that row of the activity list.
void ShowActivityRowTip(ActivityRow row, bool show);

}  // namespace game
