// The mechakart command line: one binary, one subcommand per job. Each
// subcommand lives in its own file and registers itself through Add*Command.
#pragma once

#include <functional>
#include <vector>

#include <CLI/CLI.hpp>

namespace app {

// A registered subcommand: its CLI11 node and what runs when it was given.
struct Command {
  CLI::App* node = nullptr;
  std::function<int()> run;
};

Command AddRaceCommand(CLI::App& root);
Command AddTablesCommand(CLI::App& root);
Command AddRoadCommand(CLI::App& root);
Command AddProfileCommand(CLI::App& root);

// The game's main job: a headless race with the profile's level and hero,
// driven by the autopilot.
int RunAutoplayRace();

// Parses the arguments, applies --data-dir and --save-dir, runs the chosen
// subcommand (or the default job) and returns the exit status.
int RunMechakart(int argc, const char* const* argv);

}  // namespace app
