// One row of the final standings: place, hero name and icon, and the time (or
// the label of a car that did not finish); the player's row is highlighted.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class UILabel;
class UISprite;
}  // namespace engine

namespace game {

class GameRankItem : public engine::Component {
 public:
  engine::Ref<engine::UILabel> rankIndexText;
  engine::Ref<engine::UILabel> nameText;
  engine::Ref<engine::UILabel> timeText;
  engine::Ref<engine::UILabel> unFinishText;
  engine::Ref<engine::UISprite> iconSprite;
  int carId = 0;
  engine::Ref<engine::GameObject> particleGO;

  // A negative useTime means the car did not finish.
  void SetData(int rank, int carId, float useTime, bool isPlayer);
};

}  // namespace game
