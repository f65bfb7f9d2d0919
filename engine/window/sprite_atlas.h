// SpriteAtlas: the UI's sprites, generated: flat shapes, frames and icons
// drawn by our own code into one RGBA image, the same pixels every run. Each
// sprite has a name, a box in the atlas and, for sliced drawing, a border (the
// part of each edge that keeps its size when the sprite is stretched). Shapes
// are white and grey so that a widget's colour tints them.
//
// A name the atlas does not hold draws as the plain frame ("frame"), so a
// screen whose sprite names are not in the atlas still shows its boxes.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/window/image.h"

namespace engine {

struct AtlasSprite {
  std::string name;
  int x = 0;  // pixels, from the atlas's top-left corner
  int y = 0;
  int width = 0;
  int height = 0;
  int border = 0;  // pixels of each edge that a sliced draw keeps
};

class SpriteAtlas {
 public:
  static constexpr std::string_view kFallback = "frame";
  static constexpr int kSize = 1024;

  // Draws every sprite.
  static SpriteAtlas Generate();

  const Image& Pixels() const { return image_; }
  // The sprite of that name, or the fallback frame.
  const AtlasSprite& Find(std::string_view name) const;
  bool Has(std::string_view name) const;
  std::vector<std::string> Names() const;

 private:
  Image image_;
  std::map<std::string, AtlasSprite, std::less<>> sprites_;
};

}  // namespace engine
