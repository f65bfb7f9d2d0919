// Playing in a program built without the window layer: there is no window to
// open, so every size reads as good and the play command races headless;
// the sound stays the engine's silent device.
#include "app/play_window.h"

#include "engine/core/errors.h"

namespace app {

WindowPlace WindowHere() {
  return WindowPlace::NotBuilt;
}

std::string WindowSizeProblem(const std::string& /*text*/) {
  return {};
}

void RegisterSoundDevice() {}

int RunWindow(const PlayOptions& /*options*/) {
  return 1;
}

std::shared_ptr<void> ShowEveryFrame() {
  throw engine::EngineError("this build has no window (it was built without the window layer)");
}

}  // namespace app
