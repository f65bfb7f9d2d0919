/*
 * Pops up an icon panel when a prop hits someone. ShowHit and ShowBeHit pick the panel and icon,
 * and Show runs the animation as a chain of tweens. The isShowing flag is held from start to end
 * of that chain and turns away requests in between.
 */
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
  engine::GameObject* shown = panel.Get();
  // Without a panel no tween would ever clear the flag, and every later tip would be dropped.
  if (!shown) {
    isShowing = false;
    return;
  }
  // One step after the other, each when the one before is complete.
  shown->SetActive(true);
  // Starting from zero makes the panel grow out of nothing instead of flashing at its old size.
  shown->GetTransform().SetLocalScale(engine::Vector3::Zero());
  const engine::Ref<engine::GameObject> target = shown;
  engine::Tween::ScaleTo(*shown, engine::Vector3::One() * 2.0f, kGrowTime).OnComplete([this, target] {
    engine::Tween::ScaleTo(*target, engine::Vector3::One(), kSettleTime).OnComplete([this, target] {
      engine::Tween::ScaleTo(*target, engine::Vector3::Zero(), kShrinkTime)
          .SetDelay(kRestTime)
          .OnComplete([this, target] {
            if (engine::GameObject* hidden = target.Get()) hidden->SetActive(false);
            // Cleared only after the last step, 1.5 s after the start (0.1 + 0.2 + 1.0 + 0.2), so
            // two tips never overlap.
            isShowing = false;
          });
    });
  });
}

}  // namespace game
