#include "game/raceflow/ui_item_data.h"

namespace game {

void UIItemData::ShowClippedEffect() {
  ++clippedEffectCount;
}

}  // namespace game
