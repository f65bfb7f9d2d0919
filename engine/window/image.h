// Image: an RGBA picture in memory (8 bits a channel, rows top to bottom), as
// the window reads it back, the sprite atlas is generated in and PNG files
// hold. Screenshots, golden images and their comparison use it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/math.h"

namespace engine {

// A PNG that cannot be written or read.
class ImageError : public EngineError {
 public:
  using EngineError::EngineError;
};

struct Pixel {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 0;
  friend constexpr bool operator==(Pixel, Pixel) = default;
};

class Image {
 public:
  Image() = default;
  Image(int width, int height, Pixel fill = {});

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return pixels_.empty(); }
  // (0, 0) is the top-left pixel; outside the image is an EngineError.
  Pixel At(int x, int y) const;
  void Set(int x, int y, Pixel pixel);
  const std::vector<Pixel>& Pixels() const { return pixels_; }
  std::vector<Pixel>& Pixels() { return pixels_; }

  // The mean colour of the box (clipped to the image), 0..1 per channel.
  Color Mean(int x, int y, int width, int height) const;
  // A box filter down to width x height.
  Image Reduced(int width, int height) const;

  void SavePng(const std::filesystem::path& file) const;
  static Image LoadPng(const std::filesystem::path& file);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Pixel> pixels_;
};

// How far two images of the same size are apart: the mean of the absolute
// channel differences (0..255, alpha left out) and the share of pixels whose
// largest channel difference is above `pixelTolerance`. Images of different
// sizes are an EngineError.
struct ImageDifference {
  double meanDifference = 0.0;
  double differingShare = 0.0;
};
ImageDifference Compare(const Image& a, const Image& b, int pixelTolerance);

}  // namespace engine
