/*
 * Compiles and links a pair of GLSL ES sources into a program, and uploads RGBA pixels to
 * textures. Compile and link failures are thrown as WindowError carrying the driver's log. A
 * GlProgram owns one GL name, with 0 meaning none, and needs its context current when built or
 * destroyed.
 */
#include "engine/window/gl_program.h"

#include <utility>

#include <fmt/format.h>

namespace engine {
namespace {

GLuint Compile(std::string_view name, GLenum stage, std::string_view source) {
  const std::string text = "#version 300 es\nprecision mediump float;\n" + std::string(source);
  const GLuint shader = gl::glCreateShader(stage);
  const char* pointer = text.c_str();
  gl::glShaderSource(shader, 1, &pointer, nullptr);
  gl::glCompileShader(shader);
  GLint ok = 0;
  gl::glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    gl::glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    gl::glDeleteShader(shader);
    throw WindowError(fmt::format("the {} shader \"{}\" does not compile: {}",
                                  stage == GL_VERTEX_SHADER ? "vertex" : "fragment", name, log));
  }
  return shader;
}

}  // namespace

// Pass 0 to create a texture; the caller must keep the returned name. Linear filtering is set
// because GL's default minifying filter needs mipmaps, and none are made.
GLuint FillTexture(GLuint texture, int width, int height, const void* pixels) {
  if (!texture) gl::glGenTextures(1, &texture);
  gl::glBindTexture(GL_TEXTURE_2D, texture);
  gl::glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

GlProgram::GlProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource) {
  const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
  const GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  id_ = gl::glCreateProgram();
  gl::glAttachShader(id_, vertex);
  gl::glAttachShader(id_, fragment);
  gl::glLinkProgram(id_);
  // Attached shaders are only marked here and go with the program.
  gl::glDeleteShader(vertex);
  gl::glDeleteShader(fragment);
  GLint ok = 0;
  gl::glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    gl::glGetProgramInfoLog(id_, sizeof log, nullptr, log);
    gl::glDeleteProgram(id_);
    id_ = 0;
    throw WindowError(fmt::format("the shader \"{}\" does not link: {}", name, log));
  }
}

GlProgram::~GlProgram() {
  if (id_) gl::glDeleteProgram(id_);
}

// The source is left at 0, so one object alone deletes the program.
GlProgram::GlProgram(GlProgram&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
  if (this != &other) {
    if (id_) gl::glDeleteProgram(id_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

}  // namespace engine
