// The start countdown (module GameSkill): the images 3, 2, 1 and "go" pop up
// one after another, and after the last one the race starts.
#pragma once

#include "engine/core/ref.h"
#include "game/frontend/ui_box_base.h"

namespace engine {
class UISprite;
}  // namespace engine

namespace game {

class GameSkillControl : public UIBoxBase {
 public:
  // Seconds each image stays before the next.
  static constexpr float kStepTime = 0.85f;

  // The countdown while it exists.
  static GameSkillControl* Instance;

  engine::Ref<engine::UISprite> CountDownSprite;
  // Countdown steps; the race starts Duration - 1 images and a "go" later.
  float Duration = 4.0f;
  // The sprite's current alpha.
  float ColorA = 1.0f;

  void OnDestroy() override;

  void Init() override;
  // Runs the countdown; its last step starts the race and hides the box.
  void Show() override;
  void Hide() override;

 private:
  engine::Sequence IECountDown();
};

}  // namespace game
