#include "app/command.h"

namespace app {

Command AddTablesCommand(CLI::App& root) {
  return AddUnavailableCommand(root, "tables", "Check the shipped design tables");
}

}  // namespace app
