#pragma once
// Pixel storage of the software device: 32-bit pixels, rows from the top.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "soft/SoftAlphaCover.h"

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
  // A texture whose every texel has alpha 255, and one with some texel of
  // alpha 255 (kept by refreshBorder; until then, as far as is known).
  bool opaque = false;
  bool someOpaque = true;
  // Some texel may be clear, alpha 0 (kept by refreshBorder like opaque).
  bool someClear = true;
  // Every texel is grey: its blue, green and red are one value (kept by
  // refreshBorder like opaque; until then not known).
  bool grey = false;
  bool locked = false;
  std::vector<uint32_t> pixels;
  // The frame whose held drawing writes this image (the back buffer) or reads
  // it (a texture, while frameBatch is the frame's batch); a lock lets it
  // finish first.
  std::weak_ptr<SoftFrame> frame;
  uint64_t frameBatch = 0;
  // A bordered texture's texels turned about its diagonal, border and spare
  // pixels included: texel (x, y) is at (y, x). A span that walks down the
  // texture's columns walks along this copy's rows. Made by transposedCopy,
  // out of date once the pixels change.
  std::unique_ptr<SoftImage> transposed;
  bool transposedFresh = false;
  // Where a bordered texture's texels are not clear. Made by alphaCover, out
  // of date once the pixels change.
  std::unique_ptr<SoftAlphaCover> cover;
  bool coverFresh = false;

  SoftImage(uint32_t w, uint32_t h, bool border, uint32_t fill)
      : width(w), height(h), pitch(border ? w + 1 : w), wrapBorder(border),
        pixels(size_t(pitch) * (border ? h + 1 : h) + (border ? kSpareTexels : 0), fill) {}

  uint32_t* row(uint32_t y) { return pixels.data() + size_t(y) * pitch; }
  const uint32_t* row(uint32_t y) const { return pixels.data() + size_t(y) * pitch; }

  // Brings the border copies and the opaque flag up to date after the pixels
  // changed.
  void refreshBorder() {
    transposedFresh = false;
    coverFresh = false;
    if (!wrapBorder) return;
    uint32_t all = 0xFFFFFFFFu, top = 0, low = 0xFF, tinted = 0;
    for (uint32_t y = 0; y < height; ++y) {
      uint32_t* r = row(y);
      for (uint32_t x = 0; x < width; ++x) {
        all &= r[x];
        top = std::max(top, r[x] >> 24);
        low = std::min(low, r[x] >> 24);
        // Blue against green, and green against red: zero where they match.
        tinted |= (r[x] ^ (r[x] >> 8)) & 0xFFFFu;
      }
      r[width] = r[0];
    }
    opaque = (all >> 24) == 0xFF;
    someOpaque = top == 0xFF;
    someClear = low == 0;
    grey = tinted == 0;
    const uint32_t* first = row(0);
    uint32_t* extra = row(height);
    for (uint32_t x = 0; x <= width; ++x) extra[x] = first[x];
  }

  // The transposed copy of a bordered texture, brought up to date; made by
  // the thread that records drawing, before any draw that reads it is handed
  // to other threads.
  const SoftImage* transposedCopy() {
    if (!wrapBorder) return nullptr;
    if (!transposed) transposed = std::make_unique<SoftImage>(height, width, true, 0u);
    if (!transposedFresh) {
      // Tiles of 16 x 16 texels, so that both images are walked a cache line at a time.
      constexpr uint32_t kTile = 16;
      for (uint32_t y0 = 0; y0 <= height; y0 += kTile) {
        for (uint32_t x0 = 0; x0 <= width; x0 += kTile) {
          for (uint32_t y = y0; y < y0 + kTile && y <= height; ++y) {
            const uint32_t* r = row(y);
            for (uint32_t x = x0; x < x0 + kTile && x <= width; ++x) transposed->row(x)[y] = r[x];
          }
        }
      }
      transposed->opaque = opaque;
      transposed->someOpaque = someOpaque;
      transposed->grey = grey;
      transposedFresh = true;
    }
    return transposed.get();
  }

  // Where a bordered texture's texels are not clear, brought up to date; null
  // when no texel is clear. Made, like the transposed copy, by the thread that
  // records drawing.
  const SoftAlphaCover* alphaCover() {
    if (!wrapBorder || !someClear) return nullptr;
    if (!cover) cover = std::make_unique<SoftAlphaCover>();
    if (!coverFresh) {
      cover->build(*this);
      coverFresh = true;
    }
    return cover.get();
  }
};

} // namespace plat
