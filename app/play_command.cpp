// Playing: with no subcommand the program opens the window when a display is
// there and races the profile's level with the player at the keyboard;
// --headless runs the autoplay race instead, --autopilot lets the autopilot
// drive in the window, --screenshot FILE --at SECONDS writes one frame.
#include <chrono>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "app/command.h"
#include "app/window_race.h"
#include "engine/core/log.h"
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

int RunWindow(const PlayOptions& options) {
  const auto started = std::chrono::steady_clock::now();
  engine::WindowOptions window;
  if (!options.size.empty()) std::tie(window.width, window.height) = *ParseSize(options.size);
  window.fullscreen = options.fullscreen;
  WindowRaceOptions race;
  race.autopilot = options.autopilot;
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
  return 0;
}

}  // namespace

void AddPlayOptions(CLI::App& root, PlayOptions& options) {
  CLI::Option* headless =
      root.add_flag("--headless", options.headless, "Play without a window: the autoplay race, printed");
  const auto windowOnly = [&](CLI::Option* option) { option->excludes(headless); };
  windowOnly(root.add_flag("--autopilot", options.autopilot,
                           "Let the autopilot drive the player's car in the window"));
  windowOnly(root.add_option("--size", options.size, "Window size in pixels (default 1280x720)")
                 ->type_name("WxH")
                 ->check(CLI::Validator(
                     [](std::string& text) {
                       return ParseSize(text)
                                  ? std::string()
                                  : fmt::format("the size must read WxH with each side from {} to {}",
                                                engine::FrontEnd::kMinSize, engine::FrontEnd::kMaxSize);
                     },
                     "WxH")));
  windowOnly(root.add_flag("--fullscreen", options.fullscreen, "Open the window over the whole screen"));
  CLI::Option* screenshot =
      root.add_option(
              "--screenshot", options.screenshot,
              "Race (autopilot at the wheel) to the moment of --at, write that frame as a PNG and exit")
          ->type_name("FILE");
  windowOnly(screenshot);
  CLI::Option* at =
      root.add_option("--at", options.at,
                      "Game seconds into the race for --screenshot, \"result\" for the result screen, "
                      "\"menu\" for the menu scene or \"menu:SCREEN\" for one of its screens (a module name: "
                      "LevelSelect, LevelInfo, CharacterDetail, Strength, ValkorZhaohuan, ...)")
          ->type_name("SECONDS");
  at->needs(screenshot);
  screenshot->needs(at);
}

int RunPlay(const PlayOptions& options) {
  if (options.headless) return RunAutoplayRace();
  if (!engine::FrontEnd::DisplayAvailable()) {
    if (!options.screenshot.empty()) {
      std::cerr << "mechakart: --screenshot needs a display, and there is none here (DISPLAY is not set)\n";
      return 1;
    }
    std::cout
        << "No display here: playing the headless autoplay race instead (--headless skips this line).\n";
    return RunAutoplayRace();
  }
  return RunWindow(options);
}

}  // namespace app
