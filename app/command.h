// The mechakart command line: one binary, one subcommand per job. Each
// subcommand lives in its own file and registers itself through Add*Command.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>

#include "engine/host/host_message_list.h"
#include "engine/host/local_ad_provider.h"

namespace app {

// A registered subcommand: its CLI11 node and what runs when it was given.
struct Command {
  Command(CLI::App* node, std::function<int()> run, std::function<bool()> onlyLooks = {})
      : node(node), run(std::move(run)), onlyLooks(std::move(onlyLooks)) {}

  CLI::App* node = nullptr;
  std::function<int()> run;
  // True when the command as given only looks at what is saved: the program
  // then leaves the settings file and the log file as they are. When unset,
  // the settings are saved at exit, as a closing game saves them.
  std::function<bool()> onlyLooks;
};

// What the command line gives the game at start-up besides a subcommand's
// own options, as checked and applied before the subcommand runs: the host
// messages posted (--host-message, --host-messages) and the ad networks'
// behaviours for this run (--ads). The race records them.
struct StartupInputs {
  std::vector<engine::HostMessageText> hostMessages;
  std::vector<engine::LocalAdBehaviourText> adBehaviours;
};

// The race command reads `startup` when it runs, once the command line is parsed.
Command AddRaceCommand(CLI::App& root, const StartupInputs& startup);
Command AddTablesCommand(CLI::App& root);
Command AddRoadCommand(CLI::App& root);
Command AddProfileCommand(CLI::App& root);
Command AddSoundsCommand(CLI::App& root);
Command AddScriptCommand(CLI::App& root);
Command AddBalanceCommand(CLI::App& root);
Command AddCampaignCommand(CLI::App& root);

// The game's main job: a headless race with the profile's level and hero,
// driven by the autopilot.
int RunAutoplayRace();

// How the program plays when no subcommand is given.
struct PlayOptions {
  bool headless = false;
  bool autopilot = false;
  std::string size;
  bool fullscreen = false;
  bool endless = false;
  bool noGhost = false;
  std::string screenshot;
  std::string at;
};
void AddPlayOptions(CLI::App& root, PlayOptions& options);
// The window when a display is there (else the autoplay race, said in a line).
int RunPlay(const PlayOptions& options);

// Parses the arguments, applies --data-dir and --save-dir, runs the chosen
// subcommand (or the default job), saves the settings and returns the exit
// status: 0 done, 1 failed, 2 refused (a bad option or input).
int RunMechakart(int argc, const char* const* argv);

// The boundary of the command line: runs `job` and returns its exit status.
// An exception that reaches it ends the job with a message on stderr, after
// what the job wrote to stdout so far, and exit status 1.
int RunAtBoundary(const std::function<int()>& job);

}  // namespace app
