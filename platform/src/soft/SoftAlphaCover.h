#pragma once
// Where a texture's texels are not clear (alpha above 0), by tiles of
// kTile x kTile texels: a table of sums over the tiles answers, for any block
// of texels, the smallest block of whole tiles inside it that holds all its
// texels that are not clear. A draw whose clear texels leave the target as it
// was (blended, or failing the alpha test) need not draw the pixels that
// sample clear texels alone.

#include <cstdint>
#include <vector>

namespace plat {

struct SoftImage;

class SoftAlphaCover {
 public:
  static constexpr int kTileShift = 2;
  static constexpr int32_t kTile = 1 << kTileShift;

  // Texels c0 to c1 across and r0 to r1 down, both ends included.
  struct Block {
    int32_t c0, r0, c1, r1;
  };

  // Where a block's texels that are not clear lie, to the texel: in the
  // columns and rows of `texels`, with column + row from s0 to s1 and
  // column - row from d0 to d1.
  struct Outline {
    Block texels;
    int32_t s0, s1, d0, d1;
  };

  // Counts the texels of the image (its width x height, the border left out).
  void build(const SoftImage& image);

  // The part of `asked` that holds its texels that are not clear, to whole
  // tiles; false when every texel of it is clear. Texels outside the texture
  // are those it wraps round to: column c is c modulo the width, row r modulo
  // the height. A block more than twice as wide or high as the texture is
  // found whole, and so is a block at least as large as the texture each way
  // where the texels that are not clear reach the tiles of all four sides
  // (a sprite drawn whole from such a texture): what the search would leave
  // out is at most its margins.
  bool visible(const Block& asked, Block& found) const { return visible(asked, found, nullptr); }
  // The same, and, with outline, where found's texels that are not clear
  // lie to the texel (at least; counted where found is, wrapped alike), by
  // the tiles found covers: a turned sprite of a round shape need not draw
  // the corners of its found block either.
  bool visible(const Block& asked, Block& found, Outline* outline) const;

 private:
  // The same for a block inside the texture.
  bool visibleInside(const Block& asked, Block& found) const;
  // Tiles tx0..tx1 x ty0..ty1 (ends included) holding a texel that is not clear.
  uint32_t tiles(int32_t tx0, int32_t ty0, int32_t tx1, int32_t ty1) const;
  // The outline of a block inside the texture that holds a texel that is
  // not clear.
  Outline outlineInside(const Block& block) const;

  int32_t width_ = 0, height_ = 0;
  int32_t across_ = 0, down_ = 0;
  // The tiles that hold a texel that is not clear lie in columns left_ to
  // right_ and rows top_ to bottom_ (right_ < left_ when there are none): a
  // block holding them all needs no search.
  int32_t left_ = 0, top_ = 0, right_ = -1, bottom_ = -1;
  // (down_ + 1) rows of (across_ + 1): entry (x, y) counts such tiles above
  // and left of tile (x, y).
  std::vector<uint32_t> sums_;
  // Where each tile's texels that are not clear lie, from the tile's first
  // texel: lowest and highest x and y (0 to 3), x + y (0 to 6) and x - y (-3
  // to 3); x0 is kNoTexel in a tile without one. across_ x down_ entries.
  struct TileOutline {
    int8_t x0, x1, y0, y1, s0, s1, d0, d1;
  };
  static constexpr int8_t kNoTexel = 127;
  std::vector<TileOutline> outlines_;
};

} // namespace plat
