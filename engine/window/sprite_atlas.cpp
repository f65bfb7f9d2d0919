#include "engine/window/sprite_atlas.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine {
namespace {

constexpr float kPi = 3.14159265f;

// A shape: the coverage (0..1) and grey level (0..1) at a point of the unit
// square (u, v in 0..1, v down).
struct Shade {
  float coverage = 0.0f;
  float grey = 1.0f;
};
using ShapeFn = std::function<Shade(float u, float v)>;

float Smooth(float distanceInside, float pixel) {
  return std::clamp(distanceInside / pixel + 0.5f, 0.0f, 1.0f);
}

// Signed distance inside a rounded box of half size (hx, hy) and corner radius r.
float RoundedBoxInside(float px, float py, float hx, float hy, float r) {
  const float qx = std::abs(px) - (hx - r);
  const float qy = std::abs(py) - (hy - r);
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f);
  return r - outside;
}

// Signed distance inside a simple polygon (any winding, convex or not) in
// unit coordinates: the distance to the nearest edge, negative outside.
float PolygonInside(float u, float v, const std::vector<Vector2>& points) {
  float nearest = 1e9f;
  bool inside = false;
  for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const Vector2 a = points[j];
    const Vector2 b = points[i];
    if ((b.y > v) != (a.y > v) && u < (a.x - b.x) * (v - b.y) / (a.y - b.y) + b.x) inside = !inside;
    const float ex = b.x - a.x;
    const float ey = b.y - a.y;
    const float lengthSquared = ex * ex + ey * ey;
    const float t = lengthSquared > 0.0f
                        ? std::clamp(((u - a.x) * ex + (v - a.y) * ey) / lengthSquared, 0.0f, 1.0f)
                        : 0.0f;
    nearest = std::min(nearest, std::hypot(u - (a.x + t * ex), v - (a.y + t * ey)));
  }
  return inside ? nearest : -nearest;
}

std::vector<Vector2> Star(int tips, float outer, float inner) {
  std::vector<Vector2> points;
  for (int i = 0; i < tips * 2; ++i) {
    const float radius = (i % 2 == 0) ? outer : inner;
    const float angle = -kPi / 2.0f + static_cast<float>(i) * kPi / static_cast<float>(tips);
    points.push_back({0.5f + radius * std::cos(angle), 0.5f + radius * std::sin(angle)});
  }
  return points;
}

class Painter {
 public:
  explicit Painter(Image& image) : image_(image) {}

  AtlasSprite Paint(std::string name, int width, int height, int border, const ShapeFn& shape) {
    if (x_ + width + 2 > image_.Width()) {
      x_ = 1;
      y_ += rowHeight_ + 2;
      rowHeight_ = 0;
    }
    AtlasSprite sprite{std::move(name), x_, y_, width, height, border};
    constexpr int kSamples = 3;  // per axis, for smooth edges
    for (int py = 0; py < height; ++py) {
      for (int px = 0; px < width; ++px) {
        float coverage = 0.0f;
        float grey = 0.0f;
        for (int sy = 0; sy < kSamples; ++sy) {
          for (int sx = 0; sx < kSamples; ++sx) {
            const float u = (static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / kSamples) / width;
            const float v = (static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / kSamples) / height;
            const Shade shade = shape(u, v);
            coverage += shade.coverage;
            grey += shade.grey * shade.coverage;
          }
        }
        const float n = kSamples * kSamples;
        const float level = coverage > 0.0f ? grey / coverage : 1.0f;
        const auto byte = [](float f) {
          return static_cast<uint8_t>(std::clamp(f * 255.0f + 0.5f, 0.0f, 255.0f));
        };
        image_.Set(x_ + px, y_ + py, {byte(level), byte(level), byte(level), byte(coverage / n)});
      }
    }
    x_ += width + 2;
    rowHeight_ = std::max(rowHeight_, height);
    return sprite;
  }

 private:
  Image& image_;
  int x_ = 1;
  int y_ = 1;
  int rowHeight_ = 0;
};

// A frame: a rounded box with a lighter top, a darker rim and a soft inner edge.
// A rounded box with a rim; its inside runs from `bottom` grey at v = 0 to
// `top` x `bottom` at v = 1.
ShapeFn Frame(float radius, float rim, float top, float bottom = 1.0f, float rimGrey = 0.55f) {
  return [=](float u, float v) {
    const float inside = RoundedBoxInside(u - 0.5f, v - 0.5f, 0.5f, 0.5f, radius);
    Shade shade{Smooth(inside, 0.01f), 1.0f};
    if (inside < rim)
      shade.grey = rimGrey;
    else
      shade.grey = bottom * (1.0f - (1.0f - top) * v);
    return shade;
  };
}

ShapeFn Disc(float radius, float ring) {
  return [=](float u, float v) {
    const float d = std::hypot(u - 0.5f, v - 0.5f);
    Shade shade{Smooth(radius - d, 0.01f), 1.0f};
    if (ring > 0.0f && d < radius - ring) shade.grey = 0.8f;
    return shade;
  };
}

ShapeFn Polygon(std::vector<Vector2> points) {
  return [points = std::move(points)](float u, float v) {
    return Shade{Smooth(PolygonInside(u, v, points), 0.01f), 1.0f};
  };
}

}  // namespace

SpriteAtlas SpriteAtlas::Generate() {
  SpriteAtlas atlas;
  atlas.image_ = Image(kSize, kSize);
  Painter painter(atlas.image_);
  const auto add = [&](std::string name, int w, int h, int border, const ShapeFn& shape) {
    AtlasSprite sprite = painter.Paint(name, w, h, border, shape);
    atlas.sprites_.emplace(std::move(name), sprite);
  };

  add("white", 8, 8, 0, [](float, float) { return Shade{1.0f, 1.0f}; });
  // The screens' masks: an even translucent dark layer over whatever lies below.
  add("mask_black", 8, 8, 0, [](float, float) { return Shade{0.7f, 0.0f}; });
  add("mask_picture", 8, 8, 0, [](float, float) { return Shade{0.6f, 0.1f}; });
  // Dark with a light rim, so that the white labels laid on it stay legible.
  add(std::string(kFallback), 48, 48, 14, Frame(0.25f, 0.06f, 0.8f, 0.3f, 0.75f));
  add("panel", 64, 64, 20, Frame(0.3f, 0.04f, 0.9f));
  add("button", 64, 48, 18, Frame(0.35f, 0.08f, 0.7f));
  add("bar", 32, 16, 7, Frame(0.45f, 0.0f, 0.85f));
  add("circle", 64, 64, 0, Disc(0.48f, 0.0f));
  add("ring", 64, 64, 0, [](float u, float v) {
    const float d = std::hypot(u - 0.5f, v - 0.5f);
    return Shade{Smooth(std::min(0.48f - d, d - 0.36f), 0.01f), 1.0f};
  });
  add("coin", 64, 64, 0, [](float u, float v) {
    const float d = std::hypot(u - 0.5f, v - 0.5f);
    Shade shade{Smooth(0.48f - d, 0.01f), d < 0.36f ? 0.85f : 1.0f};
    if (std::abs(u - 0.5f) < 0.06f && std::abs(v - 0.5f) < 0.22f) shade.grey = 1.0f;
    return shade;
  });
  add("star", 64, 64, 0, Polygon(Star(5, 0.48f, 0.2f)));
  add("arrow_left", 64, 64, 0,
      Polygon({{0.1f, 0.5f},
               {0.55f, 0.1f},
               {0.55f, 0.35f},
               {0.9f, 0.35f},
               {0.9f, 0.65f},
               {0.55f, 0.65f},
               {0.55f, 0.9f}}));
  add("arrow_right", 64, 64, 0,
      Polygon({{0.9f, 0.5f},
               {0.45f, 0.9f},
               {0.45f, 0.65f},
               {0.1f, 0.65f},
               {0.1f, 0.35f},
               {0.45f, 0.35f},
               {0.45f, 0.1f}}));
  add("pause", 64, 64, 0, [](float u, float v) {
    const bool bar = (std::abs(u - 0.33f) < 0.1f || std::abs(u - 0.67f) < 0.1f) && std::abs(v - 0.5f) < 0.35f;
    return Shade{bar ? 1.0f : 0.0f, 1.0f};
  });
  add("bolt", 64, 64, 0, [](float u, float v) {
    const float upper = PolygonInside(u, v, {{0.55f, 0.05f}, {0.25f, 0.55f}, {0.5f, 0.55f}});
    const float lower = PolygonInside(u, v, {{0.45f, 0.45f}, {0.75f, 0.45f}, {0.4f, 0.95f}});
    return Shade{Smooth(std::max(upper, lower), 0.01f), 1.0f};
  });
  add("shield", 64, 64, 0,
      Polygon({{0.5f, 0.95f}, {0.12f, 0.6f}, {0.12f, 0.12f}, {0.5f, 0.05f}, {0.88f, 0.12f}, {0.88f, 0.6f}}));
  add("bomb", 64, 64, 0, [](float u, float v) {
    const float d = std::hypot(u - 0.45f, v - 0.58f);
    const float fuse = RoundedBoxInside(u - 0.68f, v - 0.2f, 0.06f, 0.14f, 0.03f);
    return Shade{Smooth(std::max(0.36f - d, fuse), 0.01f), d < 0.36f ? 1.0f : 0.8f};
  });
  add("cross", 64, 64, 0, [](float u, float v) {
    const float a = std::abs((u - v)) / std::sqrt(2.0f);
    const float b = std::abs((u + v - 1.0f)) / std::sqrt(2.0f);
    const bool inBox = std::abs(u - 0.5f) < 0.4f && std::abs(v - 0.5f) < 0.4f;
    return Shade{inBox ? Smooth(0.08f - std::min(a, b), 0.01f) : 0.0f, 1.0f};
  });
  add("gradient", 16, 64, 0, [](float, float v) { return Shade{1.0f - v, 1.0f}; });
  return atlas;
}

const AtlasSprite& SpriteAtlas::Find(std::string_view name) const {
  auto found = sprites_.find(name);
  if (found == sprites_.end()) found = sprites_.find(kFallback);
  return found->second;
}

bool SpriteAtlas::Has(std::string_view name) const {
  return sprites_.find(name) != sprites_.end();
}

std::vector<std::string> SpriteAtlas::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, sprite] : sprites_) names.push_back(name);
  return names;
}

}  // namespace engine
