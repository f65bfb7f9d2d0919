#include "game/raceflow/prop_tips.h"

namespace game {

PropTips* PropTips::Instance = nullptr;

void PropTips::Awake() {
  Instance = this;
}

void PropTips::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void PropTips::ShowHit(PropType propType) {
  if (Instance) Instance->Show({propType, false});
}

void PropTips::ShowBeHit(PropType propType) {
  if (Instance) Instance->Show({propType, true});
}

void PropTips::Show(Tip tip) {
  if (isShowing) return;
  isShowing = true;
  shownTips.push_back(tip);
  Invoke("HideTip", kShowTime, [this] { isShowing = false; });
}

}  // namespace game
