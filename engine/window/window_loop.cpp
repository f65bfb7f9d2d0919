/*
 * Ties the World and the front end together in one loop. The World gets its elapsed time from a
 * clock installed here, which measures from its own previous call, so the loop never passes a time
 * step itself.
 */
#include "engine/window/window_loop.h"
#include "engine/window/sdl_library.h"

#include <chrono>

#include "engine/core/world.h"
#include "engine/window/front_end.h"

namespace engine {

WindowLoopStats RunWindowLoop(FrontEnd& frontEnd, const WindowLoopHooks& hooks) {
  using Clock = std::chrono::steady_clock;
  World& world = World::Instance();
  const Clock::time_point start = Clock::now();
  Clock::time_point last = start;
  // The clock holds a reference to the local `last`, so it has to be taken out of the World before
  // this function returns.
  world.SetFrameClock([&last] {
    const Clock::time_point now = Clock::now();
    const double seconds = std::chrono::duration<double>(now - last).count();
    last = now;
    return seconds;
  });
  WindowLoopStats stats;
  while (!world.QuitRequested()) {
    const Clock::time_point frameStart = Clock::now();
    if (!frontEnd.HandleEvents()) break;
    if (hooks.beforeStep) hooks.beforeStep();
    world.StepFrame();
    frontEnd.Render();
    frontEnd.Present();
    if (stats.frames++ == 0) {
      stats.firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    if (hooks.afterFrame && !hooks.afterFrame()) break;
    const int rate = world.TargetFrameRate() > 0 ? world.TargetFrameRate() : World::kPlatformDefaultFrameRate;
    const auto budget = std::chrono::duration<double>(1.0 / rate);
    const auto spent = Clock::now() - frameStart;
    if (spent < budget) {
      // The cast drops the fraction: 6.67 ms left of a 60 fps frame waits 6 ms.
      sdl::SDL_Delay(static_cast<Uint32>(std::chrono::duration<double, std::milli>(budget - spent).count()));
    }
  }
  world.SetFrameClock(nullptr);
  return stats;
}

}  // namespace engine
