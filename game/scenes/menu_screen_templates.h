// The menu scene's screens, built in code: one template per module of the menu
// table under "UIModulesPool/<Module>", and the items the screens spawn
// ("UIItemsPool/LevelItem", "UIItemsPool/StrengthItem"). Laid out on a
// 1280 x 720 canvas with the origin at the centre; sprite names are those of
// the generated atlas.
#pragma once

#include "game/frontend/ui_box_panel.h"

namespace game {

// Registers the templates (again, harmlessly). A module with a screen of its
// own has its builder added here before the plain boxes (see menu_layout.h for
// the building blocks); a screen registered as "UIModulesPool/<Module>"
// before this call is kept.
void RegisterMenuScreenTemplates();

}  // namespace game
