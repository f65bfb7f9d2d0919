/*
 * Runs the timed life of a prop riding on a car. Show sets the time and starts CountDown, which
 * raises the user's flag; both its end and Hide go through Finish, which drops the flag and
 * recycles the prop.
 */
#include "game/props/riding_prop_behaviour.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/props/prop_control.h"

namespace game {

namespace {

constexpr char kCountDown[] = "CountDown";

}  // namespace

void RidingPropBehaviour::Show(float skillTime) {
  GetGameObject()->SetActive(true);
  waitTime = skillTime;
  // The running count-down reads waitTime each frame, so the new time is enough; OnShown must not
  // run twice.
  if (IsSequenceRunning(kCountDown)) return;
  OnShown();
  StartSequence(kCountDown, CountDown());
}

void RidingPropBehaviour::Hide() {
  StopSequence(kCountDown);
  Finish();
}

engine::Sequence RidingPropBehaviour::CountDown() {
  if (PropControl* user = selfPropControl.Get()) *UserFlag(*user) = true;
  for (;;) {
    co_await engine::WaitForNextFrame();
    // Tested before the subtraction, so the prop goes one frame after its time reaches 0.
    if (waitTime <= 0.0f) break;
    if (!IsPause()) waitTime -= engine::World::Instance().DeltaTime();
  }
  Finish();
}

void RidingPropBehaviour::Finish() {
  if (PropControl* user = selfPropControl.Get()) *UserFlag(*user) = false;
  OnHidden();
  Recycle();
}

}  // namespace game
