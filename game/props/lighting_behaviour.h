// LightingBehaviour: the bolt that rises from the back of a car using the
// lightning prop; the strike itself is the user's PropControl's.
#pragma once

#include <string_view>

#include "game/props/behaviour_base.h"

namespace game {

class LightingBehaviour : public BehaviourBase {
 public:
  static constexpr std::string_view kTemplateName = "LightingBehaviour";
  static constexpr float kRiseHeight = 15.0f;
  static constexpr float kRiseTime = 0.5f;

  // Rises to the local height kRiseHeight over kRiseTime, then disappears.
  void Show();
};

}  // namespace game
