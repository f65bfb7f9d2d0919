// The window's frame loop: each frame takes the window's events, steps the
// World once with the wall-clock time since the previous frame (the World
// keeps its fixed physics step and cuts long frames), draws and shows the
// frame, then waits out the rest of the frame's share of the target frame
// rate. `beforeStep` runs after the events are taken and before the World
// steps; the loop ends when the window is closed, the World is asked to quit
// or `afterFrame` returns false.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class FrontEnd;

struct WindowLoopStats {
  int64_t frames = 0;
  // Wall-clock milliseconds from the loop's start to the first frame shown.
  double firstFrameMs = 0.0;
};

struct WindowLoopHooks {
  std::function<void()> beforeStep;
  std::function<bool()> afterFrame;
};

WindowLoopStats RunWindowLoop(FrontEnd& frontEnd, const WindowLoopHooks& hooks = {});

}  // namespace engine
