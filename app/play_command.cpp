// Playing: with no subcommand the program opens the window when a display is
// there and races the profile's level with the player at the keyboard;
// --headless runs the autoplay race instead, --autopilot lets the autopilot
// drive in the window, --screenshot FILE --at SECONDS writes one frame.
#include <iostream>
#include <string>

#include "app/command.h"
#include "app/play_window.h"

namespace app {

// CLI11 keeps references to the fields of `options` and fills them while parsing, so the object
// must outlive the parse and RunPlay may read it only afterwards.
void AddPlayOptions(CLI::App& root, PlayOptions& options) {
  CLI::Option* headless =
      root.add_flag("--headless", options.headless, "Play without a window: the autoplay race, printed");
  // CLI11 records an exclusion on both options, so --headless with one of these is refused
  // whichever comes first.
  const auto windowOnly = [&](CLI::Option* option) { option->excludes(headless); };
  windowOnly(root.add_flag("--autopilot", options.autopilot,
                           "Let the autopilot drive the player's car in the window"));
  // RunWindow dereferences the parsed size without testing it, and relies on this check having
  // refused text such as "1280" or "axb" during the parse.
  windowOnly(root.add_option("--size", options.size, "Window size in pixels (default 1280x720)")
                 ->type_name("WxH")
                 ->check(CLI::Validator([](std::string& text) { return WindowSizeProblem(text); }, "WxH")));
  windowOnly(root.add_flag("--fullscreen", options.fullscreen, "Open the window over the whole screen"));
  windowOnly(root.add_flag("--endless", options.endless, "Race the endless mode in the window"));
  windowOnly(root.add_flag("--no-ghost", options.noGhost,
                           "Race time-limit levels and the endless mode without the ghost car of the best "
                           "run kept there"));
  CLI::Option* screenshot =
      root.add_option(
              "--screenshot", options.screenshot,
              "Race (autopilot at the wheel) to the moment of --at, write that frame as a PNG and exit")
          ->type_name("FILE");
  windowOnly(screenshot);
  // Kept as text because it takes words as well as seconds. It needs no exclusion of its own: it
  // requires --screenshot, which already excludes --headless.
  CLI::Option* at =
      root.add_option("--at", options.at,
                      "Game seconds into the race for --screenshot, \"result\" for the result screen, "
                      "\"menu\" for the menu scene or \"menu:SCREEN\" for one of its screens (a module name: "
                      "LevelSelect, LevelInfo, CharacterDetail, Strength, ValkorZhaohuan, ...)")
          ->type_name("SECONDS");
  // The need runs both ways, so either option given alone is refused and a screenshot always comes
  // with its moment.
  at->needs(screenshot);
  screenshot->needs(at);
}

// Settles --headless before asking about the window, then falls back to the autoplay race when no
// window can be had. The fallback takes no arguments, so the window options don't reach it.
int RunPlay(const PlayOptions& options) {
  if (options.headless) return RunAutoplayRace();
  const WindowPlace window = WindowHere();
  if (window == WindowPlace::NotBuilt) {
    // A screenshot has no fallback: the headless race would write no PNG, so the job fails with
    // status 1 instead of seeming to succeed.
    if (!options.screenshot.empty()) {
      std::cerr << "mechakart: --screenshot needs the window, and this program was built without it\n";
      return 1;
    }
    std::cout << "This program was built without the window: playing the headless autoplay race instead "
                 "(--headless skips this line).\n";
    return RunAutoplayRace();
  }
  if (window == WindowPlace::NoDisplay) {
    if (!options.screenshot.empty()) {
      std::cerr << "mechakart: --screenshot needs a display, and there is none here (DISPLAY is not set)\n";
      return 1;
    }
    std::cout
        << "No display here: playing the headless autoplay race instead (--headless skips this line).\n";
    return RunAutoplayRace();
  }
  // Both cases without a window have returned by now; RunWindow itself tells a screenshot from a
  // played race.
  return RunWindow(options);
}

}  // namespace app
