// The finish banner (module HintInGame): a win with cheers, glow and
// fireworks for 3 s, or the fail banner for 2 s; when it hides, the race flow
// goes on to the standings through the callback it was given.
#pragma once

#include <functional>

#include "engine/core/ref.h"
#include "game/frontend/ui_box_base.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace game {

using HideEventHander = std::function<void()>;

class HintInGameControllor : public UIBoxBase {
 public:
  enum class HintType : int { RoleRelay = 0, DeadFly = 1, Win = 2, Fail = 3 };

  // The banner while it exists.
  static HintInGameControllor* Instance;

  HideEventHander HideHintTextEvent;
  // The banner effect, the win glow and the fireworks.
  engine::Ref<engine::ParticleSystem> psHint;
  engine::Ref<engine::ParticleSystem> psWin;
  engine::Ref<engine::ParticleSystem> psLihua;
  engine::Ref<engine::GameObject> failGO;
  // Seconds the banner stays.
  float modelDelayHideTime = 2.0f;

  void OnDestroy() override;

  void Init() override;
  // Prepares the banner for the outcome; callBack runs when it hides.
  void InitData(HintType type, HideEventHander callBack);
  void Show() override;
  void Hide() override;
  void Back() override { Hide(); }

 private:
  engine::Sequence IEDelayHide();
};

}  // namespace game
