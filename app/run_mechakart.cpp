#include <iostream>

#include "app/command.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/settings.h"
#include "engine/host/host_message_list.h"
#include "engine/host/host_messages.h"

#ifndef MECHAKART_VERSION
#define MECHAKART_VERSION "0.0.0"
#endif

namespace app {

namespace {

// The settings store is saved when the program ends, like a closing game does;
// a failure is reported but does not change the command's own result.
void SaveSettingsOnExit() {
  try {
    engine::Settings::Instance().Save();
  } catch (const engine::EngineError& error) {
    std::cerr << "mechakart: " << error.what() << "\n";
  }
}

}  // namespace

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

  // What an Android host would send at start-up, for desktop runs and tests.
  std::vector<std::string> hostMessages;
  std::string hostMessageFile;
  root.add_option("--host-message", hostMessages,
                  "Post a host message at start-up, as Name=Value (repeatable); it reaches only the "
                  "handler registered for that name")
      ->type_name("NAME=VALUE")
      ->allow_extra_args(false);
  root.add_option(
          "--host-messages", hostMessageFile,
          "Post the host messages of a file at start-up: one Name=Value per line, '#' starts a comment")
      ->type_name("FILE");

  std::vector<Command> commands = {AddRaceCommand(root), AddTablesCommand(root), AddRoadCommand(root),
                                   AddProfileCommand(root)};
  try {
    root.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return root.exit(e);
  }

  if (!dataDir.empty()) engine::SetAssetsRoot(dataDir);
  if (!saveDir.empty()) engine::SetWritableFolder(saveDir);
  engine::UseDefaultLogFile();

  // Read everything before posting anything, so a bad file posts nothing.
  std::vector<engine::HostMessageText> startupMessages;
  try {
    if (!hostMessageFile.empty()) startupMessages = engine::ReadHostMessageFile(hostMessageFile);
    for (const std::string& text : hostMessages) startupMessages.push_back(engine::ParseHostMessage(text));
  } catch (const engine::EngineError& error) {
    std::cerr << "mechakart: " << error.what() << "\n";
    return 2;
  }
  for (engine::HostMessageText& message : startupMessages) {
    engine::HostMessages::Instance().Post(std::move(message.method), std::move(message.argument));
  }

  int status = -1;
  for (const Command& command : commands) {
    if (command.node->parsed()) {
      status = command.run();
      break;
    }
  }
  // No subcommand: the game's main job, the autoplay race.
  if (status < 0) status = RunAutoplayRace();
  SaveSettingsOnExit();
  return status;
}

}  // namespace app
