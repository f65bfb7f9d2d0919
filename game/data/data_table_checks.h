// The checks of the hero, level, mode, prop, shop and tutorial tables and of the
// assets' configuration, one function per file, for the table checker's list.
#pragma once

#include "game/data/table_checker.h"

namespace game {

void CheckModelData(TableChecker& checker);
void CheckRewardData(TableChecker& checker);
void CheckPropConfigData(TableChecker& checker);
void CheckStrengthData(TableChecker& checker);
void CheckBuySkillData(TableChecker& checker);
void CheckGuideTextData(TableChecker& checker);
void CheckItemGroupData(TableChecker& checker);
void CheckLevelData(TableChecker& checker);
void CheckMissionData(TableChecker& checker);
void CheckGameLevelData(TableChecker& checker);
void CheckWuJingConfigData(TableChecker& checker);
void CheckAssetsConfig(TableChecker& checker);

}  // namespace game
