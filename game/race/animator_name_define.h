// The state names of the car animator that the code compares against, as the
// animator's name hashes.
#pragma once

#include "engine/animation/animator.h"

namespace game {

struct AnimatorNameDefine {
  static inline const int RunState = engine::Animator::StringToHash("Run");
  static inline const int Attack1State = engine::Animator::StringToHash("Attack1");
  static inline const int Attack2State = engine::Animator::StringToHash("Attack2");
  static inline const int Attack3State = engine::Animator::StringToHash("Attack3");
  static inline const int SpeedUpBackState = engine::Animator::StringToHash("jiasuback");
  static inline const int ChuChangkState = engine::Animator::StringToHash("chuchang");
};

}  // namespace game
