/*
 * Brings up SDL, the window, the GL context and the renderers in that order, and takes the
 * renderers down before the context. The drawable's size in pixels, width_ and height_, ties the
 * rest together: start-up, Resize and size events refresh it and pass it to the UISystem, while
 * drawing, screenshots and mouse scaling read it. A frame runs HandleEvents, Render, ReadPixels if
 * a picture is wanted, then Present.
 */
#include "engine/window/front_end.h"
#include "engine/window/sdl_library.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_system.h"
#include "engine/window/scene_renderer.h"
#include "engine/window/sdl_input.h"
#include "engine/window/ui_renderer.h"

namespace engine {
namespace {

// A variable set to an empty string counts as unset.
bool Named(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

}  // namespace

bool FrontEnd::DisplayAvailable() {
  if (!Named("DISPLAY") && !Named("WAYLAND_DISPLAY")) return false;
  // Video already running is left alone; otherwise it is started only as a probe and stopped
  // again.
  if (sdl::SDL_WasInit(SDL_INIT_VIDEO)) return true;
  if (sdl::SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  sdl::SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return true;
}

FrontEnd::FrontEnd(const WindowOptions& options) {
  sdl::SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
  // Keeps a finger from also arriving as a mouse press, which would count one tap twice.
  sdl::SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (sdl::SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
    throw WindowError(fmt::format("SDL's video does not start: {}", sdl::SDL_GetError()));
  }
  // SDL reads these when it creates the window and context, so they must come first.
  sdl::SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  sdl::SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  sdl::SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  sdl::SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  sdl::SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  width_ = std::clamp(options.width, kMinSize, kMaxSize);
  height_ = std::clamp(options.height, kMinSize, kMaxSize);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = sdl::SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  width_, height_, flags);
  if (!window_) {
    // The text is copied before the clean-up, whose SDL calls may overwrite it. The destructor
    // does not run when a constructor throws, so the clean-up is done by hand here.
    const std::string why = sdl::SDL_GetError();
    sdl::SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    throw WindowError(fmt::format("the window does not open: {}", why));
  }
  context_ = sdl::SDL_GL_CreateContext(window_);
  if (!context_) {
    const std::string why = sdl::SDL_GetError();
    sdl::SDL_DestroyWindow(window_);
    sdl::SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    throw WindowError(fmt::format("no OpenGL ES 3.0 context: {}", why));
  }
  // Swaps do not wait for the display's refresh, so Present does not pace the loop.
  sdl::SDL_GL_SetSwapInterval(0);
  input_ = std::make_unique<SdlInput>(keys_);
  try {
    scene_ = std::make_unique<SceneRenderer>();
    ui_ = std::make_unique<UIRenderer>();
  } catch (...) {
    sdl::SDL_GL_DeleteContext(context_);
    sdl::SDL_DestroyWindow(window_);
    sdl::SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    throw;
  }
  sdl::SDL_GL_GetDrawableSize(window_, &width_, &height_);
  ApplySize();
  GLint depthBits = 0;
  gl::glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE,
                                            &depthBits);
  Log("window: {}x{}, depth {} bits, {} on {}", width_, height_, depthBits,
      reinterpret_cast<const char*>(gl::glGetString(GL_VERSION)),
      reinterpret_cast<const char*>(gl::glGetString(GL_RENDERER)));
}

FrontEnd::~FrontEnd() {
  keys_.ReleaseAll();
  ui_.reset();
  scene_.reset();
  input_.reset();
  sdl::SDL_GL_DeleteContext(context_);
  sdl::SDL_DestroyWindow(window_);
  // SDL's video stays up for the rest of the process: quitting it unloads the
  // GL driver, and a window opened later would load it again.
}

// Dividing by the scale fixes the height at 720 units: a 1000x500 drawable has scale 0.694 and
// gives 1440x720.
void FrontEnd::ApplySize() {
  UISystem::Instance().SetScreenSize(
      {static_cast<float>(width_) / UIScale(), static_cast<float>(height_) / UIScale()});
}

void FrontEnd::Resize(int width, int height) {
  sdl::SDL_SetWindowSize(window_, std::clamp(width, kMinSize, kMaxSize),
                         std::clamp(height, kMinSize, kMaxSize));
  sdl::SDL_GL_GetDrawableSize(window_, &width_, &height_);
  ApplySize();
}

bool FrontEnd::HandleEvents() {
  SDL_Event event;
  while (sdl::SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) closed_ = true;
    if (event.type == SDL_WINDOWEVENT) {
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        sdl::SDL_GL_GetDrawableSize(window_, &width_, &height_);
        ApplySize();
      }
      // Key releases made while another window has the focus do not arrive here, so held keys
      // would stay down.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) keys_.ReleaseAll();
      continue;
    }
    int logicalWidth = 0;
    int logicalHeight = 0;
    sdl::SDL_GetWindowSize(window_, &logicalWidth, &logicalHeight);
    // Mouse positions come in window points; the drawable may be larger (high DPI).
    const float pointsToPixels =
        logicalWidth > 0 ? static_cast<float>(width_) / static_cast<float>(logicalWidth) : 1.0f;
    // In a 1280-point-wide window with a 2560x1440 drawable, 2 pixels per point over a scale of 2
    // gives 1 canvas unit per point.
    input_->Handle(event, logicalWidth, logicalHeight, pointsToPixels / UIScale());
  }
  return !closed_;
}

void FrontEnd::Render() {
  counts_ = {};
  sdl::SDL_GL_MakeCurrent(window_, context_);
  gl::glBindFramebuffer(GL_FRAMEBUFFER, 0);
  scene_->BeginFrame();
  if (Camera* camera = Camera::Main()) {
    if (camera->PixelWidth() != width_ || camera->PixelHeight() != height_)
      camera->SetPixelSize(width_, height_);
    scene_->Draw(*camera, width_, height_, counts_);
  } else {
    // Without a main camera the last frame's picture has to be cleared here before the UI is
    // drawn.
    gl::glViewport(0, 0, width_, height_);
    gl::glClearColor(0.08f, 0.1f, 0.16f, 1.0f);
    gl::glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  ui_->Draw(width_, height_, UIScale(), counts_, scene_.get());
  scene_->EndFrame();
}

void FrontEnd::Present() {
  sdl::SDL_GL_SwapWindow(window_);
}

// Must run before Present, since a swap leaves the back buffer's contents undefined.
Image FrontEnd::ReadPixels() const {
  gl::glFinish();
  std::vector<Pixel> rows(static_cast<size_t>(width_) * static_cast<size_t>(height_));
  gl::glPixelStorei(GL_PACK_ALIGNMENT, 1);
  gl::glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  Image image(width_, height_);
  // GL's first row is the bottom one and the image's is the top: at height 720, row 0 comes from
  // row 719.
  for (int y = 0; y < height_; ++y) {
    std::memcpy(&image.Pixels()[static_cast<size_t>(y) * static_cast<size_t>(width_)],
                &rows[static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(width_)],
                static_cast<size_t>(width_) * sizeof(Pixel));
  }
  // Blending can leave alpha below 255, which would make the saved picture see-through.
  for (Pixel& pixel : image.Pixels()) pixel.a = 255;
  return image;
}

}  // namespace engine
