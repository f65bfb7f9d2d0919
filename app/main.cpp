#include "app/command.h"
#include "engine/window/sdl_audio_backend.h"

int main(int argc, char** argv) {
  // The program plays sound through SDL2_mixer wherever it asks for the device.
  engine::SdlAudioBackend::RegisterOpener();
  return app::RunMechakart(argc, argv);
}
