// The live-operation screens of the menu scene, built in code: the lucky
// wheel and its prize dialog, the smash egg, the lucky numbers, the clearance
// red paper and the in-race activity under "UIModulesPool/<Module>", their
// rows under "UIItemsPool/", and the wheel's light "UIScene/FlashPoint".
#pragma once

namespace game {

// Registers the templates, replacing any earlier ones of the same names.
void RegisterLiveOpsScreenTemplates();

}  // namespace game
