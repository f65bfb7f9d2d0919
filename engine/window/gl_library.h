// The OpenGL ES 3 functions the window draws with, found in libGLESv2 the
// first time one is called rather than linked: a program that opens no window
// (a headless race, a table check) then never loads the GL libraries. As with
// SDL (sdl_library.h), call gl::glClear(...) where the GL headers say
// glClear(...); a library or function that cannot be found throws
// sdl::SdlMissing.
#pragma once

#include <GLES3/gl3.h>

#include <utility>

// X(function) for every GL function called.
#define MECHAKART_GL_FUNCTIONS(X)          \
  X(glActiveTexture)                       \
  X(glAttachShader)                        \
  X(glBindBuffer)                          \
  X(glBindFramebuffer)                     \
  X(glBindRenderbuffer)                    \
  X(glBindTexture)                         \
  X(glBindVertexArray)                     \
  X(glBlendFunc)                           \
  X(glBlendFuncSeparate)                   \
  X(glBufferData)                          \
  X(glCheckFramebufferStatus)              \
  X(glClear)                               \
  X(glClearColor)                          \
  X(glCompileShader)                       \
  X(glCreateProgram)                       \
  X(glCreateShader)                        \
  X(glDeleteBuffers)                       \
  X(glDeleteFramebuffers)                  \
  X(glDeleteProgram)                       \
  X(glDeleteRenderbuffers)                 \
  X(glDeleteShader)                        \
  X(glDeleteTextures)                      \
  X(glDeleteVertexArrays)                  \
  X(glDepthFunc)                           \
  X(glDepthMask)                           \
  X(glDepthRangef)                         \
  X(glDisable)                             \
  X(glDrawArrays)                          \
  X(glEnable)                              \
  X(glEnableVertexAttribArray)             \
  X(glFinish)                              \
  X(glFramebufferRenderbuffer)             \
  X(glFramebufferTexture2D)                \
  X(glGenBuffers)                          \
  X(glGenFramebuffers)                     \
  X(glGenRenderbuffers)                    \
  X(glGenTextures)                         \
  X(glGenVertexArrays)                     \
  X(glGetFramebufferAttachmentParameteriv) \
  X(glGetIntegerv)                         \
  X(glGetProgramInfoLog)                   \
  X(glGetProgramiv)                        \
  X(glGetShaderInfoLog)                    \
  X(glGetShaderiv)                         \
  X(glGetString)                           \
  X(glGetUniformLocation)                  \
  X(glLinkProgram)                         \
  X(glPixelStorei)                         \
  X(glPolygonOffset)                       \
  X(glReadPixels)                          \
  X(glRenderbufferStorage)                 \
  X(glScissor)                             \
  X(glShaderSource)                        \
  X(glTexImage2D)                          \
  X(glTexParameteri)                       \
  X(glUniform1f)                           \
  X(glUniform1i)                           \
  X(glUniform2f)                           \
  X(glUniform3f)                           \
  X(glUniform4f)                           \
  X(glUniformMatrix4fv)                    \
  X(glUseProgram)                          \
  X(glVertexAttribPointer)                 \
  X(glViewport)

namespace engine::gl {

// The functions, found in the library on the first call.
struct Functions {
#define MECHAKART_GL_POINTER(name) decltype(&::name) name = nullptr;
  MECHAKART_GL_FUNCTIONS(MECHAKART_GL_POINTER)
#undef MECHAKART_GL_POINTER
};
const Functions& Loaded();

// gl::NAME(arguments) calls the library's NAME.
#define MECHAKART_GL_CALL(name)                        \
  template <typename... Args>                          \
  decltype(auto) name(Args&&... args) {                \
    return Loaded().name(std::forward<Args>(args)...); \
  }
MECHAKART_GL_FUNCTIONS(MECHAKART_GL_CALL)
#undef MECHAKART_GL_CALL

}  // namespace engine::gl
