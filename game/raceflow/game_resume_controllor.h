// The resume countdown (module GameResume) after the pause screen's continue:
// it shows 3, 2 and 1 for 1.5 s each and then lets the race run again. The
// back key does nothing meanwhile.
#pragma once

#include "engine/core/ref.h"
#include "game/frontend/ui_box_base.h"

namespace engine {
class UILabel;
}  // namespace engine

namespace game {

class GameResumeControllor : public UIBoxBase {
 public:
  // The first number and how long each number stays.
  static constexpr int kCountFrom = 3;
  static constexpr float kStepTime = 1.5f;
  // Each number pops from this scale to kRestScale.
  static constexpr float kPopScale = 2.0f;
  static constexpr float kRestScale = 1.2f;
  static constexpr float kPopTime = 0.8f;

  // The resume countdown while it exists.
  static GameResumeControllor* Instance;

  // The big number.
  engine::Ref<engine::UILabel> textCountDown;
  // The number shown.
  int iCount = 0;

  void OnDestroy() override;

  void Init() override;
  void Show() override;
  void Hide() override;
  void Back() override {}

  // The end of the countdown: the race runs again.
  void CountDownIECall();

 private:
  engine::Sequence IECountDown();
};

}  // namespace game
