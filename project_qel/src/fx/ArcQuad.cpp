/*
 * Lays a strip over another skin's texture and scrolls it by shifting the u of its vertices in
 * place. setLength writes all four vertices afresh, which also discards the scroll that earlier
 * ticks added.
 */
#include "fx/ArcQuad.h"

#include "base/ErrorManager.h"
#include "gfx/Texture.h"

namespace {

constexpr UColor kWhite = 0xFFFFFFFF;

} // namespace

ArcQuad::ArcQuad(Skin* _source, float _scroll) : source(_source) {
  Quad* from = dynamic_cast<Quad*>(_source);
  QEL_ASSERT(from);
  pTexture = from->pTexture;
  setSizeFromTexture();
  setTextureRect(from->pixelRect);
  scroll = _scroll;
}

ArcQuad::~ArcQuad() = default;

void ArcQuad::setLength(float length) {
  // The constructor asserted that source is a quad. It is read again here, so it must still exist
  // whenever the length changes.
  const Quad* from = static_cast<const Quad*>(source);
  const float h = from->height;
  width = length;
  height = h;
  const float x = length / 2, y = h / 2;
  const float textureWidth = float(pTexture->logicalWidth);
  // With tileOffset.x 0, a length of 256 on a texture 128 wide runs from u -1 to u 1.
  auto u = [&](float at) { return (at - tileOffset.x) / textureWidth; };
  Vertex* v = vertexBuffer.pVertices;
  v[0] = Vertex{-x, y, 0, kWhite, u(-x), from->texRect.v0};
  v[1] = Vertex{x, y, 0, kWhite, u(x), from->texRect.v0};
  v[2] = Vertex{-x, -y, 0, kWhite, u(-x), from->texRect.v1};
  v[3] = Vertex{x, -y, 0, kWhite, u(x), from->texRect.v1};
  vertexBuffer.upload();
}

void ArcQuad::tick(double, double delta) {
  const float step = scroll * float(delta);
  for (int i = 0; i < vertexBuffer.vertices; ++i) vertexBuffer.pVertices[i].u += step;
  vertexBuffer.upload();
}
