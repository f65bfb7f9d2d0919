// The small OpenGL ES 3 helpers the renderers share: a linked shader program
// with its uniform look-ups, and the counts of one frame's draw calls and
// triangles. Only code in engine/window includes GL.
#pragma once

#include "engine/window/gl_library.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/errors.h"

namespace engine {

// A shader that does not compile or link, or a GL context that cannot be made.
class WindowError : public EngineError {
 public:
  using EngineError::EngineError;
};

struct DrawCounts {
  int drawCalls = 0;
  int64_t triangles = 0;

  void Add(int64_t trianglesDrawn) {
    ++drawCalls;
    triangles += trianglesDrawn;
  }
};

// Fills `texture` (made when 0) with an RGBA image, linear and clamped;
// `pixels` may be null for a render target. Returns the texture.
GLuint FillTexture(GLuint texture, int width, int height, const void* pixels);
inline GLuint MakeTexture(int width, int height, const void* pixels) {
  return FillTexture(0, width, height, pixels);
}

class GlProgram {
 public:
  GlProgram() = default;
  // Compiles both stages ("#version 300 es" is prepended) and links them;
  // WindowError with the driver's log on failure.
  GlProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);
  ~GlProgram();
  GlProgram(GlProgram&& other) noexcept;
  GlProgram& operator=(GlProgram&& other) noexcept;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  GLuint Id() const { return id_; }
  void Use() const { gl::glUseProgram(id_); }
  GLint Uniform(const char* name) const { return gl::glGetUniformLocation(id_, name); }

 private:
  GLuint id_ = 0;
};

}  // namespace engine
