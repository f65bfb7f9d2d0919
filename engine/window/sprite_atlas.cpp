/*
 * Paints the sprites of the user interface into one image from formulas, with no picture files. A
 * shape is a function that gives coverage, grey and tint at a point of the unit square; most are
 * built from signed distances that Smooth turns into soft edges. Generate hands each shape with
 * its size and colours to the Painter, which samples it, writes the pixels and returns the
 * rectangle, stored under the sprite's name. Find then looks names up and falls back to one known
 * sprite. The order of the add calls decides where each sprite lies in the image.
 */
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
  // A factor on the finished colour, applied after the tint, so a white part (tint 0) with grey
  // 0.9 comes out as a pale grey.
  float grey = 1.0f;
  float tint = 1.0f;  // 1: the sprite's colour, 0: white
};

// A sprite's colours: its top and bottom rows, blended between.
struct Rgb {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
};
// Naming one colour, as in {kGold}, gives a flat sprite, because `bottom` then copies `top`;
// naming none gives white.
struct Colours {
  Rgb top;
  Rgb bottom = top;
};
using ShapeFn = std::function<Shade(float u, float v)>;

// Turns a signed distance into coverage over a band `pixel` wide, centred on the edge. With a band
// of 0.01, the edge itself gives 0.5, a point 0.005 inside gives 1 and one 0.005 outside gives 0.
// `pixel` must not be zero.
float Smooth(float distanceInside, float pixel) {
  return std::clamp(distanceInside / pixel + 0.5f, 0.0f, 1.0f);
}

// Signed distance inside a rounded box of half size (hx, hy) and corner radius r.
float RoundedBoxInside(float px, float py, float hx, float hy, float r) {
  // qx and qy measure how far the point lies beyond the box shrunk by r. Both are positive only
  // near a corner, where hypot makes the round; elsewhere the larger one alone counts. For a half
  // size of 0.5 and r = 0.3, the centre has qx = qy = -0.2, so the result is 0.3 + 0.2 = 0.5, its
  // distance to the sides.
  const float qx = std::abs(px) - (hx - r);
  const float qy = std::abs(py) - (hy - r);
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f);
  return r - outside;
}

// Signed distance inside a simple polygon (any winding, convex or not) in
// unit coordinates: the distance to the nearest edge, negative outside.
float PolygonInside(float u, float v, const std::vector<Vector2>& points) {
  // With no points the loop does not run and the result is hugely negative, so an empty polygon
  // covers nothing.
  float nearest = 1e9f;
  bool inside = false;
  for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const Vector2 a = points[j];
    const Vector2 b = points[i];
    // Even-odd test: each edge crossed by a ray towards larger u flips the answer. The first half
    // is true only when the ends lie on different sides of v, which also keeps a.y - b.y from
    // being zero in the division.
    if ((b.y > v) != (a.y > v) && u < (a.x - b.x) * (v - b.y) / (a.y - b.y) + b.x) inside = !inside;
    const float ex = b.x - a.x;
    const float ey = b.y - a.y;
    const float lengthSquared = ex * ex + ey * ey;
    // t is the nearest point's place along the edge, held to its ends. A zero-length edge takes t
    // = 0 and so measures to its one point.
    const float t = lengthSquared > 0.0f
                        ? std::clamp(((u - a.x) * ex + (v - a.y) * ey) / lengthSquared, 0.0f, 1.0f)
                        : 0.0f;
    nearest = std::min(nearest, std::hypot(u - (a.x + t * ex), v - (a.y + t * ey)));
  }
  return inside ? nearest : -nearest;
}

// Corners alternate between the two radii, starting at -90 degrees, which is the top because v
// runs down. Star(5, 0.48, 0.2) makes ten corners 36 degrees apart, the first at (0.5, 0.02).
std::vector<Vector2> Star(int tips, float outer, float inner) {
  std::vector<Vector2> points;
  for (int i = 0; i < tips * 2; ++i) {
    const float radius = (i % 2 == 0) ? outer : inner;
    const float angle = -kPi / 2.0f + static_cast<float>(i) * kPi / static_cast<float>(tips);
    points.push_back({0.5f + radius * std::cos(angle), 0.5f + radius * std::sin(angle)});
  }
  return points;
}

// Places sprites left to right in rows, top to bottom, and draws each as it is placed. It keeps a
// reference to the image, which must outlive it and already have its final size.
class Painter {
 public:
  explicit Painter(Image& image) : image_(image) {}

  // Shapes see u and v as fractions of the width and of the height, so on a sprite that is not
  // square they stretch: a radius of 0.35 on 64 x 48 is 22.4 pixels across and 16.8 down.
  AtlasSprite Paint(std::string name, int width, int height, int border, const ShapeFn& shape,
                    const Colours& colours) {
    // Starts a new row when the sprite and its gap no longer fit. The row advances by its tallest
    // sprite plus 2, so sprites of different heights can share one.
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
        float tint = 0.0f;
        for (int sy = 0; sy < kSamples; ++sy) {
          for (int sx = 0; sx < kSamples; ++sx) {
            // The samples sit at 1/6, 1/2 and 5/6 of the pixel on each axis, evenly spread around
            // its centre.
            const float u = (static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / kSamples) / width;
            const float v = (static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / kSamples) / height;
            const Shade shade = shape(u, v);
            coverage += shade.coverage;
            // Grey and tint are weighted by coverage, so samples outside the shape do not alter
            // the colour of an edge pixel. If 3 of 9 samples are covered with grey 1, the pixel
            // keeps level 1 and gets alpha 85.
            grey += shade.grey * shade.coverage;
            tint += shade.tint * shade.coverage;
          }
        }
        const float n = kSamples * kSamples;
        // An uncovered pixel would divide by zero. It takes full grey and tint instead, so
        // transparent pixels carry the sprite's colour and smooth scaling does not pull a dark
        // fringe into the edges.
        const float level = coverage > 0.0f ? grey / coverage : 1.0f;
        const float tinted = coverage > 0.0f ? tint / coverage : 1.0f;
        const float t = (static_cast<float>(py) + 0.5f) / static_cast<float>(height);
        const auto channel = [&](float top, float bottom) {
          const float colour = top + (bottom - top) * t;
          // Tint blends from white to the sprite's colour before grey darkens the result: tint 0.3
          // with a channel of 0.35 and level 1 gives 0.7 + 0.105 = 0.805, stored as 205. Colour is
          // not multiplied by alpha.
          const float f = level * (1.0f - tinted + tinted * colour);
          return static_cast<uint8_t>(std::clamp(f * 255.0f + 0.5f, 0.0f, 255.0f));
        };
        const Rgb& a = colours.top;
        const Rgb& b = colours.bottom;
        image_.Set(x_ + px, y_ + py,
                   {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b),
                    static_cast<uint8_t>(std::clamp(coverage / n * 255.0f + 0.5f, 0.0f, 255.0f))});
      }
    }
    // Leaves two untouched pixels between neighbours so that filtering does not mix them: after a
    // sprite 64 wide at x = 1, the next starts at 67.
    x_ += width + 2;
    rowHeight_ = std::max(rowHeight_, height);
    return sprite;
  }

 private:
  Image& image_;
  // The next free corner; starting at 1 leaves a margin along the image's left and top edges.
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
    // The rim is measured from the edge in unit coordinates, so 0.04 on a 64-pixel sprite is about
    // 2.6 pixels; a rim of 0 leaves just the half-covered outer edge in rimGrey.
    if (inside < rim)
      shade.grey = rimGrey;
    else
      shade.grey = bottom * (1.0f - (1.0f - top) * v);
    return shade;
  };
}

// A positive `ring` darkens everything further in than that width to 0.8; zero gives an even disc.
ShapeFn Disc(float radius, float ring) {
  return [=](float u, float v) {
    const float d = std::hypot(u - 0.5f, v - 0.5f);
    Shade shade{Smooth(radius - d, 0.01f), 1.0f};
    if (ring > 0.0f && d < radius - ring) shade.grey = 0.8f;
    return shade;
  };
}

// The corners are moved into the returned function, which therefore stays valid after the caller's
// list is gone.
ShapeFn Polygon(std::vector<Vector2> points) {
  return [points = std::move(points)](float u, float v) {
    return Shade{Smooth(PolygonInside(u, v, points), 0.01f), 1.0f};
  };
}

// The larger of two signed distances is inside where either shape is, so max joins shapes, here
// two triangles that overlap between v = 0.45 and 0.55. The shapes below use the same rule, and
// min for what two shapes have in common.
ShapeFn Bolt() {
  return [](float u, float v) {
    const float upper = PolygonInside(u, v, {{0.55f, 0.05f}, {0.25f, 0.55f}, {0.5f, 0.55f}});
    const float lower = PolygonInside(u, v, {{0.45f, 0.45f}, {0.75f, 0.45f}, {0.4f, 0.95f}});
    return Shade{Smooth(std::max(upper, lower), 0.01f), 1.0f};
  };
}

ShapeFn Bomb() {
  return [](float u, float v) {
    const float d = std::hypot(u - 0.45f, v - 0.58f);
    const float fuse = RoundedBoxInside(u - 0.68f, v - 0.2f, 0.06f, 0.14f, 0.03f);
    // Whatever is covered beyond the ball's radius of 0.36 can only be the fuse, so distance alone
    // picks the darker grey.
    Shade shade{Smooth(std::max(0.36f - d, fuse), 0.01f), d < 0.36f ? 1.0f : 0.8f};
    // A white shine on the ball's upper left.
    if (std::hypot(u - 0.33f, v - 0.46f) < 0.07f) shade.tint = 0.0f;
    return shade;
  };
}

// A coin: a disc with a darker face and a light bar across it.
ShapeFn Coin() {
  return [](float u, float v) {
    const float d = std::hypot(u - 0.5f, v - 0.5f);
    Shade shade{Smooth(0.48f - d, 0.01f), d < 0.36f ? 0.85f : 1.0f};
    if (std::abs(u - 0.5f) < 0.06f && std::abs(v - 0.5f) < 0.22f) shade.grey = 1.0f;
    return shade;
  };
}

// The stone is widest at v = 0.38; above that line it is bright and below it darker, which makes
// two facets. The strip between u = 0.35 and 0.5 in the upper part is mostly white, as a glint.
ShapeFn Diamond() {
  return [](float u, float v) {
    const std::vector<Vector2> outline = {
        {0.3f, 0.12f}, {0.7f, 0.12f}, {0.92f, 0.38f}, {0.5f, 0.92f}, {0.08f, 0.38f}};
    Shade shade{Smooth(PolygonInside(u, v, outline), 0.01f), v < 0.38f ? 1.0f : 0.8f};
    if (v < 0.38f && u > 0.35f && u < 0.5f) shade.tint = 0.3f;
    return shade;
  };
}

// Since v runs down, the point at (0.5, 0.95) is the shield's lower tip.
ShapeFn Shield() {
  return Polygon(
      {{0.5f, 0.95f}, {0.12f, 0.6f}, {0.12f, 0.12f}, {0.5f, 0.05f}, {0.88f, 0.12f}, {0.88f, 0.6f}});
}

// An upward double chevron: speed.
ShapeFn Chevrons() {
  return [](float u, float v) {
    // Each chevron is 0.45 high from its `top`, so the calls with 0.05 and 0.45 fill the square
    // from 0.05 to 0.9.
    const auto chevron = [&](float top) {
      return PolygonInside(u, v,
                           {{0.5f, top},
                            {0.9f, top + 0.35f},
                            {0.72f, top + 0.45f},
                            {0.5f, top + 0.22f},
                            {0.28f, top + 0.45f},
                            {0.1f, top + 0.35f}});
    };
    return Shade{Smooth(std::max(chevron(0.05f), chevron(0.45f)), 0.01f), 1.0f};
  };
}

// A car seen from the side: a body, a cabin and two dark wheels.
ShapeFn Car() {
  return [](float u, float v) {
    const float body = RoundedBoxInside(u - 0.5f, v - 0.58f, 0.44f, 0.14f, 0.08f);
    const float cabin = RoundedBoxInside(u - 0.45f, v - 0.4f, 0.22f, 0.12f, 0.08f);
    const float wheel =
        std::max(0.12f - std::hypot(u - 0.26f, v - 0.74f), 0.12f - std::hypot(u - 0.74f, v - 0.74f));
    Shade shade{Smooth(std::max({body, cabin, wheel}), 0.01f), wheel > 0.0f ? 0.3f : 1.0f};
    // The window is the part of the cabin at least 0.03 in from its edge and above the body, whose
    // top lies at v = 0.44. Without the body test it would run down into the doors.
    if (cabin > 0.03f && body < 0.0f) shade.tint = 0.2f;
    return shade;
  };
}

// A robot standing: a head with a white visor, a body, arms and legs.
ShapeFn Robot() {
  return [](float u, float v) {
    const float head = RoundedBoxInside(u - 0.5f, v - 0.17f, 0.16f, 0.12f, 0.04f);
    const float body = RoundedBoxInside(u - 0.5f, v - 0.47f, 0.22f, 0.17f, 0.05f);
    // Taking the absolute distance from the middle mirrors one box to both sides: the arms are
    // centred on u = 0.2 and 0.8, and the legs below on 0.39 and 0.61.
    const float arms = RoundedBoxInside(std::abs(u - 0.5f) - 0.3f, v - 0.47f, 0.06f, 0.16f, 0.04f);
    const float legs = RoundedBoxInside(std::abs(u - 0.5f) - 0.11f, v - 0.8f, 0.07f, 0.16f, 0.03f);
    Shade shade{Smooth(std::max({head, body, arms, legs}), 0.01f), 1.0f};
    if (std::abs(u - 0.5f) < 0.11f && std::abs(v - 0.17f) < 0.035f) shade.tint = 0.0f;
    if (legs > 0.0f || arms > 0.0f) shade.grey = 0.75f;
    return shade;
  };
}

// A clock face: a ring with two hands.
ShapeFn Clock() {
  return [](float u, float v) {
    const float d = std::hypot(u - 0.5f, v - 0.5f);
    const float hour = RoundedBoxInside(u - 0.5f, v - 0.37f, 0.04f, 0.15f, 0.03f);
    const float minute = RoundedBoxInside(u - 0.62f, v - 0.5f, 0.14f, 0.04f, 0.03f);
    Shade shade{Smooth(0.46f - d, 0.01f), 1.0f};
    if (d < 0.36f) shade.tint = 0.0f;
    // The hands come after the white face because they replace the whole shade with a dark grey
    // that takes none of the sprite's colour.
    if (std::max(hour, minute) > 0.0f) shade = {1.0f, 0.25f, 0.0f};
    return shade;
  };
}

// A fruit: a round body, a dark stalk and a green leaf.
ShapeFn Fruit(float width, float height) {
  return [=](float u, float v) {
    // This is 1 at the centre and 0 on the outline, a ratio rather than a distance. The factor 0.3
    // below brings it near the fruit's real radius, so its edge is about as soft as those of the
    // stalk and leaf.
    const float body = 1.0f - std::hypot((u - 0.5f) / width, (v - 0.58f) / height);
    const float stalk = RoundedBoxInside(u - 0.5f, v - 0.14f, 0.03f, 0.1f, 0.02f);
    const float leaf = 0.1f - std::hypot((u - 0.64f) / 1.6f, v - 0.12f);
    Shade shade{Smooth(std::max({body * 0.3f, stalk, leaf}), 0.01f), 1.0f};
    // Outside the body are the stalk and the leaf; tint 0 keeps the fruit's colour off them and
    // leaves plain greys of 0.35 and 0.7.
    if (body < 0.0f) shade = {shade.coverage, stalk > 0.0f ? 0.35f : 0.7f, 0.0f};
    if (body > 0.0f && std::hypot(u - 0.38f, v - 0.46f) < 0.07f) shade.tint = 0.3f;
    return shade;
  };
}

// A crescent: the points inside the first circle and outside the second. `inner` is written the
// other way round, positive beyond its radius of 0.4, so min keeps just what satisfies both.
ShapeFn Banana() {
  return [](float u, float v) {
    const float outer = 0.44f - std::hypot(u - 0.42f, v - 0.34f);
    const float inner = std::hypot(u - 0.3f, v - 0.16f) - 0.4f;
    return Shade{Smooth(std::min(outer, inner), 0.01f), 1.0f};
  };
}

ShapeFn Grapes() {
  return [](float u, float v) {
    // Starts at a value well outside, so that max over the six berries (rows of three, two and
    // one) leaves the nearest one's distance.
    float inside = -1.0f;
    for (const Vector2 c : {Vector2{0.32f, 0.35f},
                            {0.5f, 0.35f},
                            {0.68f, 0.35f},
                            {0.41f, 0.55f},
                            {0.59f, 0.55f},
                            {0.5f, 0.74f}}) {
      inside = std::max(inside, 0.11f - std::hypot(u - c.x, v - c.y));
    }
    const float stalk = RoundedBoxInside(u - 0.5f, v - 0.15f, 0.03f, 0.1f, 0.02f);
    Shade shade{Smooth(std::max(inside, stalk), 0.01f), inside > 0.0f ? 1.0f : 0.35f};
    if (inside < 0.0f) shade.tint = 0.0f;
    return shade;
  };
}

// A mushroom: a round cap with white spots on a pale stem.
ShapeFn Mushroom() {
  return [](float u, float v) {
    // The second term is positive above v = 0.55, so min cuts the disc at its middle and leaves
    // the upper half as the cap.
    const float cap = std::min(0.42f - std::hypot(u - 0.5f, v - 0.55f), 0.55f - v);
    const float stem = RoundedBoxInside(u - 0.5f, v - 0.72f, 0.13f, 0.2f, 0.06f);
    Shade shade{Smooth(std::max(cap, stem), 0.01f), 1.0f};
    // Everything not in the cap is stem, so one test whitens both the stem and the two spots.
    if (cap <= 0.0f || std::hypot(u - 0.36f, v - 0.35f) < 0.06f || std::hypot(u - 0.62f, v - 0.28f) < 0.07f)
      shade.tint = 0.0f;
    if (cap <= 0.0f) shade.grey = 0.9f;
    return shade;
  };
}

// `cut` is the height at which the top is broken off; 0 leaves the egg whole.
ShapeFn Egg(float cut) {
  return [=](float u, float v) {
    // The part above v = 0.55 is longer than the part below, which gives the egg its narrower top:
    // it reaches from 0.13 down to 0.91.
    const float stretch = v < 0.55f ? 0.42f : 0.36f;
    float inside = 1.0f - std::hypot((u - 0.5f) / 0.34f, (v - 0.55f) / stretch);
    // A cracked egg: its top broken off along a zigzag.
    if (cut > 0.0f) inside = std::min(inside, v - cut - 0.05f * std::abs(std::fmod(u * 10.0f, 2.0f) - 1.0f));
    Shade shade{Smooth(inside * 0.35f, 0.01f), 1.0f};
    if (std::abs(v - 0.6f) < 0.05f) shade.tint = 0.0f;
    return shade;
  };
}

// A hammer: a dark head on a handle.
ShapeFn Hammer() {
  return [](float u, float v) {
    const float head = RoundedBoxInside(u - 0.5f, v - 0.22f, 0.32f, 0.13f, 0.04f);
    const float handle = RoundedBoxInside(u - 0.5f, v - 0.6f, 0.07f, 0.34f, 0.04f);
    return Shade{Smooth(std::max(head, handle), 0.01f), head > 0.0f ? 0.55f : 1.0f};
  };
}

// An envelope: a box with a lighter flap.
ShapeFn Envelope(bool open) {
  return [=](float u, float v) {
    const float box = RoundedBoxInside(u - 0.5f, v - 0.56f, 0.4f, 0.3f, 0.05f);
    // Both flaps share the box's top edge at v = 0.26. The open one points up to 0.02 and adds to
    // the outline; the closed one points down to 0.56, where the white seal sits.
    const float flap = open ? PolygonInside(u, v, {{0.1f, 0.26f}, {0.5f, 0.02f}, {0.9f, 0.26f}})
                            : PolygonInside(u, v, {{0.1f, 0.26f}, {0.9f, 0.26f}, {0.5f, 0.56f}});
    Shade shade{Smooth(std::max(box, flap), 0.01f), flap > 0.0f ? 0.75f : 1.0f};
    if (std::hypot(u - 0.5f, v - 0.56f) < 0.08f) shade.tint = 0.0f;
    return shade;
  };
}

// A gift box: a box, a lid and a white ribbon.
ShapeFn GiftBox() {
  return [](float u, float v) {
    const float box = RoundedBoxInside(u - 0.5f, v - 0.62f, 0.36f, 0.3f, 0.03f);
    const float lid = RoundedBoxInside(u - 0.5f, v - 0.3f, 0.42f, 0.08f, 0.03f);
    const float bow =
        std::max(0.1f - std::hypot(u - 0.4f, v - 0.15f), 0.1f - std::hypot(u - 0.6f, v - 0.15f));
    Shade shade{Smooth(std::max({box, lid, bow}), 0.01f), lid > 0.0f ? 0.85f : 1.0f};
    // Tint changes colour but not coverage, so the band down the middle shows only where the box,
    // lid or bow already is.
    if (std::abs(u - 0.5f) < 0.07f || bow > 0.0f) shade.tint = 0.0f;
    return shade;
  };
}

// A tick.
ShapeFn Check() {
  return Polygon(
      {{0.08f, 0.52f}, {0.22f, 0.38f}, {0.4f, 0.56f}, {0.8f, 0.14f}, {0.94f, 0.28f}, {0.4f, 0.84f}});
}

ShapeFn CrossShape(float thickness) {
  return [=](float u, float v) {
    // a and b are the distances to the square's two diagonals, so `thickness` is half the width of
    // a bar: 0.08 draws bars 0.16 wide.
    const float a = std::abs((u - v)) / std::sqrt(2.0f);
    const float b = std::abs((u + v - 1.0f)) / std::sqrt(2.0f);
    // The diagonals have no ends of their own; this box stops them 0.1 short of each side.
    const bool inBox = std::abs(u - 0.5f) < 0.4f && std::abs(v - 0.5f) < 0.4f;
    return Shade{inBox ? Smooth(thickness - std::min(a, b), 0.01f) : 0.0f, 1.0f};
  };
}

// A magnet: a thick U with white tips.
ShapeFn Magnet() {
  return [](float u, float v) {
    const float d = std::hypot(u - 0.5f, v - 0.5f);
    // The lower half of a ring between radii 0.18 and 0.4. The legs below cover that same width on
    // each side and reach down to v = 0.52, just past the ring's start at 0.5, so no gap shows.
    const float arc = v > 0.5f ? std::min(0.4f - d, d - 0.18f) : -1.0f;
    const float legs = RoundedBoxInside(std::abs(u - 0.5f) - 0.29f, v - 0.3f, 0.11f, 0.22f, 0.01f);
    Shade shade{Smooth(std::max(arc, legs), 0.01f), 1.0f};
    if (v < 0.22f) shade.tint = 0.0f;
    return shade;
  };
}

// A round button: a disc with a darker rim and a white symbol on it.
ShapeFn RoundButton(ShapeFn symbol) {
  return [symbol = std::move(symbol)](float u, float v) {
    const float d = std::hypot(u - 0.5f, v - 0.5f);
    Shade shade{Smooth(0.48f - d, 0.01f), d > 0.42f ? 0.7f : 1.0f - 0.25f * v};
    // Dividing by 0.6 around the centre draws the symbol at 60 percent of its size. The button's
    // corner at u = 0 asks the symbol for u = -1/3, outside its square.
    const Shade mark = symbol(0.5f + (u - 0.5f) / 0.6f, 0.5f + (v - 0.5f) / 0.6f);
    // The mark replaces the face's shade but keeps the disc's coverage, and the distance test
    // keeps it off the rim.
    if (mark.coverage > 0.5f && d < 0.42f) shade = {shade.coverage, 1.0f, 0.0f};
    return shade;
  };
}

ShapeFn Plus() {
  return [](float u, float v) {
    const float across = RoundedBoxInside(u - 0.5f, v - 0.5f, 0.4f, 0.11f, 0.03f);
    const float down = RoundedBoxInside(u - 0.5f, v - 0.5f, 0.11f, 0.4f, 0.03f);
    return Shade{Smooth(std::max(across, down), 0.01f), 1.0f};
  };
}

ShapeFn ArrowLeft() {
  return Polygon({{0.1f, 0.5f},
                  {0.55f, 0.1f},
                  {0.55f, 0.35f},
                  {0.9f, 0.35f},
                  {0.9f, 0.65f},
                  {0.55f, 0.65f},
                  {0.55f, 0.9f}});
}

ShapeFn ArrowRight() {
  return Polygon({{0.9f, 0.5f},
                  {0.45f, 0.9f},
                  {0.45f, 0.65f},
                  {0.1f, 0.65f},
                  {0.1f, 0.35f},
                  {0.45f, 0.35f},
                  {0.45f, 0.1f}});
}

// A soft gradient over the whole sprite, with no frame: a background.
ShapeFn Fill() {
  return [](float, float) { return Shade{1.0f, 1.0f}; };
}

// A rounded box without a rim, its colour running down the sprite.
ShapeFn SoftBox(float radius, float alpha = 1.0f) {
  // `alpha` scales the coverage, so the whole box becomes see-through: 0.85 is stored as 217.
  return [=](float u, float v) {
    return Shade{alpha * Smooth(RoundedBoxInside(u - 0.5f, v - 0.5f, 0.5f, 0.5f, radius), 0.01f), 1.0f};
  };
}

// A wheel of coloured slices with a white hub.
ShapeFn Turnplate() {
  return [](float u, float v) {
    const float d = std::hypot(u - 0.5f, v - 0.5f);
    const float angle = std::atan2(v - 0.5f, u - 0.5f) + kPi;
    // Adding pi above moves the angle to 0..2 pi, which makes eight slices of 45 degrees. An angle
    // of exactly 2 pi would give slice 8, and the remainder puts it back to 0.
    const int slice = static_cast<int>(angle / (kPi / 4.0f)) % 8;
    Shade shade{Smooth(0.48f - d, 0.01f), slice % 2 == 0 ? 1.0f : 0.7f};
    if (d > 0.44f || d < 0.08f) shade.tint = 0.0f;
    return shade;
  };
}

// A ribbon banner with notched ends.
ShapeFn Banner() {
  return Polygon({{0.0f, 0.2f}, {1.0f, 0.2f}, {0.92f, 0.5f}, {1.0f, 0.8f}, {0.0f, 0.8f}, {0.08f, 0.5f}});
}

// A pointing hand, drawn as a finger on a fist.
ShapeFn Hand() {
  return [](float u, float v) {
    const float finger = RoundedBoxInside(u - 0.4f, v - 0.32f, 0.09f, 0.28f, 0.09f);
    const float fist = RoundedBoxInside(u - 0.52f, v - 0.7f, 0.26f, 0.22f, 0.1f);
    return Shade{Smooth(std::max(finger, fist), 0.01f), 1.0f};
  };
}

}  // namespace

// Builds the whole atlas in one pass. The image gets its size before the Painter takes a reference
// to it, and each sprite is painted and stored in the same step.
SpriteAtlas SpriteAtlas::Generate() {
  SpriteAtlas atlas;
  atlas.image_ = Image(kSize, kSize);
  Painter painter(atlas.image_);
  const auto add = [&](std::string name, int w, int h, int border, const ShapeFn& shape,
                       const Colours& colours = {}) {
    // Paint receives a copy of the name, because the original is moved into the map on the next
    // line.
    AtlasSprite sprite = painter.Paint(name, w, h, border, shape, colours);
    atlas.sprites_.emplace(std::move(name), sprite);
  };

  add("white", 8, 8, 0, Fill());
  // The screens' masks: an even translucent dark layer over whatever lies below.
  add("mask_black", 8, 8, 0, [](float, float) { return Shade{0.7f, 0.0f}; });
  // Comes out almost black: grey 0.1 is stored as 26 in each colour, with an alpha of about 153.
  add("mask_picture", 8, 8, 0, [](float, float) { return Shade{0.6f, 0.1f}; });
  // Dark with a light rim, so that the white labels laid on it stay legible.
  add(std::string(kFallback), 48, 48, 14, Frame(0.25f, 0.06f, 0.8f, 0.3f, 0.75f));
  // The border of 20 pixels takes in the rounded corner, which is 0.3 * 64 = 19.2 pixels.
  add("panel", 64, 64, 20, Frame(0.3f, 0.04f, 0.9f));
  add("button", 64, 48, 18, Frame(0.35f, 0.08f, 0.7f));
  add("bar", 32, 16, 7, Frame(0.45f, 0.0f, 0.85f));
  add("circle", 64, 64, 0, Disc(0.48f, 0.0f));
  // The smaller of the two distances keeps the band between radii 0.36 and 0.48, leaving the
  // middle transparent.
  add("ring", 64, 64, 0, [](float u, float v) {
    const float d = std::hypot(u - 0.5f, v - 0.5f);
    return Shade{Smooth(std::min(0.48f - d, d - 0.36f), 0.01f), 1.0f};
  });
  add("coin", 64, 64, 0, Coin());
  add("star", 64, 64, 0, Polygon(Star(5, 0.48f, 0.2f)));
  add("arrow_left", 64, 64, 0, ArrowLeft());
  add("arrow_right", 64, 64, 0, ArrowRight());
  add("pause", 64, 64, 0, [](float u, float v) {
    const bool bar = (std::abs(u - 0.33f) < 0.1f || std::abs(u - 0.67f) < 0.1f) && std::abs(v - 0.5f) < 0.35f;
    return Shade{bar ? 1.0f : 0.0f, 1.0f};
  });
  add("bolt", 64, 64, 0, Bolt());
  add("shield", 64, 64, 0, Shield());
  add("bomb", 64, 64, 0, Bomb());
  add("cross", 64, 64, 0, CrossShape(0.08f));
  // Only alpha changes, from nearly opaque in the top row to nearly clear in the bottom one.
  add("gradient", 16, 64, 0, [](float, float v) { return Shade{1.0f - v, 1.0f}; });

  // The screens' own pictures, in their colours.
  constexpr Rgb kGold{1.0f, 0.8f, 0.2f};
  constexpr Rgb kCyan{0.35f, 0.9f, 1.0f};
  constexpr Rgb kGreen{0.4f, 0.88f, 0.3f};
  constexpr Rgb kRed{0.95f, 0.3f, 0.25f};
  constexpr Rgb kOrange{1.0f, 0.55f, 0.15f};
  constexpr Rgb kPurple{0.7f, 0.42f, 0.95f};
  constexpr Rgb kBlue{0.3f, 0.55f, 1.0f};
  constexpr Rgb kPink{1.0f, 0.55f, 0.75f};
  constexpr Rgb kGrey{0.62f, 0.63f, 0.68f};
  constexpr Rgb kBrown{0.65f, 0.42f, 0.25f};
  constexpr Rgb kYellow{1.0f, 0.92f, 0.3f};
  constexpr Rgb kTan{0.9f, 0.75f, 0.5f};
  const ShapeFn star = Polygon(Star(5, 0.48f, 0.2f));
  const ShapeFn disc = Disc(0.46f, 0.0f);
  // Unlike the sprite named "ring" above, this one is filled: inside 0.32 it is darker, not
  // transparent. The item icons and level badges use it.
  const ShapeFn ring = [](float u, float v) {
    const float d = std::hypot(u - 0.5f, v - 0.5f);
    return Shade{Smooth(0.46f - d, 0.01f), d < 0.32f ? 0.75f : 1.0f};
  };
  const ShapeFn carIcon = Car();

  // Backgrounds: soft gradients with no frame.
  add("menu_bg", 32, 64, 0, Fill(), {{0.16f, 0.22f, 0.45f}, {0.05f, 0.07f, 0.16f}});
  add("hero_stage", 32, 64, 0, Fill(), {{0.1f, 0.3f, 0.42f}, {0.45f, 0.65f, 0.75f}});
  add("map_bg", 32, 64, 0, Fill(), {{0.25f, 0.55f, 0.35f}, {0.08f, 0.25f, 0.15f}});
  add("red_paper_bg", 32, 64, 0, Fill(), {{0.85f, 0.2f, 0.18f}, {0.45f, 0.05f, 0.06f}});
  add("dialog_bg", 64, 64, 16, SoftBox(0.2f), {{0.2f, 0.26f, 0.46f}, {0.1f, 0.13f, 0.26f}});
  add("row_bg", 48, 48, 12, SoftBox(0.2f, 0.85f), {{0.3f, 0.38f, 0.6f}, {0.2f, 0.26f, 0.45f}});
  add("item_row", 48, 48, 12, SoftBox(0.2f, 0.85f), {{0.32f, 0.42f, 0.62f}, {0.22f, 0.3f, 0.48f}});
  add("input_bg", 48, 32, 10, SoftBox(0.3f), {{0.06f, 0.08f, 0.14f}, {0.12f, 0.15f, 0.24f}});
  add("panel_left", 64, 64, 16, SoftBox(0.15f, 0.97f), {{0.14f, 0.2f, 0.38f}, {0.08f, 0.1f, 0.22f}});
  add("panel_right", 64, 64, 16, SoftBox(0.15f, 0.97f), {{0.14f, 0.2f, 0.38f}, {0.08f, 0.1f, 0.22f}});
  add("item_frame", 48, 48, 14, Frame(0.2f, 0.07f, 0.85f, 0.35f, 1.0f),
      {{1.0f, 0.85f, 0.45f}, {0.8f, 0.6f, 0.3f}});
  add("guide_bubble", 64, 48, 16, SoftBox(0.3f), {{1.0f, 1.0f, 0.95f}, {0.85f, 0.88f, 0.95f}});
  // Bars: a dark groove and its coloured fills.
  add("bar_bg", 32, 16, 7, SoftBox(0.45f), {{0.05f, 0.06f, 0.1f}, {0.18f, 0.2f, 0.28f}});
  add("progress_bg", 32, 16, 7, SoftBox(0.45f), {{0.05f, 0.06f, 0.1f}, {0.18f, 0.2f, 0.28f}});
  add("bar_fill", 32, 16, 7, SoftBox(0.45f), {{0.6f, 1.0f, 0.5f}, {0.25f, 0.7f, 0.2f}});
  add("progress_fill", 32, 16, 7, SoftBox(0.45f), {{1.0f, 0.9f, 0.45f}, {0.9f, 0.6f, 0.1f}});
  add("bar_cur", 32, 16, 7, SoftBox(0.45f), {{1.0f, 0.9f, 0.45f}, {0.9f, 0.6f, 0.1f}});
  add("bar_next", 32, 16, 7, SoftBox(0.45f, 0.6f), {{0.6f, 1.0f, 0.5f}, {0.25f, 0.7f, 0.2f}});
  add("progress_marker", 32, 32, 0, Polygon({{0.5f, 0.95f}, {0.1f, 0.2f}, {0.9f, 0.2f}}), {kGold});
  // Buttons: framed boxes in their colour, or round ones with a white mark.
  const auto button = [&](const char* name, Rgb top, Rgb bottom) {
    add(name, 64, 48, 18, Frame(0.35f, 0.08f, 0.75f, 1.0f, 0.7f), {top, bottom});
  };
  button("btn_yellow", {1.0f, 0.88f, 0.35f}, {0.95f, 0.62f, 0.1f});
  button("btn_green", {0.5f, 0.92f, 0.4f}, {0.2f, 0.65f, 0.2f});
  button("btn_blue", {0.45f, 0.7f, 1.0f}, {0.2f, 0.4f, 0.85f});
  button("btn_gray", {0.72f, 0.73f, 0.76f}, {0.45f, 0.46f, 0.5f});
  button("btn_grey", {0.72f, 0.73f, 0.76f}, {0.45f, 0.46f, 0.5f});
  button("btn_level_yellow", {1.0f, 0.88f, 0.35f}, {0.95f, 0.62f, 0.1f});
  button("btn_level_green", {0.5f, 0.92f, 0.4f}, {0.2f, 0.65f, 0.2f});
  button("btn_level_color", {1.0f, 0.6f, 0.85f}, {0.55f, 0.35f, 1.0f});
  button("btn_level_gray", {0.6f, 0.61f, 0.64f}, {0.35f, 0.36f, 0.4f});
  // A symbol without coverage leaves the button's face blank.
  add("btn_round", 64, 64, 0, RoundButton([](float, float) { return Shade{0.0f, 1.0f}; }), {kBlue});
  add("btn_close", 64, 64, 0, RoundButton(CrossShape(0.12f)), {kRed});
  add("btn_plus", 64, 64, 0, RoundButton(Plus()), {kGreen});
  add("btn_arrow_left", 64, 64, 0, RoundButton(ArrowLeft()), {kGold});
  add("btn_arrow_right", 64, 64, 0, RoundButton(ArrowRight()), {kGold});
  add("btn_back", 64, 64, 0, RoundButton(ArrowLeft()), {kBlue});
  // Marks and small pictures on the screens.
  add("badge_red", 32, 32, 0, disc, {kRed});
  add("mark_done", 48, 48, 0, Check(), {kGreen});
  add("mark_got", 48, 48, 0, Check(), {kGreen});
  add("star_yellow", 48, 48, 0, star, {kYellow});
  // The hero carousels' page dots and the sparks of the menu's effects.
  add("page_dot", 16, 16, 0, disc, {{0.35f, 0.4f, 0.55f}});
  add("page_dot_on", 16, 16, 0, disc, {kGold});
  add("spark", 16, 16, 0, star, {{1.0f, 0.95f, 0.6f}});
  // A gold frame that a sliced sprite stretches round the focused button.
  add("focus_point", 64, 64, 20,
      [](float u, float v) {
        const float inside = RoundedBoxInside(u - 0.5f, v - 0.5f, 0.5f, 0.5f, 0.3f);
        // Positive only within 0.09 of the edge, so the middle is transparent and whatever the
        // frame surrounds stays visible.
        return Shade{Smooth(std::min(inside, 0.09f - inside), 0.012f), 1.0f};
      },
      {kGold});
  add("guide_hand", 64, 64, 0, Hand(), {{1.0f, 0.9f, 0.8f}, {0.95f, 0.75f, 0.6f}});
  add("turnplate_circle", 128, 128, 0, Turnplate(), {kOrange});
  add("turnplate_pointer", 48, 64, 0, Polygon({{0.5f, 0.05f}, {0.85f, 0.95f}, {0.15f, 0.95f}}), {kRed});
  add("turnplate_light_pink", 24, 24, 0, disc, {kPink});
  add("turnplate_light_yellow", 24, 24, 0, disc, {kYellow});
  add("un_finish_gray", 48, 48, 0, Envelope(false), {kGrey});
  add("after_get", 48, 48, 0, Envelope(true), {kRed});
  add("text_crosslevel", 128, 48, 0, Banner(), {{1.0f, 0.85f, 0.35f}, {0.9f, 0.5f, 0.1f}});
  add("again_word", 128, 48, 0, Banner(), {{0.6f, 0.75f, 1.0f}, {0.3f, 0.4f, 0.9f}});
  add("giftbox_star1", 64, 64, 0, GiftBox(), {kBlue});
  add("giftbox_star2", 64, 64, 0, GiftBox(), {kPurple});
  add("giftbox_star3", 64, 64, 0, GiftBox(), {kGold});
  add("egg_full", 64, 64, 0, Egg(0.0f), {kPink});
  add("egg_half", 64, 64, 0, Egg(0.45f), {kPink});
  add("egg_hammer", 64, 64, 0, Hammer(), {kBrown});

  // Icons: currencies, fruit, props, missions, achievements and activities.
  struct Icon {
    const char* name;
    // Points to one of the shapes declared just below, so many icons share one function object.
    // They live to the end of Generate, longer than the table that refers to them.
    const ShapeFn* shape;
    Rgb colour;
  };
  const ShapeFn coin = Coin(), jewel = Diamond(), bolt = Bolt(), bomb = Bomb(), shield = Shield();
  const ShapeFn chevrons = Chevrons(), robot = Robot(), clock = Clock(), cross = CrossShape(0.1f);
  const ShapeFn apple = Fruit(0.36f, 0.34f), pear = Fruit(0.3f, 0.38f), ginseng = Fruit(0.2f, 0.4f);
  const ShapeFn banana = Banana(), grapes = Grapes(), mushroom = Mushroom(), magnet = Magnet();
  const ShapeFn egg = Egg(0.0f), envelope = Envelope(false), missile = ArrowRight(), check = Check();
  // Two coins, each drawn at 1/1.3 of the size: the front one is centred near 0.38 and the back
  // one near 0.62 on both axes. The front hides the back wherever it has any coverage, and the
  // back is darkened to set them apart.
  const ShapeFn coins = [](float u, float v) {
    const Shade back = Coin()(u * 1.3f - 0.3f, v * 1.3f - 0.3f);
    const Shade front = Coin()(u * 1.3f, v * 1.3f);
    return front.coverage > 0.0f ? front : Shade{back.coverage, back.grey * 0.8f};
  };
  const Icon icons[] = {
      {"coin_icon", &coin, kGold},
      {"coin_1", &coin, kGold},
      {"jewel_icon", &jewel, kCyan},
      {"jewel_1", &jewel, kCyan},
      {"strength_icon", &bolt, kGreen},
      {"extra_power_icon", &bolt, kOrange},
      {"color_egg_icon", &egg, kPink},
      {"activity_icon", &star, kOrange},
      {"huafei_icon", &envelope, kBlue},
      {"score_icon", &star, kYellow},
      {"double_coin_icon", &coins, kGold},
      {"add_time_icon", &clock, kGreen},
      {"magnet_icon", &magnet, kRed},
      {"robot_icon", &robot, kBlue},
      {"fly_bomb_icon", &bomb, kRed},
      {"shield_icon", &shield, kBlue},
      {"speed_up_icon", &chevrons, kOrange},
      {"apple_icon", &apple, kRed},
      {"pear_icon", &pear, {0.8f, 0.9f, 0.3f}},
      {"banana_icon", &banana, kYellow},
      {"grape_icon", &grapes, kPurple},
      {"ginseng_icon", &ginseng, kTan},
      {"ganoderma_icon", &mushroom, kBrown},
      {"prop_banana", &banana, kYellow},
      {"prop_cuttlefish", &disc, {0.35f, 0.2f, 0.45f}},
      {"prop_fireball", &disc, kOrange},
      {"prop_flybomb", &bomb, kRed},
      {"prop_gloves", &ring, kBrown},
      {"prop_greenshell", &ring, kGreen},
      {"prop_lighting", &bolt, kYellow},
      {"prop_mine", &bomb, kGrey},
      {"prop_missile", &missile, kRed},
      {"prop_mushroom", &mushroom, kRed},
      {"prop_redshell", &ring, kRed},
      {"prop_shapeshift", &robot, kPurple},
      {"prop_shield", &shield, kBlue},
      {"prop_speedadd", &chevrons, kCyan},
      {"prop_speedup", &chevrons, kOrange},
      {"mission_endless", &ring, kBlue},
      {"mission_prop", &star, kPurple},
      {"mission_win", &star, kGold},
      {"mission_behit", &cross, kRed},
      {"mission_coin", &coin, kGold},
      {"mission_crash", &bomb, kOrange},
      {"mission_crashcar", &carIcon, kRed},
      {"mission_item", &star, kCyan},
      {"mission_rank", &chevrons, kGold},
      {"mission_speedup", &chevrons, kOrange},
      {"mission_time", &clock, kGreen},
      {"ach_coin", &coin, kGold},
      {"ach_duel", &cross, kOrange},
      {"ach_hero", &carIcon, kBlue},
      {"ach_jewel", &jewel, kCyan},
      {"ach_level", &check, kGreen},
      {"ach_map", &jewel, kGreen},
      {"ach_prop", &star, kPurple},
      {"ach_rank", &chevrons, kGold},
      {"ach_star", &star, kYellow},
      {"ach_time", &clock, kGreen},
      {"ach_weedout", &cross, kRed},
      {"ach_win", &star, kGold},
      {"activity_exchange_icon", &egg, kPurple},
      {"activity_lucky_numbers_icon", &ring, kBlue},
      {"activity_game_playing_icon", &chevrons, kGreen},
      {"activity_red_paper_icon", &envelope, kRed},
  };
  // One colour is given, so each icon is flat apart from its shape's own greys.
  for (const Icon& icon : icons) add(icon.name, 48, 48, 0, *icon.shape, {icon.colour});

  // The heroes, each in its colour: the car, the robot and its skill.
  constexpr Rgb kHeroes[] = {kRed, kBlue, kGreen, kYellow, kPurple};
  // The count has to match the length of kHeroes. The sprite names count from 1, so the first hero
  // is "HeroIcon1".
  for (int i = 0; i < 5; ++i) {
    const std::string number = std::to_string(i + 1);
    // The lower end is 70 percent of the hero's colour, which shades the picture downwards.
    const Colours colours{kHeroes[i], {kHeroes[i].r * 0.7f, kHeroes[i].g * 0.7f, kHeroes[i].b * 0.7f}};
    add("HeroIcon" + number, 64, 64, 0, carIcon, colours);
    add("HeroRole" + number, 64, 96, 0, robot, colours);
    // Skill pictures alternate: heroes 1, 3 and 5 get the bolt, 2 and 4 the star.
    add("SkillIcon" + number, 48, 48, 0, i % 2 == 0 ? bolt : star, colours);
  }
  // The levels' badges: a ringed disc whose hue turns from level to level.
  for (int i = 0; i < 40; ++i) {
    // Steps of 0.137 of the colour circle put neighbouring levels clearly apart; the hue is then
    // scaled to 0..6, one unit per sixth of the circle.
    const float hue = std::fmod(static_cast<float>(i) * 0.137f, 1.0f) * 6.0f;
    const auto part = [&](float offset) {
      // One channel of a hue-to-RGB conversion, kept between 0.35 and 0.95. For level 1 the hue is
      // 0: offset 5 gives 0.95 for red, while offsets 3 and 1 give 0.35 for green and blue, so the
      // badge is red. Level 2 has hue 0.822, which raises green to about 0.84 and makes it yellow.
      const float k = std::fmod(offset + hue, 6.0f);
      return 0.95f - 0.6f * std::clamp(std::min(k, 4.0f - k), 0.0f, 1.0f);
    };
    add("LevelIcon" + std::to_string(i + 1), 48, 48, 0, ring, {{part(5.0f), part(3.0f), part(1.0f)}});
  }
  return atlas;
}

// An unknown name gives the fallback sprite, not an error. That relies on the atlas coming from
// Generate, which adds the fallback. The reference points into the atlas, so it must not be used
// after the atlas is gone.
const AtlasSprite& SpriteAtlas::Find(std::string_view name) const {
  auto found = sprites_.find(name);
  if (found == sprites_.end()) found = sprites_.find(kFallback);
  return found->second;
}

// Tells a real sprite from the fallback, which Find's result alone does not make plain.
bool SpriteAtlas::Has(std::string_view name) const {
  return sprites_.find(name) != sprites_.end();
}

std::vector<std::string> SpriteAtlas::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, sprite] : sprites_) names.push_back(name);
  return names;
}

}  // namespace engine
