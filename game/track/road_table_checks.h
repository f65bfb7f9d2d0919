// The checks of the road table and the endless-track table for the designer's
// table check: control points that make a loop, and the road, model and
// environment names that the race resolves.
#pragma once

#include "game/data/table_checker.h"

namespace game {

void CheckRoadData(TableChecker& checker);
void CheckWuJingScenepathData(TableChecker& checker);

}  // namespace game
