#include "game/raceflow/ui_item_data.h"

namespace game {

void UIItemData::ShowClippedEffect() {
  ++clippedEffectCount;
  isClipping = true;
}

void UIItemData::HideClippedEffect() {
  isClipping = false;
}

}  // namespace game
