// A coin icon on the screen, flying from where a coin was taken to the coin
// bar and then back to its pool.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace game {

class DropCoinItem : public engine::Component {
 public:
  static constexpr float kFlightTime = 0.6f;
  static constexpr float kScatterLeast = 40.0f;
  static constexpr float kScatterSpread = 40.0f;

  // The icon's count text, hidden while it flies.
  engine::Ref<engine::GameObject> coutText;

  // From its canvas position: a hop to a random offset, then on to bar;
  // arrived is called once it is there.
  void ShowOneAndMoveToBar(engine::Vector2 bar, std::function<void()> arrived);
};

}  // namespace game
