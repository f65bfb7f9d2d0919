#include "app/command.h"

namespace app {

Command AddProfileCommand(CLI::App& root) {
  return AddUnavailableCommand(root, "profile", "Show, export or reset the saved profile");
}

}  // namespace app
