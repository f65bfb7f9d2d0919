// Playing in the window: the window race with the player at the keyboard,
// or one frame of it written as a PNG.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include <fmt/format.h>

#include "app/play_window.h"
#include "app/window_race.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine_system.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/window/front_end.h"
#include "engine/window/sdl_audio_backend.h"
#include "engine/window/window_loop.h"

namespace app {
namespace {

// "1280x720" as a window size within the window's limits.
std::optional<std::pair<int, int>> ParseSize(const std::string& text) {
  const std::size_t cross = text.find('x');
  if (cross == std::string::npos) return std::nullopt;
  const auto number = [](const std::string& part) -> std::optional<int> {
    if (part.empty() || part.size() > 5 || part.find_first_not_of("0123456789") != std::string::npos)
      return std::nullopt;
    const int value = std::stoi(part);
    if (value < engine::FrontEnd::kMinSize || value > engine::FrontEnd::kMaxSize) return std::nullopt;
    return value;
  };
  const std::optional<int> width = number(text.substr(0, cross));
  const std::optional<int> height = number(text.substr(cross + 1));
  if (!width || !height) return std::nullopt;
  return std::pair{*width, *height};
}

// Draws each frame the World steps once it is through (after every
// LateUpdate) and waits out the rest of the frame's share of the frame rate.
// The window's events are taken so that it stays responsive; a closed window
// only stops the drawing.
class EveryFrameShown : public engine::EngineSystem {
 public:
  EveryFrameShown() : frontEnd_(engine::WindowOptions{}) { engine::World::Instance().AddSystem(this); }
  ~EveryFrameShown() override { engine::World::Instance().RemoveSystem(this); }
  EveryFrameShown(const EveryFrameShown&) = delete;
  EveryFrameShown& operator=(const EveryFrameShown&) = delete;

  void OnLateFrame() override {
    if (closed_) return;
    if (!frontEnd_.HandleEvents()) {
      closed_ = true;
      return;
    }
    frontEnd_.Render();
    frontEnd_.Present();
    const int rate = engine::World::Instance().TargetFrameRate();
    const std::chrono::duration<double> share(1.0 /
                                              (rate > 0 ? rate : engine::World::kPlatformDefaultFrameRate));
    const auto now = std::chrono::steady_clock::now();
    if (now - last_ < share) std::this_thread::sleep_for(share - (now - last_));
    last_ = std::chrono::steady_clock::now();
  }

 private:
  engine::FrontEnd frontEnd_;
  bool closed_ = false;
  std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

}  // namespace

std::shared_ptr<void> ShowEveryFrame() {
  if (!engine::FrontEnd::DisplayAvailable())
    throw engine::EngineError("no display to open the window on (DISPLAY or WAYLAND_DISPLAY is not set)");
  return std::make_shared<EveryFrameShown>();
}

WindowPlace WindowHere() {
  return engine::FrontEnd::DisplayAvailable() ? WindowPlace::Ready : WindowPlace::NoDisplay;
}

std::string WindowSizeProblem(const std::string& text) {
  return ParseSize(text) ? std::string()
                         : fmt::format("the size must read WxH with each side from {} to {}",
                                       engine::FrontEnd::kMinSize, engine::FrontEnd::kMaxSize);
}

void RegisterSoundDevice() {
  engine::SdlAudioBackend::RegisterOpener();
}

int RunWindow(const PlayOptions& options) {
  const auto started = std::chrono::steady_clock::now();
  engine::WindowOptions window;
  if (!options.size.empty()) std::tie(window.width, window.height) = *ParseSize(options.size);
  window.fullscreen = options.fullscreen;
  WindowRaceOptions race;
  race.autopilot = options.autopilot;
  race.endless = options.endless;
  race.showGhost = !options.noGhost;
  // The autopilot's races are no run of the player's.
  race.keepGhost = !options.autopilot;
  // The engine's log goes to its file; the window is the output.
  engine::SetLogToStderr(false);
  engine::FrontEnd frontEnd(window);
  if (!options.screenshot.empty()) return WriteRaceScreenshot(frontEnd, race, options.screenshot, options.at);
  engine::SdlAudioBackend::Install();
  WindowRace session(race);
  session.BindKeys(frontEnd.Keys());
  session.Start();
  bool shown = false;
  const auto afterFrame = [&] {
    if (!shown) {
      shown = true;
      const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - started;
      engine::Log("window: the first frame shown {:.0f} ms after the start", spent.count());
    }
    return true;
  };
  const engine::WindowLoopStats stats =
      engine::RunWindowLoop(frontEnd, {[&] { session.BeforeStep(); }, afterFrame});
  engine::Log("window: {} frames shown", stats.frames);
  // The sound device closes with the window.
  engine::AudioSystem::Instance().SetBackend(nullptr);
  return 0;
}

}  // namespace app
