// The tutorial overlay of both scenes ("UIModulesPool/UIGuide"), built in code:
// a group per step holding the copy of the step's button, the pointing hand
// "HandGO" and the text bubble "BubbleTran" with its "TipText".
#pragma once

namespace game {

void RegisterGuideTemplates();

}  // namespace game
