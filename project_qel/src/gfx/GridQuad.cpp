/*
 * Shapes a tapering strip on a grid of shared knots, then copies the knots into the vertex buffer
 * as one triangle strip per row. setSkin supplies v, colour, texture and rectangle; setThickness
 * supplies position and u and does the upload. setSkin therefore goes first, and its changes reach
 * the buffer with the next setThickness.
 */
#include "gfx/GridQuad.h"

#include <algorithm>

#include "base/ErrorManager.h"
#include "gfx/Renderable.h"
#include "gfx/Texture.h"

GridQuad::GridQuad(int columns_, int rows_) : columns(columns_), rows(rows_) {
  QEL_ASSERT(columns_>=1 && rows_>=1);
  knots = std::make_unique<Vertex[]>(size_t(columns + 1) * size_t(rows + 1));
  // 4 columns and 2 rows make 15 knots but 5 x 2 x 2 = 20 vertices, as the inner knot line is
  // stored for both rows.
  vertexBuffer.setVertexCount((columns + 1) * rows * 2);
  std::fill_n(vertexBuffer.pVertices, vertexBuffer.vertices, Vertex{0, 0, 0, 0xFFFFFFFF, 0, 0});
}

GridQuad::~GridQuad() = default;

void GridQuad::setSkin(Quad* source) {
  pTexture = source->pTexture;
  setSizeFromTexture();
  setTextureRect(source->pixelRect);
  for (int j = 0; j <= rows; ++j) {
    const float v = texRect.v0 + (texRect.v1 - texRect.v0) * float(j) / float(rows);
    for (int i = 0; i <= columns; ++i) {
      knot(i, j).v = v;
      knot(i, j).diffuse = 0xFFFFFFFF;
    }
  }
}

void GridQuad::setThickness(float w, float a, float b) {
  width = w;
  height = std::max(a, b);
  const float texW = float(pTexture->logicalWidth);
  const float du = (w / float(columns)) / texW;
  const float frameH = float((pixelRect.bottom - pixelRect.top) / Texture::getHQ2XFactor());
  // Starts at the u that tiling gives the right edge, then steps once a column; where the strip is
  // half the frame's height a step covers 2 du.
  float uKeep = (w / 2 - tileOffset.x) / texW;
  for (int i = 0; i <= columns; ++i) {
    const float s = float(i) / float(columns);
    const float x = w / 2 - w * s;
    const float th = b + (a - b) * s;
    float u;
    if (bKeepAspect)
      u = uKeep;
    else if (bTile)
      u = (x - tileOffset.x) / texW;
    else
      u = texRect.u1 + (texRect.u0 - texRect.u1) * s;
    for (int j = 0; j <= rows; ++j) {
      Vertex& k = knot(i, j);
      k.x = x;
      k.y = th / 2 - th * float(j) / float(rows);
      k.z = 0.0f;
      k.u = u;
    }
    // Along the strip the frame stretches by the same th / frameH as across it.
    if (bKeepAspect) uKeep -= du / (th / frameH);
  }
  Vertex* v = vertexBuffer.pVertices;
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i <= columns; ++i) {
      Vertex* pair = v + ((columns + 1) * j + i) * 2;
      pair[0] = knot(i, j);
      pair[1] = knot(i, j + 1);
    }
  }
  vertexBuffer.upload();
}

void GridQuad::draw(Renderable* r) {
  vertexBuffer.setColour(r->color, false);
  // One draw for all rows would add triangles joining the end of a row to the start of the next.
  for (int j = 0; j < rows; ++j)
    vertexBuffer.draw(pTexture, PRIMITIVE_TRIANGLESTRIP, (columns + 1) * j * 2, 2 * columns + 2);
}
