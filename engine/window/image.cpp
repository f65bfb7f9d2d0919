/*
 * Holds a picture as one row-by-row array of pixels and builds averaging, shrinking, PNG transfer
 * and comparison on it. Reduced asks Mean for the colour of the source box behind an output pixel
 * and stores it through Set. SavePng and LoadPng pass the rows through an SDL surface in the same
 * byte order as Pixel. Bad coordinates and mismatched sizes end in EngineError, PNG trouble in
 * ImageError.
 */
#include "engine/window/image.h"
#include "engine/window/sdl_library.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <fmt/format.h>

namespace engine {

// A negative size counts as 0, so the array holds exactly width_ * height_ pixels. The array's
// length is taken from the clamped members, which the class declares ahead of pixels_ and which
// are therefore set first.
Image::Image(int width, int height, Pixel fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill) {}

Pixel Image::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) {
    throw EngineError(fmt::format("pixel ({}, {}) lies outside the {}x{} image", x, y, width_, height_));
  }
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Image::Set(int x, int y, Pixel pixel) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) {
    throw EngineError(fmt::format("pixel ({}, {}) lies outside the {}x{} image", x, y, width_, height_));
  }
  pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = pixel;
}

Color Image::Mean(int x, int y, int width, int height) const {
  // The corners are clamped one by one, so a box that hangs over the edge averages just its inner
  // part: x = -2 with width 5 covers columns 0 to 2. A box with nothing inside the image gives
  // transparent black.
  const int x0 = std::clamp(x, 0, width_);
  const int y0 = std::clamp(y, 0, height_);
  const int x1 = std::clamp(x + width, 0, width_);
  const int y1 = std::clamp(y + height, 0, height_);
  double sum[4] = {0, 0, 0, 0};
  const double count = static_cast<double>(x1 - x0) * static_cast<double>(y1 - y0);
  if (count <= 0) return Color(0, 0, 0, 0);
  for (int row = y0; row < y1; ++row) {
    for (int column = x0; column < x1; ++column) {
      const Pixel p =
          pixels_[static_cast<size_t>(row) * static_cast<size_t>(width_) + static_cast<size_t>(column)];
      sum[0] += p.r;
      sum[1] += p.g;
      sum[2] += p.b;
      sum[3] += p.a;
    }
  }
  const auto channel = [&](int i) { return static_cast<float>(sum[i] / count / 255.0); };
  return Color(channel(0), channel(1), channel(2), channel(3));
}

Image Image::Reduced(int width, int height) const {
  Image out(width, height);
  if (Empty() || out.Empty()) return out;
  for (int y = 0; y < height; ++y) {
    // Integer division splits the source without gaps: 5 rows reduced to 2 give rows 0-1 and 2-4.
    // The max keeps a box at least one pixel thick when the output is larger than the source;
    // without it some boxes would be empty and come out transparent.
    const int y0 = y * height_ / height;
    const int y1 = std::max(y0 + 1, (y + 1) * height_ / height);
    for (int x = 0; x < width; ++x) {
      const int x0 = x * width_ / width;
      const int x1 = std::max(x0 + 1, (x + 1) * width_ / width);
      const Color mean = Mean(x0, y0, x1 - x0, y1 - y0);
      // Adding 0.5 makes the truncating cast round to the nearest value: a mean of 127.6 becomes
      // 128.1 and is stored as 128. The clamp holds full white, 255.5, at 255.
      const auto byte = [](float v) {
        return static_cast<uint8_t>(std::clamp(v * 255.0f + 0.5f, 0.0f, 255.0f));
      };
      out.Set(x, y, {byte(mean.r), byte(mean.g), byte(mean.b), byte(mean.a)});
    }
  }
  return out;
}

void Image::SavePng(const std::filesystem::path& file) const {
  if (Empty()) throw ImageError(fmt::format("cannot write an empty image to {}", file.string()));
  SDL_Surface* surface = sdl::SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) throw ImageError(fmt::format("cannot write {}: {}", file.string(), sdl::SDL_GetError()));
  for (int y = 0; y < height_; ++y) {
    // A surface row may be padded, so its start comes from pitch and not from the width; one copy
    // of the whole array would slant the picture.
    std::memcpy(static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch,
                &pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_)],
                static_cast<size_t>(width_) * sizeof(Pixel));
  }
  const int status = sdl::IMG_SavePNG(surface, file.string().c_str());
  // The surface is freed before the status is looked at, so the throw below does not leak it.
  sdl::SDL_FreeSurface(surface);
  if (status != 0) throw ImageError(fmt::format("cannot write {}: {}", file.string(), sdl::IMG_GetError()));
}

Image Image::LoadPng(const std::filesystem::path& file) {
  SDL_Surface* loaded = sdl::IMG_Load(file.string().c_str());
  if (!loaded) throw ImageError(fmt::format("cannot read {}: {}", file.string(), sdl::IMG_GetError()));
  // Whatever layout the file had becomes four bytes in the order r, g, b, a, which is what the row
  // copies below rely on. The first surface is released before the result is tested, so neither
  // path leaks it.
  SDL_Surface* rgba = sdl::SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  sdl::SDL_FreeSurface(loaded);
  if (!rgba) throw ImageError(fmt::format("cannot read {}: {}", file.string(), sdl::SDL_GetError()));
  Image image(rgba->w, rgba->h);
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(&image.pixels_[static_cast<size_t>(y) * static_cast<size_t>(rgba->w)],
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * sizeof(Pixel));
  }
  sdl::SDL_FreeSurface(rgba);
  return image;
}

ImageDifference Compare(const Image& a, const Image& b, int pixelTolerance) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) {
    throw EngineError(fmt::format("images of {}x{} and {}x{} cannot be compared", a.Width(), a.Height(),
                                  b.Width(), b.Height()));
  }
  ImageDifference difference;
  // Two empty images count as equal, and returning here avoids dividing by a count of 0.
  if (a.Empty()) return difference;
  double total = 0.0;
  size_t differing = 0;
  for (size_t i = 0; i < a.Pixels().size(); ++i) {
    const Pixel p = a.Pixels()[i];
    const Pixel q = b.Pixels()[i];
    const int dr = std::abs(p.r - q.r);
    const int dg = std::abs(p.g - q.g);
    const int db = std::abs(p.b - q.b);
    total += dr + dg + db;
    // The test is strict. For (10, 20, 30) against (13, 20, 24) the differences are 3, 0 and 6:
    // the pixel adds 9 to the total and counts as differing at a tolerance of 5, but not at 6.
    if (std::max({dr, dg, db}) > pixelTolerance) ++differing;
  }
  const double count = static_cast<double>(a.Pixels().size());
  difference.meanDifference = total / (3.0 * count);
  difference.differingShare = static_cast<double>(differing) / count;
  return difference;
}

}  // namespace engine
