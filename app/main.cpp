#include "app/command.h"
#include "app/play_window.h"

int main(int argc, char** argv) {
  // The program plays sound through the window layer wherever it asks for the device.
  app::RegisterSoundDevice();
  return app::RunMechakart(argc, argv);
}
