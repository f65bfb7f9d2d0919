/*
 * Passes its own id to the taking car's PropControl.
 */
#include "game/props/common_prop.h"

#include "game/props/prop_control.h"

namespace game {

void CommonProp::GetItem(PropControl& propCon) {
  PropsBase::GetItem(propCon);
  propCon.GetProp(id);
}

}  // namespace game
