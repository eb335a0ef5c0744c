#pragma once
// Pixel storage of the software device: 32-bit pixels, rows from the top.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace plat {

class SoftFrame;

struct SoftImage {
  uint32_t width = 0, height = 0;
  // Pixels from one row to the next. A texture keeps one more column and row
  // than its size, copies of column 0 and row 0, so that a bilinear sample reads
  // its 2 x 2 texels without wrapping the second ones, and kSpareTexels spare
  // pixels after its last row for reads of a vector's worth of neighbours.
  static constexpr uint32_t kSpareTexels = 16;
  uint32_t pitch = 0;
  bool wrapBorder = false;
  // A texture whose every texel has alpha 255 (kept by refreshBorder).
  bool opaque = false;
  bool locked = false;
  std::vector<uint32_t> pixels;
  // The frame whose held drawing writes this image (the back buffer) or reads
  // it (a texture, while frameBatch is the frame's batch); a lock lets it
  // finish first.
  std::weak_ptr<SoftFrame> frame;
  uint64_t frameBatch = 0;

  SoftImage(uint32_t w, uint32_t h, bool border, uint32_t fill)
      : width(w), height(h), pitch(border ? w + 1 : w), wrapBorder(border),
        pixels(size_t(pitch) * (border ? h + 1 : h) + (border ? kSpareTexels : 0), fill) {}

  uint32_t* row(uint32_t y) { return pixels.data() + size_t(y) * pitch; }
  const uint32_t* row(uint32_t y) const { return pixels.data() + size_t(y) * pitch; }

  // Brings the border copies and the opaque flag up to date after the pixels
  // changed.
  void refreshBorder() {
    if (!wrapBorder) return;
    uint32_t all = 0xFFFFFFFFu;
    for (uint32_t y = 0; y < height; ++y) {
      uint32_t* r = row(y);
      for (uint32_t x = 0; x < width; ++x) all &= r[x];
      r[width] = r[0];
    }
    opaque = (all >> 24) == 0xFF;
    const uint32_t* first = row(0);
    uint32_t* extra = row(height);
    for (uint32_t x = 0; x <= width; ++x) extra[x] = first[x];
  }
};

} // namespace plat
