/*
 * Keeps one process-wide opener function and calls it to turn a request for real sound into a
 * backend or a reason for failure.
 */
#include "engine/audio/audio_device.h"

#include <utility>

namespace engine {
namespace {

// A function-local static is built on first use, so an opener installed during static
// initialisation finds it ready.
AudioDeviceOpener& Opener() {
  static AudioDeviceOpener opener;
  return opener;
}

}  // namespace

void SetAudioDeviceOpener(AudioDeviceOpener opener) {
  Opener() = std::move(opener);
}

bool HasAudioDeviceOpener() {
  return static_cast<bool>(Opener());
}

std::unique_ptr<AudioBackend> OpenAudioDevice(std::string& error) {
  error.clear();
  if (!Opener()) {
    error = "no audio output in this build";
    return nullptr;
  }
  std::unique_ptr<AudioBackend> backend = Opener()(error);
  if (!backend && error.empty()) error = "the audio device did not open";
  return backend;
}

}  // namespace engine
