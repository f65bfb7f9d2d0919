// The checks of the live-operation tables and resources (lucky wheel, smash
// egg, lucky numbers, red envelopes, in-race activity), one function per file,
// for the table checker's list.
#pragma once

#include "game/data/table_checker.h"

namespace game {

void CheckTurnplateData(TableChecker& checker);
void CheckTurnplateJsonData(TableChecker& checker);
void CheckSmashEggData(TableChecker& checker);
void CheckLuckyNumbersData(TableChecker& checker);
void CheckClearanceRedPaperData(TableChecker& checker);
void CheckGamePlayingActivityData(TableChecker& checker);

// The same checks of resource texts given directly (tools and tests).
void CheckTurnplateJsonText(TableChecker& checker, std::string_view file, std::string_view text);
void CheckSmashEggText(TableChecker& checker, std::string_view file, std::string_view text);

}  // namespace game
