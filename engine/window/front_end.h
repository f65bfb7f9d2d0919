// FrontEnd: the desktop window. It opens an SDL2 window with an OpenGL ES 3.0
// context, draws each frame what the engine holds (the main camera's view of
// the scene, then the UI canvas over it), hands the window's events to the
// engine's input, and reads the picture back for screenshots.
//
// The UI canvas keeps a height of kCanvasHeight units whatever the window's
// size: the UISystem's screen is the window scaled to that height, so a
// resized window shows the same layout, centred, with more or less room at
// the sides. Headless programs never make one.
#pragma once

#include <memory>
#include <string>

#include "engine/window/gl_program.h"
#include "engine/window/image.h"
#include "engine/window/key_bindings.h"

struct SDL_Window;

namespace engine {

class SceneRenderer;
class SdlInput;
class UIRenderer;

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  std::string title = "MechaKart";
};

class FrontEnd {
 public:
  static constexpr float kCanvasHeight = 720.0f;
  static constexpr int kMinSize = 64;
  static constexpr int kMaxSize = 8192;

  // Whether a window can be opened here: a display is named (DISPLAY or
  // WAYLAND_DISPLAY) and SDL's video starts on it.
  static bool DisplayAvailable();

  // WindowError when no window or GL ES 3 context can be made.
  explicit FrontEnd(const WindowOptions& options);
  ~FrontEnd();
  FrontEnd(const FrontEnd&) = delete;
  FrontEnd& operator=(const FrontEnd&) = delete;

  // Takes every pending window event: input goes to the engine, a resize is
  // applied. False once the window was closed.
  bool HandleEvents();
  // Draws the frame into the back buffer; Present shows it.
  void Render();
  void Present();
  // The back buffer as drawn by the last Render.
  Image ReadPixels() const;

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Window pixels per canvas unit.
  float UIScale() const { return static_cast<float>(height_) / kCanvasHeight; }
  void Resize(int width, int height);

  KeyBindings& Keys() { return keys_; }
  SceneRenderer& Scene() { return *scene_; }
  UIRenderer& UI() { return *ui_; }
  const DrawCounts& LastCounts() const { return counts_; }

 private:
  void ApplySize();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  bool closed_ = false;
  KeyBindings keys_;
  std::unique_ptr<SdlInput> input_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<UIRenderer> ui_;
  DrawCounts counts_;
};

}  // namespace engine
