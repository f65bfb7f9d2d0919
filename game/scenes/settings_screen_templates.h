// The menu's settings, exit and help dialogs, built in code
// ("UIModulesPool/Setting", "UIModulesPool/ExitGame", "UIModulesPool/Complain").
// Registered after the menu's own templates, whose plain boxes of these modules
// they replace.
#pragma once

namespace game {

void RegisterSettingScreenTemplates();

}  // namespace game
