// The panels of the live-operation dialogs built in code: the activity list,
// the convert center and its row, the exchange screen, the award dialog, the
// two phone-credit dialogs and the phone-number dialog, under
// "UIModulesPool/<Module>" (and "UIItemsPool/ConvertItem"). Laid out on the
// menu's 1280 x 720 canvas with the origin at the centre.
#pragma once

namespace game {

// Registers the templates (again, harmlessly), replacing any of those names.
void RegisterExchangeScreenTemplates();

}  // namespace game
