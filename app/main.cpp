#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/command.h"
#include "app/play_window.h"
#include "engine/core/log.h"

namespace {

// Ends the process once the command is through. By then every save is on
// disk (written atomically and flushed when it was made) and the window with
// its sound device is closed; what is left is the output still in the
// streams' buffers and the log file. Those are flushed and closed here, and
// then the process ends without freeing the world, the tables and the caches
// one object at a time: the system takes the whole address space back at
// once. The sanitizer builds take the ordinary exit, so that their leak check
// sees everything freed.
[[noreturn]] void EndProcess(int status) {
#ifdef MECHAKART_ORDINARY_EXIT
  std::exit(status);
#else
  engine::SetLogFile({});
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  std::_Exit(status);
#endif
}

}  // namespace

int main(int argc, char** argv) {
  // The program plays sound through the window layer wherever it asks for the device.
  app::RegisterSoundDevice();
  EndProcess(app::RunMechakart(argc, argv));
}
