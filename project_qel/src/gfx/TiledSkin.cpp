/*
 * Cuts a rectangle of a split picture into one Quad per overlapped piece and lays the quads edge
 * to edge around the centre. The constructor builds the quads first, since the vertex positions
 * come from their sizes. Tiles are numbered row * cols + col throughout, so draw finds tile i's
 * vertices at 4 * i.
 */
#include "gfx/TiledSkin.h"

#include <algorithm>

#include "base/ErrorManager.h"
#include "gfx/Quad.h"
#include "gfx/Renderable.h"
#include "gfx/Texture.h"

TiledSkin::TiledSkin(const IntRect& r, const V3& replacedOrigin, int pieceW, int pieceH, int bx, int by,
                     int piecesPerRow, const std::vector<Texture*>& pieces, int f) {
  // The skin must lie within the picture that the pieces cover.
  QEL_ASSERT(r.left>=0 && r.top>=0 && r.right>r.left && r.bottom>r.top && (r.right-1)/pieceW<piecesPerRow && size_t((r.right-1)/pieceW+piecesPerRow*((r.bottom-1)/pieceH))<pieces.size());
  const int col0 = r.left / pieceW, row0 = r.top / pieceH;
  // The right edge is exclusive, hence the - 1: with pieceW 254, a skin from 200 to 508 ends in
  // piece 507 / 254 = 1 and gets two columns, not an empty third.
  cols = (r.right - 1) / pieceW - col0 + 1;
  rows = (r.bottom - 1) / pieceH - row0 + 1;
  tileCount = cols * rows;
  vertexBuffer.setVertexCount(4 * tileCount);
  quads.assign(size_t(tileCount), nullptr);

  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < cols; ++col) {
      Texture* piece = pieces[size_t((col0 + col) + piecesPerRow * (row0 + row))];
      const int pieceX = (col0 + col) * pieceW, pieceY = (row0 + row) * pieceH;
      // The part of the skin inside the piece, in its texels (its picture starts after the border).
      const int x0 = std::clamp(r.left - pieceX, 0, pieceW) + bx;
      // For pieces 254 wide with a border of 1, a skin from 200 to 600 spans texels 1 to 255 of
      // column 1.
      const int x1 = std::clamp(r.right - pieceX, 0, pieceW) + bx;
      const int y0 = std::clamp(r.top - pieceY, 0, pieceH) + by;
      const int y1 = std::clamp(r.bottom - pieceY, 0, pieceH) + by;
      Quad* quad = new Quad();
      quad->pTexture = piece;
      quad->setSizeFromTexture();
      quad->pixelRect = IntRect{x0, y0, y1, x1};
      const float pw = float(piece->logicalWidth * f), ph = float(piece->logicalHeight * f);
      quad->texRect = TexRect{float(x0) / pw, float(y0) / ph, float(x1) / pw, float(y1) / ph};
      quad->setSizeFromTexture();
      piece->skins.push_back(quad);
      quads[size_t(row * cols + col)] = quad;
    }
  }

  width = height = 0.0f;
  for (int col = 0; col < cols; ++col) width += quads[size_t(col)]->width;
  for (int row = 0; row < rows; ++row) height += quads[size_t(row * cols)]->height;
  float y = height / 2;
  for (int row = 0; row < rows; ++row) {
    float x = -width / 2;
    for (int col = 0; col < cols; ++col) {
      const int i = row * cols + col;
      const Quad& q = *quads[size_t(i)];
      const TexRect& t = q.texRect;
      Vertex* v = vertexBuffer.pVertices + 4 * i;
      v[0] = Vertex{x, y, 0, 0xFFFFFFFF, t.u0, t.v0};
      v[1] = Vertex{x + q.width, y, 0, 0xFFFFFFFF, t.u1, t.v0};
      v[2] = Vertex{x, y - q.height, 0, 0xFFFFFFFF, t.u0, t.v1};
      v[3] = Vertex{x + q.width, y - q.height, 0, 0xFFFFFFFF, t.u1, t.v1};
      x += q.width;
    }
    y -= quads[size_t(row * cols + cols - 1)]->height;
  }
  vertexBuffer.upload();
  origin = replacedOrigin;
}

TiledSkin::~TiledSkin() = default;

void TiledSkin::draw(Renderable* r) {
  // Changes only the first vertex in memory, without an upload. That is enough for every tile,
  // because VertexBuffer::draw takes its tint from vertex 0 whatever the first vertex drawn.
  vertexBuffer.setColour(r->color, false);
  for (int i = 0; i < tileCount; ++i)
    vertexBuffer.draw(quads[size_t(i)]->pTexture, PRIMITIVE_TRIANGLESTRIP, 4 * i, 4);
}
