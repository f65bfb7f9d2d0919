// The animation triggers of a robot-form model. This is the minimal form (the
// type the car keeps a handle to); the animation work completes it with the
// triggers.
#pragma once

#include "engine/core/component.h"

namespace game {

class MechaAnimatorManager : public engine::Component {};

}  // namespace game
