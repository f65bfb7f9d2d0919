#include "engine/window/gl_library.h"

#include <dlfcn.h>

#include <fmt/format.h>

#include "engine/window/sdl_library.h"

namespace engine::gl {
namespace {

constexpr const char* kSoname = "libGLESv2.so.2";

Functions Load() {
  void* library = dlopen(kSoname, RTLD_NOW | RTLD_GLOBAL);
  if (!library) throw sdl::SdlMissing(fmt::format("cannot load {}: {}", kSoname, dlerror()));
  Functions functions;
#define MECHAKART_GL_FIND(name)                                                       \
  functions.name = reinterpret_cast<decltype(functions.name)>(dlsym(library, #name)); \
  if (!functions.name) throw sdl::SdlMissing(fmt::format("{} has no function {}", kSoname, #name));
  MECHAKART_GL_FUNCTIONS(MECHAKART_GL_FIND)
#undef MECHAKART_GL_FIND
  return functions;
}

}  // namespace

const Functions& Loaded() {
  // The library stays open to the end of the program, as a linked one would.
  static const Functions functions = Load();
  return functions;
}

}  // namespace engine::gl
