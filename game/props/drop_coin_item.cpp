/*
 * Moves an icon by two tweens, the second started by the end of the first, and then calls the
 * caller's callback.
 */
#include "game/props/drop_coin_item.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/tween.h"

namespace game {

void DropCoinItem::ShowOneAndMoveToBar(engine::Vector2 bar, std::function<void()> arrived) {
  if (engine::GameObject* text = coutText.Get()) text->SetActive(false);
  engine::GameObject& self = *GetGameObject();
  const engine::Vector3 from = self.GetTransform().LocalPosition();
  // Each axis moves by 40 plus up to 40 more: a random value of 0.5 gives 60.
  const engine::Vector3 hop{from.x + kScatterLeast + kScatterSpread * engine::Random::Value(),
                            from.y + kScatterLeast + kScatterSpread * engine::Random::Value(), 0.0f};
  // The Ref lets the callback notice an icon that was destroyed during the hop; the chain then
  // ends and arrived is not called.
  engine::Ref<engine::GameObject> icon = &self;
  engine::Tween::MoveLocal(self, hop, kFlightTime)
      .SetEase(engine::Ease::OutExpo)
      .OnComplete([icon, bar, arrived = std::move(arrived)] {
        engine::GameObject* flying = icon.Get();
        if (!flying) return;
        engine::Tween::MoveLocal(*flying, {bar.x, bar.y, 0.0f}, kFlightTime).OnComplete(arrived);
      });
}

}  // namespace game
