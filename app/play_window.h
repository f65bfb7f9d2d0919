// The window's part in playing: whether the window can open here, its size
// rule and the window race itself. A program built without the window layer
// (MECHAKART_WINDOW off, as in the arm64 preset) has none, and says so.
#pragma once

#include <memory>
#include <string>

#include "app/command.h"

namespace app {

enum class WindowPlace { Ready, NoDisplay, NotBuilt };
WindowPlace WindowHere();

// What is wrong with a --size text ("1280x720"), or "" when it is a size the
// window can open at.
std::string WindowSizeProblem(const std::string& text);

// Makes the window layer's sound (SDL2_mixer) the engine's audio device
// opener; without the window layer the engine's silent device stays.
void RegisterSoundDevice();

// Opens the window and plays in it until it is closed (or writes the frame
// of --screenshot); the exit status.
int RunWindow(const PlayOptions& options);

// Opens the window and, for as long as the returned handle lives, draws in it
// every frame the World steps, paced to the game's frame rate: a headless
// session (a script) played visibly. EngineError when no window can open here.
std::shared_ptr<void> ShowEveryFrame();

}  // namespace app
