/*
 * Opens the four libraries in the order of kSonames and fills one pointer per listed function by
 * its name. The library number in each list entry is an index into kSonames, so the two must stay
 * in step.
 */
#include "engine/window/sdl_library.h"

#include <dlfcn.h>

#include <array>

#include <fmt/format.h>

namespace engine::sdl {
namespace {

constexpr std::array<const char*, 4> kSonames = {"libSDL2-2.0.so.0", "libSDL2_ttf-2.0.so.0",
                                                 "libSDL2_mixer-2.0.so.0", "libSDL2_image-2.0.so.0"};

Functions Load() {
  std::array<void*, kSonames.size()> libraries{};
  for (size_t i = 0; i < kSonames.size(); ++i) {
    libraries[i] = dlopen(kSonames[i], RTLD_NOW | RTLD_GLOBAL);
    if (!libraries[i]) throw SdlMissing(fmt::format("cannot load {}: {}", kSonames[i], dlerror()));
  }
  Functions functions;
#define MECHAKART_SDL_FIND(library, name)                                                        \
  functions.name = reinterpret_cast<decltype(functions.name)>(dlsym(libraries[library], #name)); \
  if (!functions.name) throw SdlMissing(fmt::format("{} has no function {}", kSonames[library], #name));
  MECHAKART_SDL_FUNCTIONS(MECHAKART_SDL_FIND)
#undef MECHAKART_SDL_FIND
  return functions;
}

}  // namespace

// The static is filled by the first call, once even with several threads; if Load throws, it stays
// unset and the next call tries again.
const Functions& Loaded() {
  // The libraries stay open to the end of the program, as linked ones would.
  static const Functions functions = Load();
  return functions;
}

}  // namespace engine::sdl
