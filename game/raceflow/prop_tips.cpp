#include "game/raceflow/prop_tips.h"

#include "game/data/prop_config_data.h"

namespace game {

PropTips* PropTips::Instance = nullptr;

void PropTips::Awake() {
  Instance = this;
}

void PropTips::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void PropTips::ShowHit(PropType propType) {
  Show(TipKind::Hit, propType);
}

void PropTips::ShowBeHit(PropType propType) {
  Show(TipKind::BeHit, propType);
}

void PropTips::Show(TipKind kind, PropType propType) {
  if (isShowing) return;
  const std::string icon = PropConfigData::Instance().GetIconName(static_cast<int>(propType));
  (kind == TipKind::Hit ? hitSprite : beHitSprite) = icon;
  curTip = kind;
  isShowing = true;
  StartSequence("IEShow", IEShow());
}

engine::Sequence PropTips::IEShow() {
  co_await engine::WaitForSeconds(kShowTime);
  isShowing = false;
  curTip.reset();
}

}  // namespace game
