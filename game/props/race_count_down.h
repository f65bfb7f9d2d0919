// The count-down of every lasting prop effect: seconds left, taken down by the
// frame time in every frame in which the race is not paused.
#pragma once

#include "engine/core/sequence.h"

namespace game {

// From the next frame on, takes each frame's time off `seconds` and ends in
// the frame that brings it to 0 or below (at once when it is there already).
// `seconds` must outlive the sequence (a field of the component that runs it),
// and a new value written to it during the count-down counts from then on.
engine::Sequence CountDownRaceTime(float& seconds);

}  // namespace game
