#include "app/command.h"

namespace app {

Command AddRaceCommand(CLI::App& root) {
  return AddUnavailableCommand(root, "race", "One headless race with an autopilot");
}

}  // namespace app
