#include <iostream>

#include "app/command.h"
#include "engine/core/paths.h"
#include "engine/core/settings.h"

#ifndef MECHAKART_VERSION
#define MECHAKART_VERSION "0.0.0"
#endif

namespace app {

Command AddUnavailableCommand(CLI::App& root, const std::string& name, const std::string& about) {
  CLI::App* node = root.add_subcommand(name, about + " (not available yet)");
  node->allow_extras();
  node->prefix_command();
  return {node, [name] {
            std::cerr << "mechakart: '" << name << "' is not available yet in this build\n";
            return 2;
          }};
}

int RunMechakart(int argc, const char* const* argv) {
  CLI::App root{"MechaKart: kart racing with cars that turn into fighting robots.", "mechakart"};
  root.set_version_flag("--version", std::string("mechakart ") + MECHAKART_VERSION);
  root.require_subcommand(0, 1);

  std::string dataDir;
  std::string saveDir;
  root.add_option("--data-dir", dataDir, "Assets folder (holds Data/); default: found next to the executable")
      ->check(CLI::ExistingDirectory);
  root.add_option("--save-dir", saveDir,
                  "Writable folder for the profile and settings; default: $XDG_DATA_HOME/mechakart");

  std::vector<Command> commands = {AddRaceCommand(root), AddTablesCommand(root), AddRoadCommand(root),
                                   AddProfileCommand(root)};
  try {
    root.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return root.exit(e);
  }

  if (!dataDir.empty()) engine::SetAssetsRoot(dataDir);
  if (!saveDir.empty()) engine::SetWritableFolder(saveDir);

  for (const Command& command : commands) {
    if (command.node->parsed()) return command.run();
  }
  // No subcommand: the game's main job. Until a race can run, that is the help.
  std::cout << root.help();
  return 0;
}

}  // namespace app
