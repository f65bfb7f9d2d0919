/*
 * Draws the UI's draw list as textured triangles in window pixels, with y running up from the
 * bottom. Draw walks the items in list order, shifts each box by the canvas origin and hands it to
 * the Add method for its widget type. Those append triangles to the shared vertices_, which Flush
 * uploads and draws with a single texture. Sprites and sparks all use the atlas, so they batch
 * together, while a label or a model view first flushes what is pending so that list order stays
 * paint order. Text textures are cached by string and pixel size, and dropped when they go undrawn
 * for a while.
 */
#include "engine/window/ui_renderer.h"
#include "engine/window/sdl_library.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_effect.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_model_view.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_widget.h"
#include "engine/window/scene_renderer.h"

namespace engine {
namespace {

// Positions arrive in pixels and are mapped to clip space: on an 800 wide screen x = 0 gives -1,
// 400 gives 0 and 800 gives 1. There is no flip in y, so pixel 0 is the bottom row.
constexpr char kVertex[] = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
})";

constexpr char kFragment[] = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main() { outColor = texture(uTexture, vUv) * vColor; })";

// Limit on tiles along each axis of a tiled sprite; beyond it the tiles grow instead of
// multiplying.
constexpr int kMaxTiles = 48;
// Triangles in a full turn of a radial fill; smaller sweeps take a proportional share.
constexpr int kFanSegments = 48;
constexpr int kMaxFontSize = 256;
// Text textures not drawn for this many frames are let go.
constexpr int64_t kTextKeepFrames = 120;

// The part of `r` between two corners given as fractions from its bottom-left. Fractions are not
// clamped, so values outside 0..1 reach beyond `r`.
Rect2D Lerp(Rect2D r, float x0, float y0, float x1, float y1) {
  return {r.x + r.width * x0, r.y + r.height * y0, r.width * (x1 - x0), r.height * (y1 - y0)};
}

// Where the ray from `origin` at `angleDeg` (0 = up, clockwise) leaves `rect`.
Vector2 EdgePoint(Rect2D rect, Vector2 origin, float angleDeg) {
  const float radians = angleDeg * 3.14159265f / 180.0f;
  // Sine goes to x and cosine to y because the angle starts at up and turns clockwise: 90 degrees
  // gives (1, 0), to the right.
  const Vector2 direction{std::sin(radians), std::cos(radians)};
  // The nearest edge the ray meets decides t. An axis the ray hardly moves along is skipped, which
  // avoids dividing by almost zero. From the centre of a 100 by 100 box at 45 degrees, both axes
  // give about 70.7, so the result is the top-right corner.
  float t = 1e9f;
  if (direction.x > 1e-6f) t = std::min(t, (rect.XMax() - origin.x) / direction.x);
  if (direction.x < -1e-6f) t = std::min(t, (rect.x - origin.x) / direction.x);
  if (direction.y > 1e-6f) t = std::min(t, (rect.YMax() - origin.y) / direction.y);
  if (direction.y < -1e-6f) t = std::min(t, (rect.y - origin.y) / direction.y);
  return origin + direction * std::max(t, 0.0f);
}

// The text with the full-width forms of ASCII (U+FF01 to U+FF5E, and the
// ideographic space) that the font has no glyph for written as their ASCII
// letters: "Level\uFF1A3" reads "Level:3" rather than showing a box.
std::string WithNarrowForms(const std::string& text, TTF_Font* font) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // The full-width forms are three bytes: EF BC 81 .. EF BD 9E; the space E3 80 80.
    if (byte == 0xEF && i + 2 < text.size()) {
      const auto b1 = static_cast<unsigned char>(text[i + 1]);
      const auto b2 = static_cast<unsigned char>(text[i + 2]);
      // Unpacks the three UTF-8 bytes into a code point: EF BC 9A gives U+FF1A, and taking away
      // 0xFEE0 below leaves 0x3A, a colon.
      const uint32_t code = ((byte & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
      if (code >= 0xFF01 && code <= 0xFF5E && !sdl::TTF_GlyphIsProvided32(font, code)) {
        out += static_cast<char>(code - 0xFEE0);
        i += 3;
        continue;
      }
    } else if (byte == 0xE3 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
               static_cast<unsigned char>(text[i + 2]) == 0x80 && !sdl::TTF_GlyphIsProvided32(font, 0x3000)) {
      out += ' ';
      i += 3;
      continue;
    }
    // Everything else is copied byte by byte. The later bytes of a longer UTF-8 character lie in
    // 80..BF, so they never match the two lead bytes tested above.
    out += text[i];
    ++i;
  }
  return out;
}

}  // namespace

std::filesystem::path UIRenderer::FontFile() {
  const std::filesystem::path shipped = AssetsRoot() / "Fonts" / "DejaVuSans-Bold.ttf";
  // The error_code overload makes a failed lookup count as "not there" instead of throwing. The
  // system path below is returned without a check; a font that does not open shows up in FontOf.
  std::error_code error;
  if (std::filesystem::exists(shipped, error)) return shipped;
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

// Needs a current GL context, since the program, texture and buffers are all created here.
UIRenderer::UIRenderer() : program_("ui", kVertex, kFragment), atlas_(SpriteAtlas::Generate()) {
  if (!sdl::TTF_WasInit() && sdl::TTF_Init() != 0)
    throw WindowError(std::string("SDL_ttf does not start: ") + sdl::TTF_GetError());
  fontFile_ = FontFile();
  // The atlas goes up with its rows in top-to-bottom order, unlike the text textures, which are
  // flipped first. UvOf makes up for this with a negative height.
  atlasTexture_ =
      MakeTexture(atlas_.Pixels().Width(), atlas_.Pixels().Height(), atlas_.Pixels().Pixels().data());
  gl::glGenVertexArrays(1, &vao_);
  gl::glGenBuffers(1, &vbo_);
  gl::glBindVertexArray(vao_);
  gl::glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Each vertex is position (2 floats), texture coordinate (2) and colour (4), so the attributes
  // start at bytes 0, 8 and 16. The layout must agree with Vertex and with the locations in the
  // vertex shader. The buffer has to be bound before these calls, because glVertexAttribPointer
  // records the one bound at that moment.
  const GLsizei stride = sizeof(Vertex);
  gl::glEnableVertexAttribArray(0);
  gl::glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
  gl::glEnableVertexAttribArray(1);
  gl::glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(2 * sizeof(float)));
  gl::glEnableVertexAttribArray(2);
  gl::glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(4 * sizeof(float)));
  gl::glBindVertexArray(0);
}

// The GL context must still be current here for the deletes to take effect.
UIRenderer::~UIRenderer() {
  for (auto& [key, text] : texts_) gl::glDeleteTextures(1, &text.texture);
  for (auto& [size, font] : fonts_) sdl::TTF_CloseFont(font);
  gl::glDeleteTextures(1, &atlasTexture_);
  gl::glDeleteBuffers(1, &vbo_);
  gl::glDeleteVertexArrays(1, &vao_);
}

// Opens each size once and keeps it. A failure is stored as null too, so it is logged once per
// size and not retried every frame.
TTF_Font* UIRenderer::FontOf(int pixelSize) {
  pixelSize = std::clamp(pixelSize, 4, kMaxFontSize);
  auto found = fonts_.find(pixelSize);
  if (found != fonts_.end()) return found->second;
  TTF_Font* font = sdl::TTF_OpenFont(fontFile_.string().c_str(), pixelSize);
  if (!font) Log("window: the font {} does not open: {}", fontFile_.string(), sdl::TTF_GetError());
  fonts_[pixelSize] = font;
  return font;
}

// Returns the cached texture for this text and size, making it on first use, or null if the font
// or the rendering fails. Each call stamps the entry with the current frame, which keeps it from
// the clean-up at the end of Draw. Failures are not cached here, so they are tried again on the
// next call.
UIRenderer::TextTexture* UIRenderer::TextFor(const std::string& text, int pixelSize) {
  auto key = std::make_pair(text, pixelSize);
  auto found = texts_.find(key);
  if (found != texts_.end()) {
    found->second.lastFrame = frame_;
    return &found->second;
  }
  TTF_Font* font = FontOf(pixelSize);
  if (!font) return nullptr;
  // Only the rendered string is narrowed; the cache key stays the text as given, so a hit skips
  // this work.
  const std::string shown = WithNarrowForms(text, font);
  // Rendered in white so that the vertex colour alone sets the label's colour. A wrap width of 0
  // breaks lines only at newlines.
  SDL_Surface* rendered =
      sdl::TTF_RenderUTF8_Blended_Wrapped(font, shown.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  if (!rendered) return nullptr;
  SDL_Surface* rgba = sdl::SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
  sdl::SDL_FreeSurface(rendered);
  if (!rgba) return nullptr;
  std::vector<uint8_t> rows(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
  // Top row last: texture rows go up from the bottom, as the canvas does.
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are stepped by pitch, which can be larger than width times 4, and packed tightly. With
    // three rows, source row 0 lands in row 2.
    const uint8_t* source =
        static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
    std::copy(source, source + static_cast<ptrdiff_t>(rgba->w) * 4,
              rows.begin() + static_cast<ptrdiff_t>(rgba->h - 1 - y) * rgba->w * 4);
  }
  TextTexture made{MakeTexture(rgba->w, rgba->h, rows.data()), rgba->w, rgba->h, frame_};
  sdl::SDL_FreeSurface(rgba);
  return &texts_.emplace(std::move(key), made).first->second;
}

Rect2D UIRenderer::UvOf(const AtlasSprite& sprite, float x0, float y0, float x1, float y1) const {
  // Atlas rows run top to bottom; sprite parts are given from the bottom-left.
  const float size = static_cast<float>(atlas_.Pixels().Width());
  // One size divides both axes, so this relies on the atlas being square.
  const float left = static_cast<float>(sprite.x) / size;
  const float bottom = static_cast<float>(sprite.y + sprite.height) / size;
  const float width = static_cast<float>(sprite.width) / size;
  // Negative, so that going up the sprite goes back through the atlas rows. A sprite at y = 100
  // with height 50 in a 1024 atlas runs from v = 150/1024 at its bottom to 100/1024 at its top.
  const float height = -static_cast<float>(sprite.height) / size;
  return {left + width * x0, bottom + height * y0, width * (x1 - x0), height * (y1 - y0)};
}

// Scales a box from canvas units to pixels and queues it as two triangles. Nothing is drawn until
// Flush, so the caller must see to it that the right texture is given there.
void UIRenderer::AddQuad(Rect2D rect, Rect2D uv, Color color) {
  const float x0 = rect.x * scale_;
  const float y0 = rect.y * scale_;
  const float x1 = rect.XMax() * scale_;
  const float y1 = rect.YMax() * scale_;
  const Vertex a{x0, y0, uv.x, uv.y, color.r, color.g, color.b, color.a};
  const Vertex b{x0, y1, uv.x, uv.YMax(), color.r, color.g, color.b, color.a};
  const Vertex c{x1, y1, uv.XMax(), uv.YMax(), color.r, color.g, color.b, color.a};
  const Vertex d{x1, y0, uv.XMax(), uv.y, color.r, color.g, color.b, color.a};
  // Corners run bottom-left, top-left, top-right, bottom-right; the two triangles share the
  // diagonal a to c.
  vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

void UIRenderer::AddFan(Rect2D rect, Rect2D uv, Vector2 origin, float startDeg, float sweepDeg, Color color) {
  // A 90 degree sweep gets 48 * 90 / 360 = 12 triangles. The sign of the sweep only sets the
  // direction, and there is at least one triangle.
  const int segments = std::max(1, static_cast<int>(std::ceil(kFanSegments * std::abs(sweepDeg) / 360.0f)));
  // The texture coordinate follows from where the point lies in the box, so a partial fan uncovers
  // the image in place instead of bending it. A box with no width or height uses 0 rather than
  // dividing by it.
  const auto vertex = [&](Vector2 p) {
    const float s = rect.width > 0 ? (p.x - rect.x) / rect.width : 0.0f;
    const float t = rect.height > 0 ? (p.y - rect.y) / rect.height : 0.0f;
    return Vertex{p.x * scale_, p.y * scale_, uv.x + uv.width * s, uv.y + uv.height * t, color.r, color.g,
                  color.b,      color.a};
  };
  for (int i = 0; i < segments; ++i) {
    const float a0 = startDeg + sweepDeg * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = startDeg + sweepDeg * static_cast<float>(i + 1) / static_cast<float>(segments);
    vertices_.insert(vertices_.end(), {vertex(origin), vertex(EdgePoint(rect, origin, a0)),
                                       vertex(EdgePoint(rect, origin, a1))});
  }
}

void UIRenderer::AddSprite(const UISprite& sprite, Rect2D rect, Color color) {
  const AtlasSprite& image = atlas_.Find(sprite.SpriteName());
  switch (sprite.GetType()) {
    case UISprite::Type::Simple: {
      // The same fractions cut both the box and the image, so clipping crops the sprite and does
      // not squeeze it.
      const Rect2D clip = sprite.ClipRect();
      AddQuad(Lerp(rect, clip.x, clip.y, clip.XMax(), clip.YMax()),
              UvOf(image, clip.x, clip.y, clip.XMax(), clip.YMax()), color);
      break;
    }
    case UISprite::Type::Sliced: {
      // The border is held to half the smaller side, so opposite edges cannot cross: a 12 pixel
      // border in a box 10 high becomes 5. The texture fractions below still cover the full
      // border, which is then drawn smaller.
      const float border =
          std::min({static_cast<float>(image.border), rect.width * 0.5f, rect.height * 0.5f});
      const float bu =
          image.width > 0 ? static_cast<float>(image.border) / static_cast<float>(image.width) : 0.0f;
      const float bv =
          image.height > 0 ? static_cast<float>(image.border) / static_cast<float>(image.height) : 0.0f;
      const float xs[4] = {rect.x, rect.x + border, rect.XMax() - border, rect.XMax()};
      const float ys[4] = {rect.y, rect.y + border, rect.YMax() - border, rect.YMax()};
      const float us[4] = {0.0f, bu, 1.0f - bu, 1.0f};
      const float vs[4] = {0.0f, bv, 1.0f - bv, 1.0f};
      // Nine quads from the bottom row up: corners keep their size, edges stretch along one axis
      // and the middle along both.
      for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
          AddQuad({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                  UvOf(image, us[i], vs[j], us[i + 1], vs[j + 1]), color);
        }
      }
      break;
    }
    case UISprite::Type::Tiled: {
      // Tiles have the image's size until more than 48 would be needed. A 32 wide image in a 3200
      // wide box gets tiles about 66.7 wide.
      const float tileW = std::max(static_cast<float>(image.width), rect.width / kMaxTiles);
      const float tileH = std::max(static_cast<float>(image.height), rect.height / kMaxTiles);
      // The 0.01 slack stops rounding in the running sum from adding a sliver of a tile at the
      // end.
      for (float y = rect.y; y < rect.YMax() - 0.01f; y += tileH) {
        for (float x = rect.x; x < rect.XMax() - 0.01f; x += tileW) {
          // The last tile is cut, and its texture with it. A 32 wide image in a 100 wide box
          // starts tiles at 0, 32, 64 and 96; the last is 4 wide and shows 4/32 of the image.
          const float w = std::min(tileW, rect.XMax() - x);
          const float h = std::min(tileH, rect.YMax() - y);
          AddQuad({x, y, w, h}, UvOf(image, 0.0f, 0.0f, w / tileW, h / tileH), color);
        }
      }
      break;
    }
    case UISprite::Type::Filled: {
      const float fill = sprite.FillAmount();
      const bool invert = sprite.InvertFill();
      // Nothing may reach AddFan at zero fill, as it emits at least one triangle.
      if (fill <= 0.0f) break;
      const Rect2D uv = UvOf(image, 0.0f, 0.0f, 1.0f, 1.0f);
      switch (sprite.GetFillDirection()) {
        case UISprite::FillDirection::Horizontal: {
          // Inverting anchors the fill to the far side: a fill of 0.25 covers 0.75 to 1.
          const float x0 = invert ? 1.0f - fill : 0.0f;
          AddQuad(Lerp(rect, x0, 0.0f, x0 + fill, 1.0f), UvOf(image, x0, 0.0f, x0 + fill, 1.0f), color);
          break;
        }
        case UISprite::FillDirection::Vertical: {
          const float y0 = invert ? 1.0f - fill : 0.0f;
          AddQuad(Lerp(rect, 0.0f, y0, 1.0f, y0 + fill), UvOf(image, 0.0f, y0, 1.0f, y0 + fill), color);
          break;
        }
        case UISprite::FillDirection::Radial90:
          // Pivots on the bottom-left corner, sweeping from up to right, or from right back to up
          // when inverted.
          AddFan(rect, uv, {rect.x, rect.y}, invert ? 90.0f : 0.0f, (invert ? -90.0f : 90.0f) * fill, color);
          break;
        case UISprite::FillDirection::Radial180:
          // Pivots on the middle of the bottom edge, sweeping from left over the top to right. A
          // fill of 0.25 covers 45 degrees.
          AddFan(rect, uv, {rect.Center().x, rect.y}, invert ? 90.0f : -90.0f,
                 (invert ? -180.0f : 180.0f) * fill, color);
          break;
        case UISprite::FillDirection::Radial360:
          AddFan(rect, uv, rect.Center(), 0.0f, (invert ? -360.0f : 360.0f) * fill, color);
          break;
      }
      break;
    }
  }
}

void UIRenderer::AddLabel(const UILabel& label, Rect2D rect, Color color, DrawCounts& counts) {
  if (label.Text().empty()) return;
  // The font is rendered at its size on screen, so the glyphs are not stretched. With font size 20
  // and scale 1.5 it is 30 pixels; a texture 90 pixels wide then counts as 60 canvas units, which
  // AddQuad turns back into 90.
  const int pixelSize = static_cast<int>(std::lround(static_cast<float>(label.FontSize()) * scale_));
  const std::string drawn = label.DrawnText();
  TextTexture* text = TextFor(drawn, pixelSize);
  if (!text) return;
  // What is queued so far uses the atlas and lies under this text, so it has to be drawn before
  // the texture changes.
  Flush(atlasTexture_, counts);
  // Centred on the widget's box; text wider than the box runs over it.
  const float width = static_cast<float>(text->width) / scale_;
  const float height = static_cast<float>(text->height) / scale_;
  const Vector2 centre = rect.Center();
  const Rect2D box{centre.x - width * 0.5f, centre.y - height * 0.5f, width, height};
  AddQuad(box, {0.0f, 0.0f, 1.0f, 1.0f}, color);
  Flush(text->texture, counts);
  // Recorded in pixels, not canvas units, and only for labels that were really drawn this frame.
  drawnLabels_.push_back({drawn, {box.x * scale_, box.y * scale_, box.width * scale_, box.height * scale_}});
}

// Draws all queued vertices with one texture and empties the queue. The program and vertex array
// must already be set by Begin. The count is in triangles, so a quad adds 2.
void UIRenderer::Flush(GLuint texture, DrawCounts& counts) {
  if (vertices_.empty()) return;
  gl::glBindTexture(GL_TEXTURE_2D, texture);
  gl::glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  gl::glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                   vertices_.data(), GL_STREAM_DRAW);
  gl::glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  counts.Add(static_cast<int64_t>(vertices_.size() / 3));
  vertices_.clear();
}

// Sets all the GL state that Flush depends on. It runs at the start of Draw and again after a
// model view, since drawing a scene may leave other state behind.
void UIRenderer::Begin() {
  program_.Use();
  gl::glUniform2f(program_.Uniform("uScreen"), static_cast<float>(width_), static_cast<float>(height_));
  gl::glUniform1i(program_.Uniform("uTexture"), 0);
  gl::glActiveTexture(GL_TEXTURE0);
  gl::glViewport(0, 0, width_, height_);
  // Draw order alone decides what covers what.
  gl::glDisable(GL_DEPTH_TEST);
  gl::glEnable(GL_BLEND);
  // Alpha has its own source factor of one, so coverage builds up properly in the target: a
  // half-clear sprite over an empty target leaves 0.5, where the colour factor would leave 0.25.
  gl::glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl::glBindVertexArray(vao_);
}

// A spark's own spread in -1..1 on each axis, the same every frame.
Vector2 SparkDirection(int index) {
  // Mixes the index with wrapping unsigned arithmetic, so that neighbouring sparks scatter and no
  // state has to be kept.
  uint32_t h = static_cast<uint32_t>(index) * 2654435761u + 0x9e3779b9u;
  h ^= h >> 15;
  h *= 0x85ebca6bu;
  h ^= h >> 13;
  // Tenths of a degree turned into radians: 900 gives a quarter turn. The reach below runs from
  // 0.45 to just under 1, which keeps sparks from ending near the centre.
  const float angle = static_cast<float>(h % 3600u) * (3.14159265f / 1800.0f);
  const float reach = 0.45f + 0.55f * static_cast<float>((h >> 12) % 1000u) / 1000.0f;
  return {std::cos(angle) * reach, std::sin(angle) * reach};
}

// Works out every spark afresh from the system's clock and the spark's index; no spark has a
// stored position. The quads use the atlas, so they join the sprite batch without a flush.
void UIRenderer::AddEffect(const UIEffect& effect, Rect2D rect, Color color) {
  const auto* system = effect.GetComponent<ParticleSystem>();
  if (!system || !system->IsActiveAndEnabled()) return;
  const int sparks = std::min(system->AliveCount(), UIEffect::kMaxSparks);
  if (sparks == 0) return;
  const AtlasSprite& image = atlas_.Find(effect.SparkSprite());
  const Rect2D uv = UvOf(image, 0.0f, 0.0f, 1.0f, 1.0f);
  // The floor keeps the divisions by lifetime below away from zero.
  const float lifetime = std::max(system->StartLifetime(), 0.05f);
  const Vector2 centre = rect.Center();
  for (int i = 0; i < sparks; ++i) {
    // A burst's sparks are born together; a running effect's one after another.
    const float born =
        system->Looping() ? static_cast<float>(i) * lifetime / static_cast<float>(sparks) : 0.0f;
    // Age as a fraction of the lifetime. With four looping sparks and a lifetime of 2, the offsets
    // are 0, 0.5, 1 and 1.5, so one spark restarts every half second.
    const float age = std::clamp(std::fmod(system->Time() + born, lifetime) / lifetime, 0.0f, 1.0f);
    // Sparks start fast and slow down: at half their age they have gone 0.75 of the way. Over the
    // same time they shrink to half size and fade out.
    const float out = 1.0f - (1.0f - age) * (1.0f - age);
    const Vector2 direction = SparkDirection(i);
    const Vector2 at{centre.x + direction.x * rect.width * 0.5f * out,
                     centre.y + direction.y * rect.height * 0.5f * out};
    const float size = effect.SparkSize() * (1.0f - 0.5f * age);
    Color faded = color;
    faded.a *= 1.0f - age;
    AddQuad({at.x - size * 0.5f, at.y - size * 0.5f, size, size}, uv, faded);
  }
}

void UIRenderer::AddModelView(const UIModelView& view, Rect2D rect, SceneRenderer& scene,
                              DrawCounts& counts) {
  Camera* camera = view.GetCamera();
  if (!camera || !view.FitCamera()) return;
  // The edges are rounded, not the width, so views that share an edge meet without a gap. From
  // 10.4 to 20.6 gives pixels 10 to 21.
  const int x0 = static_cast<int>(std::lround(rect.x * scale_));
  const int y0 = static_cast<int>(std::lround(rect.y * scale_));
  const int x1 = static_cast<int>(std::lround(rect.XMax() * scale_));
  const int y1 = static_cast<int>(std::lround(rect.YMax() * scale_));
  if (x1 - x0 < 1 || y1 - y0 < 1) return;
  // Sprites earlier in the list must be on screen before the scene is drawn over them.
  Flush(atlasTexture_, counts);
  camera->SetPixelSize(x1 - x0, y1 - y0);
  scene.DrawView(*camera, x0, y0, x1 - x0, y1 - y0, counts);
  Begin();
}

void UIRenderer::Draw(int width, int height, float scale, DrawCounts& counts, SceneRenderer* scene) {
  // Counted before any text is looked up, since TextFor stamps entries with this number.
  ++frame_;
  // At least 1, because the vertex shader divides by the screen size.
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  scale_ = scale > 0.0f ? scale : 1.0f;
  drawnLabels_.clear();
  UISystem& ui = UISystem::Instance();
  // The canvas point at the screen's centre, from the deepest-seeing camera.
  const UICamera* camera = nullptr;
  for (const UICamera* candidate : ui.Cameras()) {
    // Among cameras of equal depth the first one listed is kept.
    if (!camera || candidate->Depth() > camera->Depth()) camera = candidate;
  }
  // Without a UI camera the canvas centre falls on the middle of the screen.
  Vector2 origin = ui.ScreenSize() * 0.5f;
  if (camera) origin = camera->CanvasToScreen({0.0f, 0.0f});

  Begin();
  for (const UIDrawItem& item : ui.DrawList()) {
    // Fully clear items are skipped altogether, so a hidden label does not keep its text texture
    // alive.
    if (item.color.a <= 0.0f) continue;
    const Rect2D rect{item.rect.x + origin.x, item.rect.y + origin.y, item.rect.width, item.rect.height};
    if (const auto* sprite = dynamic_cast<const UISprite*>(item.widget)) {
      AddSprite(*sprite, rect, item.color);
    } else if (const auto* label = dynamic_cast<const UILabel*>(item.widget)) {
      AddLabel(*label, rect, item.color, counts);
    } else if (const auto* effect = dynamic_cast<const UIEffect*>(item.widget)) {
      AddEffect(*effect, rect, item.color);
    } else if (const auto* view = dynamic_cast<const UIModelView*>(item.widget); view && scene) {
      AddModelView(*view, rect, *scene, counts);
    }
  }
  // Draws the sprites and sparks left in the queue after the last label or model view.
  Flush(atlasTexture_, counts);
  gl::glBindVertexArray(0);
  // Runs after all drawing, so no texture used this frame can be dropped. Text last drawn in frame
  // 10 goes in frame 131, and is rendered again if it comes back.
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second.lastFrame > kTextKeepFrames) {
      gl::glDeleteTextures(1, &it->second.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
