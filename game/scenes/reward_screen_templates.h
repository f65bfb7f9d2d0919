// The menu's reward screens, built in code: the sign-in and its reward dialog,
// the daily missions and the achievements ("UIModulesPool/<Module>"), and the
// achievement row ("UIItemsPool/AchievementItem"). Registered after the menu's
// own templates, whose plain boxes of these modules they replace.
#pragma once

namespace game {

void RegisterRewardScreenTemplates();

}  // namespace game
