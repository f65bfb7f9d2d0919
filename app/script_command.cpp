// `mechakart script FILE`: plays a session from the menu scene by the lines of
// a script (or of standard input for "-"): taps by object path, keys, waits,
// races driven by the autopilot, and expectations on the screen shown. A
// failed expectation or a line that cannot run names the line and what was
// seen, and ends the run with status 1.
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "app/command.h"
#include "app/play_window.h"
#include "app/scratch_save_folder.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "game/frontend/ui_scene_module_table.h"
#include "game/scenes/menu_script.h"

namespace app {
namespace {

struct ScriptOptions {
  std::string file;
  bool noSave = false;
  bool verbose = false;
  bool window = false;
};

int RunScript(const ScriptOptions& options) {
  std::ifstream file;
  if (options.file != "-") {
    file.open(options.file);
    if (!file) {
      std::cerr << fmt::format("mechakart script: cannot read \"{}\"\n", options.file);
      return 2;
    }
  }
  std::istream& in = options.file == "-" ? std::cin : file;
  engine::SetLogToStderr(options.verbose);
  std::optional<ScratchSaveFolder> scratch;
  if (options.noSave) scratch.emplace();
  std::shared_ptr<void> shown;
  if (options.window) {
    try {
      shown = ShowEveryFrame();
    } catch (const engine::EngineError& error) {
      std::cerr << fmt::format("mechakart script: --window: {}\n", error.what());
      return 2;
    }
  }
  game::MenuScript script(std::cout);
  try {
    script.Start();
    script.RunAll(in);
  } catch (const game::MenuScriptError& error) {
    std::cout.flush();
    std::cerr << fmt::format("mechakart script: {}\n", error.what());
    return 1;
  }
  std::cout << fmt::format("Script done: {} on top\n",
                           game::UISceneModuleTypeName(game::MenuScript::TopModule()));
  return 0;
}

}  // namespace

Command AddScriptCommand(CLI::App& root) {
  auto options = std::make_shared<ScriptOptions>();
  CLI::App* node = root.add_subcommand(
      "script",
      "Play a session from the menu scene, headless, by the lines of a script: press PATH, key NAME "
      "(Escape, Return, Up, Down, Left, Right), type TEXT (into the text field a press selected), wait "
      "SECONDS, wait for NAME (until that screen is on top), drive autopilot, expect module NAME, "
      "expect text PATH TEXT, expect refused PATH, expect shown PATH, expect hidden PATH, show, "
      "clock +HOURS, profile, restart, host NAME=VALUE (a message of the Android host, such as "
      "SetOpenLuckyNumbersActivity=true; the menu's screens read the switches when they are built, so "
      "they show from the next restart or race on), seed N (the seed of the prizes' draws), tutorial done "
      "(the player has been through the tutorial); '#' starts a comment. The profile is saved at each "
      "scene change, as in the game");
  node->add_option("file", options->file, "The script, or - for standard input")->required();
  node->add_flag("--no-save", options->noSave,
                 "Play on a scratch copy of the save folder, so that nothing there changes");
  node->add_flag("--verbose", options->verbose, "Show the engine log while playing");
  node->add_flag("--window", options->window,
                 "Play the script visibly: every frame is drawn in a window, at the game's pace");
  return {node, [options] { return RunScript(*options); }, [options] { return options->noSave; }};
}

}  // namespace app
