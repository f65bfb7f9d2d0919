// The sound output of the machine. A build with a mixer (the window build)
// installs an opener at start-up; a headless build has none, and the game then
// runs on the silent backend. The opener is asked only by a program that wants
// real sound, so that tests and headless runs never touch a device.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"

namespace engine {

// Opens the device and returns a backend playing on it, or null with `error`
// saying why (no device, the mixer refused the format, ...).
using AudioDeviceOpener = std::function<std::unique_ptr<AudioBackend>(std::string& error)>;

// Null removes the opener.
void SetAudioDeviceOpener(AudioDeviceOpener opener);
bool HasAudioDeviceOpener();

// A backend on the device, or null with `error` set: "no audio output in this
// build" when no opener is installed, else the opener's own reason.
std::unique_ptr<AudioBackend> OpenAudioDevice(std::string& error);

}  // namespace engine
