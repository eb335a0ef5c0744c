#pragma once
// The skin of a picture that was split into piece textures: it looks like the
// Quad it replaces (same size, origin and hit test) but is drawn as a grid of
// quads, one per piece that the skin's rectangle overlaps, row by row from the
// top. The quads belong to their pieces' skins; the tiled skin belongs to the
// picture's texture. It has no registered class of its own.

#include <cstdint>
#include <vector>

#include "base/IntRect.h"
#include "gfx/Skin.h"

class Quad;
class Texture;

class TiledSkin : public Skin {
 public:
  // pixelRect: the replaced quad's rectangle in picture pixels; pieceW x pieceH
  // the picture pixels per piece; bx, by the border texels before a piece's
  // picture (1 on a split side); the pieces in row-major order, piecesPerRow to
  // a row; f the HQ2X factor.
  TiledSkin(const IntRect& pixelRect, const V3& replacedOrigin, int pieceW, int pieceH, int bx, int by,
            int piecesPerRow, const std::vector<Texture*>& pieces, int f);
  // Frees the list of quads, not the quads.
  ~TiledSkin() override;

  // One strip draw per piece, tinted by the object's colour.
  void draw(Renderable* r) override;

  int32_t cols = 0;
  int32_t rows = 0;
  int32_t tileCount = 0;
  std::vector<Quad*> quads;
};
