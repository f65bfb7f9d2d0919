// UIRenderer: draws the UI canvas as the UI model holds it: the UISystem's
// draw list (panels by depth, widgets by depth inside them, alpha included),
// sprites from the generated SpriteAtlas in their draw type (simple, sliced,
// tiled, filled) and labels rendered with a TTF font, all tinted by the
// widget's final colour.
//
// The canvas is placed on the window by the UI camera (canvas point at the
// screen's centre) and scaled by `scale`: window pixels per canvas unit.
// A UIModelView's box is drawn in its turn by the scene renderer given to
// Draw (nothing without one): its camera's models over what the canvas drew
// before it, under what comes after. A UIEffect's live particles are drawn
// as sparks over its box.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/rect2d.h"
#include "engine/window/gl_program.h"
#include "engine/window/sprite_atlas.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class SceneRenderer;
class UIEffect;
class UILabel;
class UIModelView;
class UISprite;

class UIRenderer {
 public:
  // The font is DejaVu Sans Bold: <assets>/Fonts/DejaVuSans-Bold.ttf when the
  // assets ship it, else the system's copy.
  static std::filesystem::path FontFile();

  UIRenderer();
  ~UIRenderer();
  UIRenderer(const UIRenderer&) = delete;
  UIRenderer& operator=(const UIRenderer&) = delete;

  void Draw(int width, int height, float scale, DrawCounts& counts, SceneRenderer* scene = nullptr);
  const SpriteAtlas& Atlas() const { return atlas_; }

  // Labels drawn in the last Draw, with their window rects (pixels from the
  // bottom-left corner), for tests and tools.
  struct DrawnLabel {
    std::string text;
    Rect2D windowRect;
  };
  const std::vector<DrawnLabel>& DrawnLabels() const { return drawnLabels_; }

 private:
  struct Vertex {
    float x, y, u, v, r, g, b, a;
  };
  struct TextTexture {
    GLuint texture = 0;
    int width = 0;
    int height = 0;
    int64_t lastFrame = 0;
  };

  // The GL state the canvas draws with.
  void Begin();
  void AddSprite(const UISprite& sprite, Rect2D rect, Color color);
  void AddEffect(const UIEffect& effect, Rect2D rect, Color color);
  void AddModelView(const UIModelView& view, Rect2D rect, SceneRenderer& scene, DrawCounts& counts);
  void AddLabel(const UILabel& label, Rect2D rect, Color color, DrawCounts& counts);
  void AddQuad(Rect2D rect, Rect2D uv, Color color);
  void AddFan(Rect2D rect, Rect2D uv, Vector2 origin, float startDeg, float sweepDeg, Color color);
  void Flush(GLuint texture, DrawCounts& counts);
  TextTexture* TextFor(const std::string& text, int pixelSize);
  TTF_Font* FontOf(int pixelSize);
  Rect2D UvOf(const AtlasSprite& sprite, float x0, float y0, float x1, float y1) const;

  GlProgram program_;
  SpriteAtlas atlas_;
  GLuint atlasTexture_ = 0;
  GLuint vao_ = 0;
  GLuint vbo_ = 0;
  std::vector<Vertex> vertices_;
  std::map<int, TTF_Font*> fonts_;
  std::map<std::pair<std::string, int>, TextTexture> texts_;
  std::vector<DrawnLabel> drawnLabels_;
  std::filesystem::path fontFile_;
  int width_ = 1;
  int height_ = 1;
  float scale_ = 1.0f;
  int64_t frame_ = 0;
};

}  // namespace engine
