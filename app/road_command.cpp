#include "app/command.h"

namespace app {

Command AddRoadCommand(CLI::App& root) {
  return AddUnavailableCommand(root, "road", "The road authoring tool");
}

}  // namespace app
