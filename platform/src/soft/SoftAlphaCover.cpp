#include "soft/SoftAlphaCover.h"

#include <algorithm>
#include <cstdint>

#include "soft/SoftImage.h"

namespace plat {

void SoftAlphaCover::build(const SoftImage& image) {
  width_ = int32_t(image.width);
  height_ = int32_t(image.height);
  across_ = int32_t((image.width + kTile - 1) >> kTileShift);
  down_ = int32_t((image.height + kTile - 1) >> kTileShift);
  const size_t stride = size_t(across_) + 1;
  sums_.assign(stride * (size_t(down_) + 1), 0u);
  outlines_.assign(size_t(across_) * size_t(down_),
                   TileOutline{kNoTexel, -kNoTexel, kNoTexel, -kNoTexel, kNoTexel, -kNoTexel, kNoTexel, -kNoTexel});
  // First each tile's own mark at (tx + 1, ty + 1), then the sums in place.
  for (uint32_t y = 0; y < image.height; ++y) {
    const uint32_t* row = image.row(y);
    uint32_t* marks = sums_.data() + (size_t(y >> kTileShift) + 1) * stride + 1;
    TileOutline* tiles = outlines_.data() + size_t(y >> kTileShift) * size_t(across_);
    const int8_t ty = int8_t(y & (kTile - 1));
    for (uint32_t x = 0; x < image.width; ++x) {
      if (row[x] >> 24) {
        marks[x >> kTileShift] = 1;
        TileOutline& t = tiles[x >> kTileShift];
        const int8_t tx = int8_t(x & (kTile - 1));
        t.x0 = std::min(t.x0, tx);
        t.x1 = std::max(t.x1, tx);
        t.y0 = std::min(t.y0, ty);
        t.y1 = std::max(t.y1, ty);
        t.s0 = std::min<int8_t>(t.s0, int8_t(tx + ty));
        t.s1 = std::max<int8_t>(t.s1, int8_t(tx + ty));
        t.d0 = std::min<int8_t>(t.d0, int8_t(tx - ty));
        t.d1 = std::max<int8_t>(t.d1, int8_t(tx - ty));
      }
    }
  }
  left_ = across_;
  top_ = down_;
  right_ = bottom_ = -1;
  for (size_t y = 1; y <= size_t(down_); ++y) {
    uint32_t line = 0;
    for (size_t x = 1; x <= size_t(across_); ++x) {
      if (sums_[y * stride + x]) {
        left_ = std::min(left_, int32_t(x) - 1);
        right_ = std::max(right_, int32_t(x) - 1);
        top_ = std::min(top_, int32_t(y) - 1);
        bottom_ = std::max(bottom_, int32_t(y) - 1);
      }
      line += sums_[y * stride + x];
      sums_[y * stride + x] = sums_[(y - 1) * stride + x] + line;
    }
  }
}

uint32_t SoftAlphaCover::tiles(int32_t tx0, int32_t ty0, int32_t tx1, int32_t ty1) const {
  const size_t stride = size_t(across_) + 1;
  const auto at = [&](int32_t x, int32_t y) { return sums_[size_t(y) * stride + size_t(x)]; };
  return at(tx1 + 1, ty1 + 1) - at(tx0, ty1 + 1) - at(tx1 + 1, ty0) + at(tx0, ty0);
}

SoftAlphaCover::Outline SoftAlphaCover::outlineInside(const Block& b) const {
  int32_t c0 = INT32_MAX, c1 = INT32_MIN, s0 = INT32_MAX, s1 = INT32_MIN, d0 = INT32_MAX, d1 = INT32_MIN;
  const int32_t tx0 = b.c0 >> kTileShift, tx1 = b.c1 >> kTileShift;
  int32_t top = -1, bottom = -1;
  // In a row of tiles the lowest column lies in its first tile with such a
  // texel and the lowest diagonals in its first two, the highest in its
  // last one and two: a tile two further on starts a tile's width beyond
  // where one ends along either diagonal.
  constexpr int kBoundingTiles = 2;
  for (int32_t ty = b.r0 >> kTileShift; ty <= b.r1 >> kTileShift; ++ty) {
    const TileOutline* row = outlines_.data() + size_t(ty) * size_t(across_);
    int seen = 0;
    for (int32_t tx = tx0; tx <= tx1 && seen < kBoundingTiles; ++tx) {
      const TileOutline& t = row[tx];
      if (t.x0 == kNoTexel) continue;
      if (seen++ == 0) c0 = std::min(c0, (tx << kTileShift) + t.x0);
      s0 = std::min(s0, ((tx + ty) << kTileShift) + t.s0);
      d0 = std::min(d0, ((tx - ty) << kTileShift) + t.d0);
    }
    if (seen == 0) continue;
    if (top < 0) top = ty;
    bottom = ty;
    seen = 0;
    for (int32_t tx = tx1; tx >= tx0 && seen < kBoundingTiles; --tx) {
      const TileOutline& t = row[tx];
      if (t.x0 == kNoTexel) continue;
      if (seen++ == 0) c1 = std::max(c1, (tx << kTileShift) + t.x1);
      s1 = std::max(s1, ((tx + ty) << kTileShift) + t.s1);
      d1 = std::max(d1, ((tx - ty) << kTileShift) + t.d1);
    }
  }
  // At most the block's own corners.
  if (top < 0) return {b, b.c0 + b.r0, b.c1 + b.r1, b.c0 - b.r1, b.c1 - b.r0};
  // The highest and lowest rows lie in the first and last rows of tiles
  // with such a texel.
  int32_t r0 = INT32_MAX, r1 = INT32_MIN;
  for (int32_t tx = tx0; tx <= tx1; ++tx) {
    const TileOutline& t = outlines_[size_t(top) * size_t(across_) + size_t(tx)];
    if (t.x0 != kNoTexel) r0 = std::min(r0, (top << kTileShift) + t.y0);
    const TileOutline& u = outlines_[size_t(bottom) * size_t(across_) + size_t(tx)];
    if (u.x0 != kNoTexel) r1 = std::max(r1, (bottom << kTileShift) + u.y1);
  }
  const Block texels{std::max(b.c0, c0), std::max(b.r0, r0), std::min(b.c1, c1), std::min(b.r1, r1)};
  return {texels, std::max(texels.c0 + texels.r0, s0), std::min(texels.c1 + texels.r1, s1),
          std::max(texels.c0 - texels.r1, d0), std::min(texels.c1 - texels.r0, d1)};
}

bool SoftAlphaCover::visible(const Block& asked, Block& found, Outline* outline) const {
  if (asked.c0 > asked.c1 || asked.r0 > asked.r1) return false;
  // A block found whole: its outline is itself.
  const auto whole = [&] {
    found = asked;
    if (outline) *outline = {asked, asked.c0 + asked.r0, asked.c1 + asked.r1, asked.c0 - asked.r1, asked.c1 - asked.r0};
    return true;
  };
  const bool reachesEverySide = left_ == 0 && top_ == 0 && right_ == across_ - 1 && bottom_ == down_ - 1;
  if (reachesEverySide && int64_t(asked.c1) - asked.c0 + 1 >= width_ && int64_t(asked.r1) - asked.r0 + 1 >= height_) {
    return whole();
  }
  // Each side in pieces, each inside one copy of the texture: the pieces'
  // finds moved back to where they were asked for. A side of more than two
  // copies is found whole.
  struct Piece {
    int32_t lo, hi, offset;
  };
  constexpr int kMostPieces = 3;
  const auto pieces = [](int32_t lo, int32_t hi, int32_t size, Piece (&out)[kMostPieces]) {
    if (int64_t(hi) - lo >= 2 * int64_t(size)) return 0;
    int32_t offset = lo >= 0 ? lo / size * size : -((size - 1 - lo) / size * size);
    int n = 0;
    for (int32_t from = lo; from <= hi; offset += size) {
      const int32_t to = std::min(hi, offset + size - 1);
      out[n++] = {from, to, offset};
      from = to + 1;
    }
    return n;
  };
  Piece columns[kMostPieces], rows[kMostPieces];
  const int nc = pieces(asked.c0, asked.c1, width_, columns), nr = pieces(asked.r0, asked.r1, height_, rows);
  if (nc == 0 || nr == 0) return whole();
  bool any = false;
  for (int i = 0; i < nc; ++i) {
    for (int j = 0; j < nr; ++j) {
      const Piece& c = columns[i];
      const Piece& r = rows[j];
      Block part;
      if (!visibleInside({c.lo - c.offset, r.lo - r.offset, c.hi - c.offset, r.hi - r.offset}, part)) continue;
      if (outline) {
        const Outline o = outlineInside(part);
        const Block t{o.texels.c0 + c.offset, o.texels.r0 + r.offset, o.texels.c1 + c.offset, o.texels.r1 + r.offset};
        const int32_t s = c.offset + r.offset, d = c.offset - r.offset;
        *outline = any ? Outline{{std::min(outline->texels.c0, t.c0), std::min(outline->texels.r0, t.r0),
                                  std::max(outline->texels.c1, t.c1), std::max(outline->texels.r1, t.r1)},
                                 std::min(outline->s0, o.s0 + s), std::max(outline->s1, o.s1 + s),
                                 std::min(outline->d0, o.d0 + d), std::max(outline->d1, o.d1 + d)}
                       : Outline{t, o.s0 + s, o.s1 + s, o.d0 + d, o.d1 + d};
      }
      part = {part.c0 + c.offset, part.r0 + r.offset, part.c1 + c.offset, part.r1 + r.offset};
      found = any ? Block{std::min(found.c0, part.c0), std::min(found.r0, part.r0), std::max(found.c1, part.c1),
                          std::max(found.r1, part.r1)}
                  : part;
      any = true;
    }
  }
  return any;
}

bool SoftAlphaCover::visibleInside(const Block& asked, Block& found) const {
  const int32_t tx0 = asked.c0 >> kTileShift, tx1 = asked.c1 >> kTileShift;
  const int32_t ty0 = asked.r0 >> kTileShift, ty1 = asked.r1 >> kTileShift;
  if (asked.c0 < 0 || asked.r0 < 0 || asked.c0 > asked.c1 || asked.r0 > asked.r1 || tx1 >= across_ ||
      ty1 >= down_ || tiles(tx0, ty0, tx1, ty1) == 0)
    return false;
  // The first tile column from the left with such a tile, the last, and the
  // same for the rows between them: those of the whole texture where the
  // block holds them all, else each by halving, the count over a block
  // growing with its side.
  const auto lowest = [](int32_t lo, int32_t hi, auto holds) {
    while (lo < hi) {
      const int32_t mid = lo + (hi - lo) / 2;
      if (holds(mid)) hi = mid;
      else lo = mid + 1;
    }
    return lo;
  };
  const auto highest = [](int32_t lo, int32_t hi, auto holds) {
    while (lo < hi) {
      const int32_t mid = hi - (hi - lo) / 2;
      if (holds(mid)) lo = mid;
      else hi = mid - 1;
    }
    return hi;
  };
  int32_t left = left_, right = right_, top = top_, bottom = bottom_;
  if (tx0 > left_ || tx1 < right_ || ty0 > top_ || ty1 < bottom_) {
    left = lowest(tx0, tx1, [&](int32_t x) { return tiles(tx0, ty0, x, ty1) != 0; });
    right = highest(left, tx1, [&](int32_t x) { return tiles(x, ty0, tx1, ty1) != 0; });
    top = lowest(ty0, ty1, [&](int32_t y) { return tiles(left, ty0, right, y) != 0; });
    bottom = highest(top, ty1, [&](int32_t y) { return tiles(left, y, right, ty1) != 0; });
  }
  found.c0 = std::max(asked.c0, left << kTileShift);
  found.c1 = std::min(asked.c1, (right << kTileShift) + kTile - 1);
  found.r0 = std::max(asked.r0, top << kTileShift);
  found.r1 = std::min(asked.r1, (bottom << kTileShift) + kTile - 1);
  return true;
}

} // namespace plat
