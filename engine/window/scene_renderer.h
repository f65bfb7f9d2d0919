// SceneRenderer: draws what a Camera sees of the scene model: the sky from the
// camera's background colour, every visible MeshRenderer and
// SkinnedMeshRenderer on a layer the camera sees as a flat-shaded mesh in its
// material's main colour (ribbons get lane and edge lines painted on), the
// particles that are alive as small puffs, the camera's active overlays, and
// its enabled "RadialBlur" image effect over the whole picture. A view into a
// box of the picture (a model stage in the UI) gets the meshes and particles
// alone, over what is drawn there.
//
// Needs the window's GL context current. Meshes are uploaded once: boxes,
// balls and quads per size, ribbons and triangle lists per renderer (dropped
// when the renderer is gone).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"
#include "engine/window/gl_program.h"

namespace engine {

class Camera;
class Renderer;

class SceneRenderer {
 public:
  static constexpr std::string_view kRadialBlur = "RadialBlur";
  // How a camera overlay is drawn: streaks from the screen's edges (speed
  // lines) or a flash over the whole screen.
  enum class OverlayLook { Streaks, Flash };
  struct OverlayStyle {
    OverlayLook look = OverlayLook::Streaks;
    Color color = Color(1.0f, 1.0f, 1.0f, 0.5f);
  };

  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // A frame's draws come between these two: the buffers of renderers no draw
  // of the frame used are let go at its end.
  void BeginFrame();
  void EndFrame();
  // Draws into the bound framebuffer of width x height pixels.
  void Draw(const Camera& camera, int width, int height, DrawCounts& counts);
  // Draws the camera's meshes and particles (no sky, overlays or effects)
  // into the box of the bound framebuffer at (x, y) (pixels from the
  // bottom-left) over what it holds; the camera's pixel size should be the
  // box's.
  void DrawView(const Camera& camera, int x, int y, int width, int height, DrawCounts& counts);
  // How the overlay of that name is drawn; unnamed overlays are streaks.
  void SetOverlayStyle(std::string name, OverlayStyle style);

  // Whether the last Draw applied the radial blur.
  bool BlurApplied() const { return blurApplied_; }
  // Renderers left out of the last Draw for lying outside the view.
  int Culled() const { return culled_; }

 private:
  struct MeshBuffer {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLsizei vertices = 0;
    GLuint decalVao = 0;  // lane lines of a ribbon
    GLuint decalVbo = 0;
    GLsizei decalVertices = 0;
    const void* source = nullptr;  // the points the buffer was made from
    size_t sourceCount = 0;
    int64_t lastFrame = 0;
    Vector3 centre;  // a ball around the mesh, in its own frame
    float radius = 0.0f;
  };
  using PrimitiveKey = std::tuple<int, float, float, float>;

  MeshBuffer& BufferFor(const Renderer& renderer, const Mesh& mesh);
  void DrawMeshes(const Camera& camera, const Matrix4x4& viewProjection, DrawCounts& counts);
  void DrawSky(const Camera& camera, DrawCounts& counts);
  void DrawParticles(const Camera& camera, const Matrix4x4& viewProjection, DrawCounts& counts);
  void DrawOverlays(const Camera& camera, DrawCounts& counts);
  void DrawFlat(const std::vector<float>& vertices, const Matrix4x4& transform, DrawCounts& counts);
  void EnsureTarget(int width, int height);
  void ApplyBlur(float centerX, float centerY, float distance, float strength, int width, int height,
                 GLint targetFramebuffer, DrawCounts& counts);
  void DropStaleBuffers();

  GlProgram lit_;
  GlProgram flat_;
  GlProgram sky_;
  GlProgram blur_;
  GLuint flatVao_ = 0;
  GLuint flatVbo_ = 0;
  GLuint emptyVao_ = 0;
  GLuint targetFramebuffer_ = 0;
  GLuint targetColor_ = 0;
  GLuint targetDepth_ = 0;
  int targetWidth_ = 0;
  int targetHeight_ = 0;
  std::map<PrimitiveKey, MeshBuffer> primitives_;
  std::map<const Renderer*, MeshBuffer> shapes_;
  std::map<std::string, OverlayStyle, std::less<>> overlayStyles_;
  int64_t frame_ = 0;
  bool blurApplied_ = false;
  int culled_ = 0;
};

// The camera's projection and view as one matrix (clip = M * world), for
// cameras that look along +z with y up, as the engine's cameras do.
Matrix4x4 ViewProjection(const Camera& camera);

}  // namespace engine
