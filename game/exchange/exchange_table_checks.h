// The designer's checks of the activity list's and the convert center's
// tables, one function per file, for the table checker's list.
#pragma once

#include "game/data/table_checker.h"

namespace game {

void CheckActivityData(TableChecker& checker);
void CheckConvertCenterData(TableChecker& checker);

}  // namespace game
