/*
 * Draws what a camera sees with OpenGL: lit meshes, a gradient sky, particle quads, screen
 * overlays and an optional radial blur. Draw runs the passes in that order, and later passes rely
 * on the depth and blend state left by earlier ones; DrawView puts only meshes and particles into
 * a box of the bound framebuffer. BufferFor keeps uploaded vertices between frames. The drawing of
 * a frame belongs between BeginFrame and EndFrame, because EndFrame frees the per-renderer buffers
 * that were not asked for since BeginFrame. Construction, drawing and destruction need a current
 * GL context.
 */
#include "engine/window/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265f / 180.0f;
// Ribbons without a "_Lanes" float on their material are painted with this many lanes.
constexpr float kDefaultLanes = 4.0f;
// A material float: above 0, the mesh is a backdrop (the ground), drawn
// behind everything else whatever its depth.
constexpr std::string_view kBackdrop = "_Backdrop";
// Where the backdrops' share of the depth range begins.
constexpr float kBackdropDepth = 0.9999f;
// Line width, dash length and lift are in the ribbon's own units, before the model matrix is
// applied.
constexpr float kLineWidth = 0.35f;
constexpr float kDashLength = 4.0f;
constexpr float kLineLift = 0.04f;
constexpr float kPuffSize = 0.7f;
constexpr int kStreaks = 28;

// Faces are flat, so the light is worked out per corner and the fragments only
// add the fog: the software renderer's time goes on pixels.
constexpr char kLitVertex[] = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uMvp;
uniform mat4 uModel;
uniform vec4 uColor;
uniform vec3 uLight;
out vec4 vColor;
out float vDepth;
void main() {
  gl_Position = uMvp * vec4(aPos, 1.0);
  float facing = abs(dot(normalize(mat3(uModel) * aNormal), uLight));
  vColor = vec4(uColor.rgb * (0.42 + 0.58 * facing), uColor.a);
  vDepth = gl_Position.w;
})";

// The fog grows with the square of the depth and stops at 70 percent: halfway to uFogFar it is
// 0.25 * 0.7 = 0.175, so even the farthest mesh keeps some of its own colour.
constexpr char kLitFragment[] = R"(
in vec4 vColor;
in float vDepth;
uniform vec3 uFog;
uniform float uFogFar;
out vec4 outColor;
void main() {
  float fog = clamp(vDepth / uFogFar, 0.0, 1.0);
  outColor = vec4(mix(vColor.rgb, uFog, fog * fog * 0.7), vColor.a);
})";

// Takes positions in whatever space uMvp expects: particles come in world space with the
// view-projection, overlays in clip space with the identity.
constexpr char kFlatVertex[] = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uMvp;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uMvp * vec4(aPos, 1.0);
})";

constexpr char kFlatFragment[] = R"(
in vec4 vColor;
out vec4 outColor;
void main() { outColor = vColor; })";

// A full-screen triangle from the vertex id alone.
constexpr char kScreenVertex[] = R"(
out vec2 vUv;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
})";

constexpr char kSkyFragment[] = R"(
in vec2 vUv;
uniform vec3 uTop;
uniform vec3 uHorizon;
out vec4 outColor;
void main() { outColor = vec4(mix(uHorizon, uTop, smoothstep(0.35, 1.0, vUv.y)), 1.0); })";

// Averages eleven samples on the line from the pixel to the centre, then mixes that average in by
// distance: with uStrength 2, a pixel 0.25 away gets half of it, and the centre itself stays
// sharp. The test on dist avoids dividing by zero there.
constexpr char kBlurFragment[] = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uCenter;
uniform float uDist;
uniform float uStrength;
out vec4 outColor;
void main() {
  const float samples[10] = float[](-0.08, -0.05, -0.03, -0.02, -0.01, 0.01, 0.02, 0.03, 0.05, 0.08);
  vec2 dir = uCenter - vUv;
  float dist = length(dir);
  dir = dist > 0.0 ? dir / dist : dir;
  vec4 color = texture(uScene, vUv);
  vec4 sum = color;
  for (int i = 0; i < 10; ++i) sum += texture(uScene, vUv + dir * samples[i] * uDist);
  sum /= 11.0;
  float t = clamp(dist * uStrength, 0.0, 1.0);
  outColor = mix(color, sum, t);
})";

// The camera looks along +z, so in perspective w is the view-space z itself, which the lit shader
// also uses as fog depth. The near plane maps to -1 and the far plane to 1: with n = 1 and f = 3
// the depth terms are 2 and -3, so z = 1 gives -1 / 1 and z = 3 gives 3 / 3.
Matrix4x4 Projection(const Camera& camera) {
  Matrix4x4 p;
  const float n = camera.NearClip();
  const float f = camera.FarClip();
  // The diagonal is cleared because the perspective case leaves p(3, 3) alone and needs it to be
  // 0; otherwise w would not be the plain depth.
  p.At(0, 0) = 0;
  p.At(1, 1) = 0;
  p.At(2, 2) = 0;
  p.At(3, 3) = 0;
  if (camera.Orthographic()) {
    p.At(0, 0) = 1.0f / (camera.OrthographicSize() * camera.Aspect());
    p.At(1, 1) = 1.0f / camera.OrthographicSize();
    p.At(2, 2) = 2.0f / (f - n);
    p.At(2, 3) = -(f + n) / (f - n);
    p.At(3, 3) = 1.0f;
  } else {
    const float focal = 1.0f / std::tan(camera.FieldOfView() * 0.5f * kDegToRad);
    p.At(0, 0) = focal / camera.Aspect();
    p.At(1, 1) = focal;
    p.At(2, 2) = (f + n) / (f - n);
    p.At(2, 3) = -2.0f * f * n / (f - n);
    p.At(3, 2) = 1.0f;
  }
  return p;
}

// Six floats a vertex, the layout Upload describes when `colored` is false. PushColored writes the
// seven-float layout for true; a change here must be matched there and in the divisions that count
// vertices.
void PushVertex(std::vector<float>& out, Vector3 p, Vector3 normal) {
  out.insert(out.end(), {p.x, p.y, p.z, normal.x, normal.y, normal.z});
}

void PushColored(std::vector<float>& out, Vector3 p, Color c) {
  out.insert(out.end(), {p.x, p.y, p.z, c.r, c.g, c.b, c.a});
}

// The corners must go round the edge of the quad, since it is split along the diagonal from a to
// c.
void PushColoredQuad(std::vector<float>& out, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color color) {
  for (const Vector3& p : {a, b, c, a, c, d}) PushColored(out, p, color);
}

// Position and normal of every triangle corner, flat-shaded.
std::vector<float> LitVertices(const std::vector<Vector3>& triangles) {
  std::vector<float> out;
  out.reserve(triangles.size() * 6);
  // Three points make one triangle; one or two left over at the end are ignored.
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    Vector3 normal = Vector3::Cross(triangles[i + 1] - triangles[i], triangles[i + 2] - triangles[i]);
    // A triangle without area has no direction to normalise, so it gets the up vector instead. The
    // sign of a normal does not matter, as the shader takes the absolute value of the light term.
    normal = normal.Magnitude() > 1e-9f ? normal.Normalized() : Vector3::Up();
    for (size_t k = 0; k < 3; ++k) PushVertex(out, triangles[i + k], normal);
  }
  return out;
}

// The level direction across a ribbon at point i of its centre line: the
// side of the chord through its neighbours, so the quads on both sides of a
// point share its edge and a bend leaves no gap.
Vector3 RibbonSide(const std::vector<Vector3>& line, size_t i) {
  // At either end of the line the missing neighbour is replaced by the point itself, so the chord
  // is the single segment there.
  const size_t before = i > 0 ? i - 1 : i;
  const size_t after = i + 1 < line.size() ? i + 1 : i;
  const Vector3 along = line[after] - line[before];
  // A quarter turn in the ground plane: a line running along (0, 0, 1) has its side at (-1, 0, 0).
  // Height is dropped, so a climbing ribbon stays level across. A vertical or zero chord falls
  // back to the x axis below.
  const Vector3 side{-along.z, 0.0f, along.x};
  return side.Magnitude() > 1e-9f ? side.Normalized() : Vector3{1.0f, 0.0f, 0.0f};
}

// A strip between the lateral offsets `from` and `to` along points first..last
// of the centre line, raised by `lift`.
void PushStrip(std::vector<float>& out, const std::vector<Vector3>& line, size_t first, size_t last,
               float from, float to, float lift) {
  // `last` is included, and equal ends add nothing. Neighbouring quads ask RibbonSide about the
  // same point and so get the same edge.
  for (size_t i = first + 1; i <= last; ++i) {
    const Vector3 s0 = RibbonSide(line, i - 1);
    const Vector3 s1 = RibbonSide(line, i);
    const Vector3 up = Vector3::Up() * lift;
    const Vector3 a = line[i - 1] + s0 * from + up;
    const Vector3 b = line[i - 1] + s0 * to + up;
    const Vector3 c = line[i] + s1 * to + up;
    const Vector3 d = line[i] + s1 * from + up;
    for (const Vector3& p : {a, b, c, a, c, d}) PushVertex(out, p, Vector3::Up());
  }
}

std::vector<float> RibbonVertices(const Mesh& ribbon) {
  std::vector<float> out;
  const float half = ribbon.Size().x * 0.5f;
  if (ribbon.Points().size() >= 2)
    PushStrip(out, ribbon.Points(), 0, ribbon.Points().size() - 1, -half, half, 0.0f);
  return out;
}

// The painted lines of a ribbon: solid edge lines and dashed lane lines.
std::vector<float> LaneLineVertices(const Mesh& ribbon, float lanes) {
  std::vector<float> out;
  const std::vector<Vector3>& line = ribbon.Points();
  const float half = ribbon.Size().x * 0.5f;
  // After rounding, one lane is the least; it leaves the loop over k with nothing to draw, so only
  // the edge lines remain.
  lanes = std::max(1.0f, std::round(lanes));
  const auto strip = [&](size_t first, size_t last, float offset) {
    PushStrip(out, line, first, last, offset - kLineWidth * 0.5f, offset + kLineWidth * 0.5f, kLineLift);
  };
  if (line.size() < 2) return out;
  for (const float edge : {half - 0.8f, -(half - 0.8f)}) strip(0, line.size() - 1, edge);
  float run = 0.0f;
  for (size_t i = 1; i < line.size(); ++i) {
    // A dash is on or off for a whole segment, judged by the distance run at its start. With
    // segments of 3 units the starts are 0, 3, 6 and 9, which gives on, on, off, on.
    const bool dashOn = static_cast<int>(std::floor(run / kDashLength)) % 2 == 0;
    run += Distance(line[i - 1], line[i]);
    if (!dashOn) continue;
    // The lines fall between the lanes and not on the borders: a ribbon 16 wide with 4 lanes has
    // them at -4, 0 and 4.
    for (int k = 1; k < static_cast<int>(lanes); ++k)
      strip(i - 1, i, -half + 2.0f * half * static_cast<float>(k) / lanes);
  }
  return out;
}

// A ball around the positions of lit vertices (six floats each).
void Bound(const std::vector<float>& data, Vector3& centre, float& radius) {
  if (data.empty()) return;
  Vector3 low{data[0], data[1], data[2]};
  Vector3 high = low;
  for (size_t i = 0; i + 5 < data.size(); i += 6) {
    low = {std::min(low.x, data[i]), std::min(low.y, data[i + 1]), std::min(low.z, data[i + 2])};
    high = {std::max(high.x, data[i]), std::max(high.y, data[i + 1]), std::max(high.z, data[i + 2])};
  }
  // The centre and half the diagonal of the surrounding box. It encloses every vertex but is not
  // the tightest ball: a cube of side 2 gets a radius of about 1.73.
  centre = (low + high) * 0.5f;
  radius = (high - low).Magnitude() * 0.5f;
}

// The six planes of the view (a x + b y + c z + d >= 0 inside), from the
// rows of the view-projection matrix.
struct Frustum {
  float planes[6][4];

  // In clip space a visible point has -w <= x <= w, and likewise for y and z. Each of the two
  // sides is a plane made of row 3 plus or minus row i. Dividing by the length of the normal turns
  // the result into a true distance, which Sees needs to compare it with a radius.
  explicit Frustum(const Matrix4x4& m) {
    for (int i = 0; i < 3; ++i) {
      for (int sign = 0; sign < 2; ++sign) {
        float* plane = planes[i * 2 + sign];
        const float s = sign == 0 ? 1.0f : -1.0f;
        for (int column = 0; column < 4; ++column) plane[column] = m.At(3, column) + s * m.At(i, column);
        const float length = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
        if (length > 0.0f) {
          for (int k = 0; k < 4; ++k) plane[k] /= length;
        }
      }
    }
  }

  // Returns false only if the ball lies wholly behind one plane. A ball near a corner of the view
  // can pass although nothing of it shows, which costs a draw call but loses no mesh.
  bool Sees(Vector3 centre, float radius) const {
    for (const auto& plane : planes) {
      if (plane[0] * centre.x + plane[1] * centre.y + plane[2] * centre.z + plane[3] < -radius) return false;
    }
    return true;
  }
};

// Creates the two GL objects when their names are 0 and otherwise refills them. The buffer must be
// bound before the attribute calls, as the vertex array records it then. The vertex array stays
// bound on return, and DrawFlat draws on the strength of that.
void Upload(GLuint& vao, GLuint& vbo, const std::vector<float>& data, bool colored) {
  if (!vao) gl::glGenVertexArrays(1, &vao);
  if (!vbo) gl::glGenBuffers(1, &vbo);
  gl::glBindVertexArray(vao);
  gl::glBindBuffer(GL_ARRAY_BUFFER, vbo);
  gl::glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                   colored ? GL_STREAM_DRAW : GL_STATIC_DRAW);
  const GLsizei stride = static_cast<GLsizei>((colored ? 7 : 6) * sizeof(float));
  gl::glEnableVertexAttribArray(0);
  gl::glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  gl::glEnableVertexAttribArray(1);
  gl::glVertexAttribPointer(1, colored ? 4 : 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(3 * sizeof(float)));
}

void Free(GLuint& vao, GLuint& vbo) {
  if (vbo) gl::glDeleteBuffers(1, &vbo);
  if (vao) gl::glDeleteVertexArrays(1, &vao);
  // The names go back to 0, which Upload and BufferFor read as "not made yet", so a second call
  // deletes nothing.
  vao = vbo = 0;
}

Color MainColorOf(const Renderer& renderer) {
  const std::shared_ptr<Material> material = renderer.SharedMaterial();
  return material && material->HasColor(Material::kMainColor) ? material->MainColor()
                                                              : Color(0.8f, 0.8f, 0.8f);
}

// Deterministic jitter in -1..1 for puff i of a system.
float Jitter(uint32_t seed) {
  seed = (seed ^ 61u) ^ (seed >> 16);
  seed *= 9u;
  seed ^= seed >> 4;
  seed *= 0x27d4eb2du;
  seed ^= seed >> 15;
  // The remainder runs from 0 to 2000, so 0 gives -1, 1500 gives 0.5 and 2000 gives 1. The same
  // seed gives the same value, which keeps puffs and streaks in place from frame to frame.
  return static_cast<float>(seed % 2001u) / 1000.0f - 1.0f;
}

}  // namespace

Matrix4x4 ViewProjection(const Camera& camera) {
  const Transform& transform = camera.GetTransform();
  // The view matrix undoes the camera's position and rotation. The scale is fixed at one, so
  // scaling the camera's object does not stretch the picture.
  const Matrix4x4 view = Matrix4x4::TRS(transform.Position(), transform.Rotation(), Vector3::One()).Inverse();
  return Projection(camera) * view;
}

SceneRenderer::SceneRenderer()
    : lit_("lit mesh", kLitVertex, kLitFragment),
      flat_("flat colour", kFlatVertex, kFlatFragment),
      sky_("sky", kScreenVertex, kSkyFragment),
      blur_("radial blur", kScreenVertex, kBlurFragment) {
  // Bound for the sky and blur triangles, which take their corners from gl_VertexID and need no
  // vertex attributes.
  gl::glGenVertexArrays(1, &emptyVao_);
  overlayStyles_["LightingEffect"] = {OverlayLook::Flash, Color(0.85f, 0.9f, 1.0f, 0.35f)};
}

SceneRenderer::~SceneRenderer() {
  for (auto& [key, buffer] : primitives_) Free(buffer.vao, buffer.vbo);
  for (auto& [key, buffer] : shapes_) {
    Free(buffer.vao, buffer.vbo);
    Free(buffer.decalVao, buffer.decalVbo);
  }
  Free(flatVao_, flatVbo_);
  if (emptyVao_) gl::glDeleteVertexArrays(1, &emptyVao_);
  if (targetFramebuffer_) gl::glDeleteFramebuffers(1, &targetFramebuffer_);
  if (targetColor_) gl::glDeleteTextures(1, &targetColor_);
  if (targetDepth_) gl::glDeleteRenderbuffers(1, &targetDepth_);
}

void SceneRenderer::SetOverlayStyle(std::string name, OverlayStyle style) {
  overlayStyles_[std::move(name)] = style;
}

SceneRenderer::MeshBuffer& SceneRenderer::BufferFor(const Renderer& renderer, const Mesh& mesh) {
  const Mesh::Kind kind = mesh.GetKind();
  if (kind == Mesh::Kind::Box || kind == Mesh::Kind::Sphere || kind == Mesh::Kind::Quad) {
    const Vector3 size = mesh.Size();
    // Boxes, spheres and quads of equal kind and size share one buffer, whichever renderer asks.
    // These entries stay until the destructor, as DropStaleBuffers goes through shapes_ alone.
    MeshBuffer& buffer = primitives_[{static_cast<int>(kind), size.x, size.y, size.z}];
    if (!buffer.vao) {
      const std::vector<float> data = LitVertices(mesh.Triangles());
      Upload(buffer.vao, buffer.vbo, data, false);
      buffer.vertices = static_cast<GLsizei>(data.size() / 6);
      Bound(data, buffer.centre, buffer.radius);
    }
    return buffer;
  }
  MeshBuffer& buffer = shapes_[&renderer];
  // Marks the buffer as used even if its mesh is culled afterwards, so turning the camera away
  // does not force a new upload. A renderer that is hidden or on an unseen layer does not get this
  // far, and its buffer goes at EndFrame.
  buffer.lastFrame = frame_;
  // Other meshes are kept per renderer and built again when the address or the number of their
  // points changes.
  if (!buffer.vao || buffer.source != mesh.Points().data() || buffer.sourceCount != mesh.Points().size()) {
    const std::vector<float> data =
        kind == Mesh::Kind::Ribbon ? RibbonVertices(mesh) : LitVertices(mesh.Triangles());
    Upload(buffer.vao, buffer.vbo, data, false);
    buffer.vertices = static_cast<GLsizei>(data.size() / 6);
    Bound(data, buffer.centre, buffer.radius);
    buffer.source = mesh.Points().data();
    buffer.sourceCount = mesh.Points().size();
    if (kind == Mesh::Kind::Ribbon) {
      const std::shared_ptr<Material> material = renderer.SharedMaterial();
      const float lanes =
          material && material->HasFloat("_Lanes") ? material->GetFloat("_Lanes") : kDefaultLanes;
      // The lane lines are built together with their ribbon, so both follow the same points.
      const std::vector<float> lines = LaneLineVertices(mesh, lanes);
      Upload(buffer.decalVao, buffer.decalVbo, lines, false);
      buffer.decalVertices = static_cast<GLsizei>(lines.size() / 6);
    }
  }
  return buffer;
}

void SceneRenderer::DropStaleBuffers() {
  for (auto it = shapes_.begin(); it != shapes_.end();) {
    // The renderer pointer serves only as a key and is not followed here, so the entry of a
    // destroyed renderer can be removed too. erase returns the next entry, which is why the step
    // forward sits in the other branch.
    if (it->second.lastFrame != frame_) {
      Free(it->second.vao, it->second.vbo);
      Free(it->second.decalVao, it->second.decalVbo);
      it = shapes_.erase(it);
    } else {
      ++it;
    }
  }
}

void SceneRenderer::EnsureTarget(int width, int height) {
  if (targetFramebuffer_ && width == targetWidth_ && height == targetHeight_) return;
  if (!targetFramebuffer_) {
    gl::glGenFramebuffers(1, &targetFramebuffer_);
    gl::glGenRenderbuffers(1, &targetDepth_);
  }
  // A resize keeps the framebuffer and refills the texture and depth storage under their old
  // names; only the first call makes them.
  targetColor_ = FillTexture(targetColor_, width, height, nullptr);
  gl::glBindRenderbuffer(GL_RENDERBUFFER, targetDepth_);
  gl::glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  gl::glBindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer_);
  gl::glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, targetColor_, 0);
  gl::glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, targetDepth_);
  if (gl::glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    throw WindowError("the blur's render target cannot be made");
  }
  // The size is stored only after the check has passed, so after a failure the next call at the
  // new size tries again instead of returning early.
  targetWidth_ = width;
  targetHeight_ = height;
}

void SceneRenderer::BeginFrame() {
  // A new number makes the buffers of the frame before count as stale until BufferFor marks them
  // again. It also drives the flicker of the streak overlays.
  ++frame_;
}

void SceneRenderer::EndFrame() {
  DropStaleBuffers();
}

void SceneRenderer::Draw(const Camera& camera, int width, int height, DrawCounts& counts) {
  GLint target = 0;
  // The caller's framebuffer is remembered, since the blur diverts the scene to its own target and
  // must deliver the result here.
  gl::glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
  const ImageEffect* blur = nullptr;
  for (const ImageEffect& effect : camera.ImageEffects()) {
    // If several enabled effects carry this name, the last one counts.
    if (effect.name == kRadialBlur && effect.enabled) blur = &effect;
  }
  // With no distance all samples fall on the pixel itself, and with no strength none of their
  // average is mixed in. Either way the picture would not change, so the extra target and pass are
  // skipped.
  blurApplied_ = blur && blur->Parameter("_SampleDist") != 0.0f && blur->Parameter("_SampleStrength") != 0.0f;
  if (blurApplied_) {
    EnsureTarget(width, height);
    // EnsureTarget returns early when the size is unchanged, without binding anything, so the
    // binding is done here in both cases.
    gl::glBindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer_);
  }
  gl::glViewport(0, 0, width, height);
  gl::glClearColor(0, 0, 0, 1);
  gl::glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const Matrix4x4 viewProjection = ViewProjection(camera);
  culled_ = 0;
  DrawMeshes(camera, viewProjection, counts);
  // The sky fills only what nothing covers, backdrops included.
  gl::glDepthRangef(0.0f, 1.0f);
  DrawSky(camera, counts);
  // Particles need the same depth range the ordinary meshes were drawn with; otherwise their
  // depths could not be compared.
  gl::glDepthRangef(0.0f, kBackdropDepth);
  DrawParticles(camera, viewProjection, counts);
  gl::glDepthRangef(0.0f, 1.0f);
  gl::glDisable(GL_DEPTH_TEST);
  // Overlays come before the blur, so they are blurred along with the scene.
  DrawOverlays(camera, counts);

  if (blurApplied_) {
    ApplyBlur(blur->Parameter("_CenterX", 0.5f), blur->Parameter("_CenterY", 0.5f),
              blur->Parameter("_SampleDist"), blur->Parameter("_SampleStrength"), width, height, target,
              counts);
  }
  gl::glBindVertexArray(0);
}

// Draws into the framebuffer that is bound, without sky, overlays or blur. Meshes culled here add
// to the count that Draw reset.
void SceneRenderer::DrawView(const Camera& camera, int x, int y, int width, int height, DrawCounts& counts) {
  if (width <= 0 || height <= 0) return;
  gl::glViewport(x, y, width, height);
  // The depths of the box alone start afresh; its colours stay as drawn.
  gl::glEnable(GL_SCISSOR_TEST);
  // The viewport does not limit glClear, so the scissor box has to. The depth mask must also be
  // on, or the clear would leave the depths untouched.
  gl::glScissor(x, y, width, height);
  gl::glDepthMask(GL_TRUE);
  gl::glClear(GL_DEPTH_BUFFER_BIT);
  const Matrix4x4 viewProjection = ViewProjection(camera);
  DrawMeshes(camera, viewProjection, counts);
  DrawParticles(camera, viewProjection, counts);
  gl::glDepthRangef(0.0f, 1.0f);
  gl::glDisable(GL_DEPTH_TEST);
  gl::glDisable(GL_SCISSOR_TEST);
  gl::glBindVertexArray(0);
}

void SceneRenderer::DrawMeshes(const Camera& camera, const Matrix4x4& viewProjection, DrawCounts& counts) {
  const Frustum frustum(viewProjection);
  const Color background = camera.BackgroundColor();
  // The same mix as the horizon colour in DrawSky, so distant meshes fade towards the sky behind
  // them: a background channel of 0.2 gives 0.2 + 0.8 * 0.45 = 0.56.
  const Color fog = background + (Color::White() - background) * 0.45f;
  gl::glEnable(GL_DEPTH_TEST);
  gl::glDepthFunc(GL_LEQUAL);
  gl::glDepthMask(GL_TRUE);
  gl::glDepthRangef(0.0f, kBackdropDepth);
  gl::glDisable(GL_CULL_FACE);
  gl::glEnable(GL_BLEND);
  gl::glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  lit_.Use();
  const Vector3 light = Vector3{0.35f, 0.85f, -0.4f}.Normalized();
  gl::glUniform3f(lit_.Uniform("uLight"), light.x, light.y, light.z);
  gl::glUniform3f(lit_.Uniform("uFog"), fog.r, fog.g, fog.b);
  // Fog reaches its full strength at 600 units at the latest, or at the far plane if that is
  // nearer.
  gl::glUniform1f(lit_.Uniform("uFogFar"), std::min(camera.FarClip(), 600.0f));
  const GLint mvpAt = lit_.Uniform("uMvp");
  const GLint modelAt = lit_.Uniform("uModel");
  const GLint colorAt = lit_.Uniform("uColor");

  // What is in view, nearest first, so that the depth test skips the hidden
  // pixels of what lies behind; see-through colours go last, farthest first.
  struct Item {
    // These pointers are borrowed for this one call; the list is gone before EndFrame can free a
    // buffer.
    const Renderer* renderer;
    const Mesh* mesh;
    MeshBuffer* buffer;
    Matrix4x4 model;
    Color color;
    float distance;
    bool backdrop;
  };
  std::vector<Item> items;
  const Vector3 eye = camera.GetTransform().Position();
  const auto collect = [&](const Renderer& renderer, const Mesh& mesh) {
    if (!renderer.Visible() || mesh.GetKind() == Mesh::Kind::None) return;
    const GameObject& object = *renderer.GetGameObject();
    if (!camera.SeesLayer(object.Layer())) return;
    MeshBuffer& buffer = BufferFor(renderer, mesh);
    if (buffer.vertices == 0) return;
    const Matrix4x4 model = object.GetTransform().LocalToWorld();
    const Vector3 scale = object.GetTransform().LossyScale();
    // The largest axis scale is used for the whole ball, so it still encloses the mesh under
    // uneven scaling: radius 2 with scale (1, 3, 2) becomes 6.
    const float grow = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    const Vector3 centre = model.MultiplyPoint(buffer.centre);
    if (!frustum.Sees(centre, buffer.radius * grow)) {
      ++culled_;
      return;
    }
    // Big things (the ground, a road piece) count from their near side.
    const float distance = std::max(0.0f, Distance(centre, eye) - buffer.radius * grow);
    const std::shared_ptr<Material> material = renderer.SharedMaterial();
    const bool backdrop = material && material->HasFloat(kBackdrop) && material->GetFloat(kBackdrop) > 0.0f;
    items.push_back({&renderer, &mesh, &buffer, model, MainColorOf(renderer), distance, backdrop});
  };
  for (const MeshRenderer* renderer : GameObject::FindObjectsOfType<MeshRenderer>()) {
    collect(*renderer, renderer->GetMesh());
  }
  for (const SkinnedMeshRenderer* renderer : GameObject::FindObjectsOfType<SkinnedMeshRenderer>()) {
    collect(*renderer, renderer->SharedMesh());
  }
  // Backdrops come first, then opaque items, then see-through ones, which must blend over what is
  // already there. At equal distance, as when the eye is inside both balls and both count as 0,
  // the smaller one goes first. Full ties keep the order of collection.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.backdrop != b.backdrop) return a.backdrop;
    const bool opaqueA = a.color.a >= 1.0f;
    const bool opaqueB = b.color.a >= 1.0f;
    if (opaqueA != opaqueB) return opaqueA;
    if (a.distance != b.distance) return opaqueA ? a.distance < b.distance : a.distance > b.distance;
    return a.buffer->radius < b.buffer->radius;
  });
  for (const Item& item : items) {
    const Matrix4x4 mvp = viewProjection * item.model;
    // GL_FALSE means that the matrix is passed without transposing, so its 16 floats must be in
    // column-major order.
    gl::glUniformMatrix4fv(mvpAt, 1, GL_FALSE, mvp.m);
    gl::glUniformMatrix4fv(modelAt, 1, GL_FALSE, item.model.m);
    gl::glUniform4f(colorAt, item.color.r, item.color.g, item.color.b, item.color.a);
    // A backdrop's depths go to the very back of the depth range: whatever
    // else stands there covers it, however close above it (the road over the
    // ground), and the sky still leaves it be.
    if (item.backdrop) gl::glDepthRangef(kBackdropDepth, 1.0f);
    gl::glBindVertexArray(item.buffer->vao);
    gl::glDrawArrays(GL_TRIANGLES, 0, item.buffer->vertices);
    counts.Add(item.buffer->vertices / 3);
    if (item.backdrop) gl::glDepthRangef(0.0f, kBackdropDepth);
    if (item.buffer->decalVertices > 0) {
      // The lane lines lie on their road: a small pull towards the eye keeps
      // them on top without lifting them over what stands on the road.
      gl::glEnable(GL_POLYGON_OFFSET_FILL);
      gl::glPolygonOffset(-1.0f, -4.0f);
      // The matrices set for the road still hold, so only the colour changes. The next item sets
      // its own colour again.
      gl::glUniform4f(colorAt, 0.95f, 0.95f, 0.9f, 1.0f);
      gl::glBindVertexArray(item.buffer->decalVao);
      gl::glDrawArrays(GL_TRIANGLES, 0, item.buffer->decalVertices);
      counts.Add(item.buffer->decalVertices / 3);
      gl::glDisable(GL_POLYGON_OFFSET_FILL);
    }
  }
}

void SceneRenderer::DrawSky(const Camera& camera, DrawCounts& counts) {
  const Color background = camera.BackgroundColor();
  const Color horizon = background + (Color::White() - background) * 0.45f;
  const Color top = background * 0.85f;
  gl::glEnable(GL_DEPTH_TEST);
  // The triangle lies at depth 1, so with GL_LEQUAL it passes only where the cleared depth still
  // stands. This needs the full depth range that Draw sets beforehand. Writing depth is off, which
  // leaves the stored depths as they were.
  gl::glDepthFunc(GL_LEQUAL);
  gl::glDepthMask(GL_FALSE);
  gl::glDisable(GL_BLEND);
  sky_.Use();
  gl::glUniform3f(sky_.Uniform("uTop"), top.r, top.g, top.b);
  gl::glUniform3f(sky_.Uniform("uHorizon"), horizon.r, horizon.g, horizon.b);
  gl::glBindVertexArray(emptyVao_);
  gl::glDrawArrays(GL_TRIANGLES, 0, 3);
  counts.Add(1);
  gl::glDepthMask(GL_TRUE);
  gl::glEnable(GL_BLEND);
}

void SceneRenderer::DrawFlat(const std::vector<float>& vertices, const Matrix4x4& transform,
                             DrawCounts& counts) {
  if (vertices.empty()) return;
  flat_.Use();
  gl::glUniformMatrix4fv(flat_.Uniform("uMvp"), 1, GL_FALSE, transform.m);
  // Particles and overlays share this one buffer, so its contents last only until the next call.
  // The depth and blend state are the caller's business.
  Upload(flatVao_, flatVbo_, vertices, true);
  const GLsizei count = static_cast<GLsizei>(vertices.size() / 7);
  gl::glDrawArrays(GL_TRIANGLES, 0, count);
  counts.Add(count / 3);
}

void SceneRenderer::DrawParticles(const Camera& camera, const Matrix4x4& viewProjection, DrawCounts& counts) {
  std::vector<float> vertices;
  const Transform& eye = camera.GetTransform();
  // Half a puff along the camera's own axes, so the quads built from these vectors face the
  // viewer.
  const Vector3 right = eye.Right() * (kPuffSize * 0.5f);
  const Vector3 up = eye.Up() * (kPuffSize * 0.5f);
  uint32_t systemIndex = 0;
  for (const ParticleSystem* system : GameObject::FindObjectsOfType<ParticleSystem>()) {
    // Counted before the checks below, so a system's seeds do not shift when one ahead of it runs
    // empty or is switched off.
    ++systemIndex;
    const int alive = system->AliveCount();
    if (alive == 0 || !system->IsActiveAndEnabled()) continue;
    const GameObject& object = *system->GetGameObject();
    if (!camera.SeesLayer(object.Layer())) continue;
    const Renderer* look = object.GetComponent<Renderer>();
    Color color = look ? MainColorOf(*look) : Color(1.0f, 0.75f, 0.3f);
    const Vector3 origin = object.GetTransform().Position();
    // The floor of 0.1 keeps the division and fmod below away from a lifetime of zero.
    const float lifetime = std::max(system->StartLifetime(), 0.1f);
    for (int i = 0; i < std::min(alive, 64); ++i) {
      const uint32_t seed = systemIndex * 977u + static_cast<uint32_t>(i) * 131u;
      // The system gives only its count, time and lifetime; the places are worked out here. At
      // time 1.0 with lifetime 1, puff 2 has age 1.346 mod 1 = 0.346, so it floats about 0.92
      // above the origin with an alpha of about 0.56, then fades out and starts again at the
      // bottom.
      const float age = std::fmod(system->Time() + static_cast<float>(i) * 0.173f, lifetime) / lifetime;
      const Vector3 at = origin + Vector3{Jitter(seed) * 1.2f, 0.3f + age * 1.8f, Jitter(seed + 7u) * 1.2f};
      color.a = 0.85f * (1.0f - age);
      PushColoredQuad(vertices, at - right - up, at - right + up, at + right + up, at + right - up, color);
    }
  }
  // Puffs are still tested against the meshes' depths but write none, so one see-through puff does
  // not cut a hole into another behind it.
  gl::glDepthMask(GL_FALSE);
  DrawFlat(vertices, viewProjection, counts);
  gl::glDepthMask(GL_TRUE);
}

void SceneRenderer::DrawOverlays(const Camera& camera, DrawCounts& counts) {
  std::vector<float> vertices;
  // The remainder keeps the number small. It enters only the seed of the inner radius, so streaks
  // change their length each frame but keep their angles.
  const float phase = static_cast<float>(frame_ % 997);
  for (const std::string& name : camera.OverlayNames()) {
    const GameObject* overlay = camera.Overlay(name);
    if (!overlay || !overlay->ActiveInHierarchy()) continue;
    const auto styled = overlayStyles_.find(name);
    // A name without a style of its own takes the defaults of OverlayStyle.
    const OverlayStyle style = styled != overlayStyles_.end() ? styled->second : OverlayStyle{};
    if (style.look == OverlayLook::Flash) {
      PushColoredQuad(vertices, {-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, style.color);
      continue;
    }
    for (int i = 0; i < kStreaks; ++i) {
      // Jitter moves a streak by at most half a step, about 6.4 of 12.9 degrees, so the spacing is
      // uneven but no streak passes its neighbour.
      const float angle = (static_cast<float>(i) + 0.5f * Jitter(static_cast<uint32_t>(i) * 17u + 3u)) *
                          (2.0f * 3.14159265f / kStreaks);
      const float inner =
          0.55f + 0.25f * std::abs(Jitter(static_cast<uint32_t>(i) * 29u + static_cast<uint32_t>(phase)));
      const Vector3 direction{std::cos(angle), std::sin(angle), 0.0f};
      const Vector3 across{-direction.y * 0.006f, direction.x * 0.006f, 0.0f};
      const Vector3 a = direction * inner;
      // The corners of the screen lie about 1.41 from the middle in clip space, so 1.5 takes every
      // streak past the edge.
      const Vector3 b = direction * 1.5f;
      Color faint = style.color;
      faint.a *= 0.0f;
      // Two triangles form a wedge that starts transparent at the inner end and widens outwards,
      // from 0.012 to 0.048 across.
      for (const auto& [p, c] :
           {std::pair{a - across, faint}, std::pair{a + across, faint},
            std::pair{b + across * 4.0f, style.color}, std::pair{a - across, faint},
            std::pair{b + across * 4.0f, style.color}, std::pair{b - across * 4.0f, style.color}}) {
        PushColored(vertices, p, c);
      }
    }
  }
  // The corners are already in clip space, hence the identity. All overlays go out in one draw
  // call, or none if nothing was collected.
  DrawFlat(vertices, Matrix4x4::Identity(), counts);
}

void SceneRenderer::ApplyBlur(float centerX, float centerY, float distance, float strength, int width,
                              int height, GLint targetFramebuffer, DrawCounts& counts) {
  // The target must be switched before targetColor_ is sampled, because reading a texture while
  // drawing into it is undefined in OpenGL.
  gl::glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(targetFramebuffer));
  gl::glViewport(0, 0, width, height);
  gl::glDisable(GL_DEPTH_TEST);
  // The triangle replaces the whole picture, so nothing may be blended with what the framebuffer
  // held. DrawMeshes turns blending and the depth test on again for the next view.
  gl::glDisable(GL_BLEND);
  blur_.Use();
  gl::glActiveTexture(GL_TEXTURE0);
  gl::glBindTexture(GL_TEXTURE_2D, targetColor_);
  gl::glUniform1i(blur_.Uniform("uScene"), 0);
  // The centre is in texture coordinates, with 0, 0 at the bottom left, so Draw's default of 0.5,
  // 0.5 is the middle of the screen.
  gl::glUniform2f(blur_.Uniform("uCenter"), centerX, centerY);
  gl::glUniform1f(blur_.Uniform("uDist"), distance);
  gl::glUniform1f(blur_.Uniform("uStrength"), strength);
  gl::glBindVertexArray(emptyVao_);
  gl::glDrawArrays(GL_TRIANGLES, 0, 3);
  counts.Add(1);
}

}  // namespace engine
