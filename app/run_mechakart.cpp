#include <iostream>

#include <fmt/format.h>

#include "app/command.h"
#include "app/option_checks.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/settings.h"
#include "engine/core/text_bytes.h"
#include "engine/host/host_message_list.h"
#include "engine/host/host_messages.h"
#include "engine/host/local_ad_provider.h"

#ifndef MECHAKART_VERSION
#define MECHAKART_VERSION "0.0.0"
#endif

namespace app {

int RunAtBoundary(const std::function<int()>& job) {
  std::string message;
  try {
    return job();
  } catch (const engine::EngineError& error) {
    message = error.what();
  } catch (const std::exception& error) {
    message = fmt::format("unexpected error: {}", error.what());
  } catch (...) {
    message = "unexpected error of unknown kind";
  }
  std::cout.flush();
  std::cerr << "mechakart: " << message << "\n";
  return 1;
}

namespace {

constexpr int kRefused = 2;
// CLI11's messages repeat the arguments they could not take.
constexpr std::size_t kParseErrorShown = 4 * engine::kShownTextLimit;

std::string ParseFailureMessage(const CLI::App* /*app*/, const CLI::Error& error) {
  return engine::EscapeForDisplay(error.what(), kParseErrorShown) +
         "\nRun with --help for more information.\n";
}

// Everything but the final save of the settings; `saveSettings` says whether
// the command that ran leaves that save to the program.
int RunCommandLine(int argc, const char* const* argv, bool& saveSettings) {
  CLI::App root{"MechaKart: kart racing with cars that turn into fighting robots.", "mechakart"};
  root.set_version_flag("--version", std::string("mechakart ") + MECHAKART_VERSION);
  root.require_subcommand(0, 1);
  root.failure_message(ParseFailureMessage);

  std::string dataDir;
  std::string saveDir;
  root.add_option("--data-dir", dataDir, "Assets folder (holds Data/); default: found next to the executable")
      ->check(NotEmpty("the assets folder"))
      ->check(CLI::ExistingDirectory);
  root.add_option("--save-dir", saveDir,
                  "Writable folder for the profile and settings; default: $XDG_DATA_HOME/mechakart")
      ->check(NotEmpty("the writable folder"));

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
      ->type_name("FILE")
      ->check(NotEmpty("a file"));

  PlayOptions play;
  AddPlayOptions(root, play);

  // How the desktop's own ad networks behave in this run.
  std::vector<std::string> adBehaviours;
  root.add_option("--ads", adBehaviours,
                  "How a desktop ad network behaves in this run, as NAME=WORDS (repeatable): NAME is "
                  "primary, video, secondary, location or all; WORDS, comma-separated, from fill, "
                  "no-fill, load-error, show-error, skip, load:SECONDS, show:SECONDS. The settings "
                  "key AdProviders (NAME=WORDS;NAME=WORDS) keeps a behaviour for every run")
      ->type_name("NAME=WORDS")
      ->allow_extra_args(false);

  StartupInputs startup;
  std::vector<Command> commands = {AddRaceCommand(root, startup), AddTablesCommand(root),
                                   AddRoadCommand(root),          AddProfileCommand(root),
                                   AddSoundsCommand(root),        AddScriptCommand(root),
                                   AddBalanceCommand(root),       AddCampaignCommand(root)};
  try {
    root.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return root.exit(e) == 0 ? 0 : kRefused;
  }

  const Command* chosen = nullptr;
  for (const Command& command : commands) {
    if (command.node->parsed()) chosen = &command;
  }
  saveSettings = !(chosen && chosen->onlyLooks && chosen->onlyLooks());

  if (!dataDir.empty()) engine::SetAssetsRoot(dataDir);
  if (!saveDir.empty()) engine::SetWritableFolder(saveDir);
  // A command that only looks leaves the save folder as it is, log included.
  if (saveSettings) {
    engine::UseDefaultLogFile();
  } else {
    engine::SetLogFile({});
  }

  // Read everything before posting anything, so a bad file posts nothing.
  std::vector<engine::HostMessageText> startupMessages;
  try {
    if (!hostMessageFile.empty()) startupMessages = engine::ReadHostMessageFile(hostMessageFile);
    for (const std::string& text : hostMessages) startupMessages.push_back(engine::ParseHostMessage(text));
  } catch (const engine::EngineError& error) {
    std::cerr << "mechakart: " << error.what() << "\n";
    return kRefused;
  }
  std::vector<engine::LocalAdBehaviourText> adOverrides;
  try {
    for (const std::string& text : adBehaviours) adOverrides.push_back(CheckedAdBehaviour(text));
  } catch (const engine::EngineError& error) {
    std::cerr << "mechakart: --ads: " << error.what() << "\n";
    return kRefused;
  }
  engine::LocalAdBehaviours::ClearOverrides();
  for (const engine::LocalAdBehaviourText& text : adOverrides) engine::LocalAdBehaviours::AddOverride(text);
  for (const engine::HostMessageText& message : startupMessages)
    engine::HostMessages::Instance().Post(message.method, message.argument);
  startup.adBehaviours = std::move(adOverrides);
  startup.hostMessages = std::move(startupMessages);

  // No subcommand: the game's main job, playing.
  return chosen ? chosen->run() : RunPlay(play);
}

}  // namespace

int RunMechakart(int argc, const char* const* argv) {
  bool saveSettings = false;
  int status = RunAtBoundary([&] { return RunCommandLine(argc, argv, saveSettings); });
  // The settings store is saved when the program ends, like a closing game
  // does, even after a failure; a failed save is a failure of the run.
  if (saveSettings) {
    const int saved = RunAtBoundary([] {
      engine::Settings::Instance().Save();
      return 0;
    });
    if (status == 0) status = saved;
  }
  return status;
}

}  // namespace app
