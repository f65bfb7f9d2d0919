#include "game/raceflow/prop_tips.h"

#include "engine/core/game_object.h"
#include "engine/core/tween.h"
#include "engine/ui/ui_sprite.h"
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
  Show(typeHit, hitSprite, propType);
}

void PropTips::ShowBeHit(PropType propType) {
  Show(typeBeHit, beHitSprite, propType);
}

void PropTips::Show(const engine::Ref<engine::GameObject>& panel, const engine::Ref<engine::UISprite>& icon,
                    PropType propType) {
  if (isShowing) return;
  if (engine::UISprite* sprite = icon.Get())
    sprite->SetSpriteName(PropConfigData::Instance().GetIconName(static_cast<int>(propType)));
  curTransform = panel;
  isShowing = true;
  StartSequence("IEShow", IEShow());
}

engine::Sequence PropTips::IEShow() {
  engine::GameObject* panel = curTransform.Get();
  if (panel) {
    panel->SetActive(true);
    panel->GetTransform().SetLocalScale(engine::Vector3::Zero());
    engine::Tween::ScaleTo(*panel, engine::Vector3::One() * 2.0f, kGrowTime);
  }
  co_await engine::WaitForSeconds(kGrowTime);
  if ((panel = curTransform.Get())) engine::Tween::ScaleTo(*panel, engine::Vector3::One(), kSettleTime);
  co_await engine::WaitForSeconds(kSettleTime + kRestTime);
  if ((panel = curTransform.Get())) engine::Tween::ScaleTo(*panel, engine::Vector3::Zero(), kShrinkTime);
  co_await engine::WaitForSeconds(kShrinkTime);
  if ((panel = curTransform.Get())) panel->SetActive(false);
  isShowing = false;
}

}  // namespace game
