// The SDL2 libraries (SDL2, SDL2_ttf, SDL2_mixer, SDL2_image), opened the
// first time the window, the sound device or an image asks for one of their
// functions rather than when the program starts: a program that opens none of
// them (a headless race, a table check) loads neither them nor the fifty-odd
// libraries they bring (X11, Wayland, PulseAudio, the codecs), which would
// otherwise cost every run of it some twenty milliseconds and eight megabytes.
//
// Call sdl::SDL_Init(...) where the SDL headers say SDL_Init(...): every
// function the window code uses is listed below, typed by the SDL headers
// themselves. A library or function that cannot be found throws SdlMissing.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_mixer.h>
#include <SDL2/SDL_ttf.h>

#include <stdexcept>
#include <utility>

// X(library, function) for every function called; the library is an index
// into the sonames of sdl_library.cpp.
#define MECHAKART_SDL_FUNCTIONS(X)     \
  X(0, SDL_InitSubSystem)              \
  X(0, SDL_QuitSubSystem)              \
  X(0, SDL_WasInit)                    \
  X(0, SDL_GetError)                   \
  X(0, SDL_SetHint)                    \
  X(0, SDL_Delay)                      \
  X(0, SDL_CreateWindow)               \
  X(0, SDL_DestroyWindow)              \
  X(0, SDL_GetWindowSize)              \
  X(0, SDL_SetWindowSize)              \
  X(0, SDL_GL_SetAttribute)            \
  X(0, SDL_GL_CreateContext)           \
  X(0, SDL_GL_DeleteContext)           \
  X(0, SDL_GL_MakeCurrent)             \
  X(0, SDL_GL_SetSwapInterval)         \
  X(0, SDL_GL_SwapWindow)              \
  X(0, SDL_GL_GetDrawableSize)         \
  X(0, SDL_PollEvent)                  \
  X(0, SDL_PushEvent)                  \
  X(0, SDL_GetKeyName)                 \
  X(0, SDL_GameControllerOpen)         \
  X(0, SDL_GameControllerClose)        \
  X(0, SDL_GameControllerName)         \
  X(0, SDL_GameControllerGetJoystick)  \
  X(0, SDL_JoystickInstanceID)         \
  X(0, SDL_CreateRGBSurfaceWithFormat) \
  X(0, SDL_ConvertSurfaceFormat)       \
  X(0, SDL_FreeSurface)                \
  X(1, TTF_Init)                       \
  X(1, TTF_WasInit)                    \
  X(1, TTF_OpenFont)                   \
  X(1, TTF_CloseFont)                  \
  X(1, TTF_GlyphIsProvided32)          \
  X(1, TTF_RenderUTF8_Blended_Wrapped) \
  X(2, Mix_OpenAudio)                  \
  X(2, Mix_CloseAudio)                 \
  X(2, Mix_AllocateChannels)           \
  X(2, Mix_LoadWAV)                    \
  X(2, Mix_FreeChunk)                  \
  X(2, Mix_GetChunk)                   \
  X(2, Mix_PlayChannel)                \
  X(2, Mix_HaltChannel)                \
  X(2, Mix_Pause)                      \
  X(2, Mix_Resume)                     \
  X(2, Mix_Paused)                     \
  X(2, Mix_Playing)                    \
  X(2, Mix_Volume)                     \
  X(3, IMG_Load)                       \
  X(3, IMG_SavePNG)

namespace engine::sdl {

class SdlMissing : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The functions, found in the libraries on the first call.
struct Functions {
#define MECHAKART_SDL_POINTER(library, name) decltype(&::name) name = nullptr;
  MECHAKART_SDL_FUNCTIONS(MECHAKART_SDL_POINTER)
#undef MECHAKART_SDL_POINTER
};
const Functions& Loaded();

// sdl::NAME(arguments) calls the library's NAME. The error macros
// (Mix_GetError, TTF_GetError, IMG_GetError) expand to SDL_GetError, so
// sdl::Mix_GetError() works too.
#define MECHAKART_SDL_CALL(library, name)              \
  template <typename... Args>                          \
  decltype(auto) name(Args&&... args) {                \
    return Loaded().name(std::forward<Args>(args)...); \
  }
MECHAKART_SDL_FUNCTIONS(MECHAKART_SDL_CALL)
#undef MECHAKART_SDL_CALL

}  // namespace engine::sdl
