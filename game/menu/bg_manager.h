// The menu's background: the panel "MainBg" from the pool "UIModulesPool",
// put under this object and shown when it is created. The level map hides it
// while the map shows and shows it again when the map goes.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class BGManager : public engine::Component {
 public:
  static constexpr const char* kPanelName = "MainBg";
  static BGManager* Instance;

  engine::Ref<engine::GameObject> bg;

  void Awake() override;
  void OnDestroy() override;
  void Show();
  void Hide();
};

}  // namespace game
