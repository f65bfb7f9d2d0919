/*
 * Lifts the bolt straight up from its current local x and z, then recycles it.
 */
#include "game/props/lighting_behaviour.h"

#include "engine/core/game_object.h"
#include "engine/core/tween.h"

namespace game {

void LightingBehaviour::Show() {
  engine::GameObject& bolt = *GetGameObject();
  engine::Vector3 top = bolt.GetTransform().LocalPosition();
  top.y = kRiseHeight;
  // A reused bolt may still have an earlier rise running, whose completion would recycle it too
  // soon.
  engine::Tween::StopAllOn(bolt);
  engine::Tween::MoveLocal(bolt, top, kRiseTime).SetEase(engine::Ease::Linear).OnComplete([this] {
    Recycle();
  });
}

}  // namespace game
