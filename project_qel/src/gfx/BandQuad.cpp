/*
 * Keeps a strip of vertex pairs in step with a path in two passes: mapTexture writes texture
 * coordinates and colours, layoutAlongEditorPath writes positions, size and the upload. Both need
 * a source skin, so setSkin brings the band to life. After a change to the thickness, taper or
 * split fields the layout has to be run again; a change of bTileByLength needs the texture pass
 * too.
 */
#include "gfx/BandQuad.h"

#include <algorithm>
#include <cmath>

#include "base/ErrorManager.h"
#include "base/PathCurve.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr float kPiF = float(kPi);
constexpr float kHalfPiF = float(kPi / 2.0);

} // namespace

BandQuad::BandQuad(const PathCurve* path) : Quad(8), pPath(path) { layoutAlongEditorPath(); }

void BandQuad::setSegments(int n) {
  // At least two pairs are required because both passes divide by segments - 1.
  segments = atLeastTwoPairs(n, QEL_FUNCTION);
  vertexBuffer.setVertexCount(2 * segments);
  // This wipes the texture coordinates as well, which is why the texture is mapped again before
  // the layout.
  std::fill_n(vertexBuffer.pVertices, vertexBuffer.vertices, Vertex{0, 0, 0, 0xFFFFFFFF, 0, 0});
  if (pSourceSkin) mapTexture();
  layoutAlongEditorPath();
}

void BandQuad::setSkin(Quad* source) {
  pSourceSkin = source;
  // Has to come before mapTexture, which reads the copied texRect.
  copyTextureFrom(source);
  mapTexture();
  layoutAlongEditorPath();
}

void BandQuad::mapTexture() {
  const float tiles = bTileByLength ? pPath->getTotalLength() / pSourceSkin->width : 0.0f;
  for (int k = 0; k < segments; ++k) {
    const float t = float(k) / float(segments - 1);
    // u runs backward along the path. With a length of 300 and a source width of 100 it falls from
    // 3 at the start to 0 at the end; untiled it goes from u1 to u0.
    const float u = bTileByLength ? tiles * (1.0f - t) : texRect.u1 + (texRect.u0 - texRect.u1) * t;
    Vertex* pair = vertexBuffer.pVertices + 2 * k;
    pair[0].u = pair[1].u = u;
    pair[0].v = texRect.v0;
    pair[1].v = texRect.v1;
    pair[0].diffuse = pair[1].diffuse = 0xFFFFFFFF;
  }
}

void BandQuad::layoutAlongEditorPath() {
  if (!pSourceSkin) return;
  QEL_ASSERT(pPath);
  const float length = pPath->getTotalLength();
  float halfW = 0.0f, halfH = 0.0f;
  for (int k = 0; k < segments; ++k) {
    const float t = float(k) / float(segments - 1);
    // With taperMix 0.5 the factor is 0.5 at both ends and 1 in the middle, before thicknessScale.
    const float f = (std::sin(kPiF * t) * taperMix + (1.0f - taperMix)) * thicknessScale;
    const float th = pSourceSkin->height * f;
    // t x length stays within 0..length: the path's straight continuation
    // beyond its ends is never reached.
    float angle = 0.0f;
    const V3 q = pPath->evaluate(t * length, &angle);
    const float theta = angle + kHalfPiF;
    const V3 left(std::cos(theta), std::sin(theta), 0.0f);
    // A thickness of 40 with split 0.25 puts a 10 units to the left of the path and b 30 to the
    // right.
    const V3 a = q + left * (th * split), b = q - left * (th * (1.0f - split));
    placePair(k, a, b);
    // Measured from zero, not from the band's centre: a path from x = 100 to x = 300 gives a
    // half-width of 300 before the margin.
    halfW = std::max(halfW, std::fabs(q.x));
    halfH = std::max(halfH, std::fabs(q.y));
  }
  const float margin = thicknessScale * pSourceSkin->height / 2;
  width = (halfW + margin) * 2;
  height = (halfH + margin) * 2;
  vertexBuffer.upload();
}

bool BandQuad::isPointInside(V3 p) {
  if (!Skin::isPointInside(p) || !pSourceSkin) return false;
  const float r = pSourceSkin->height * thicknessScale / 2;
  for (int k = 0; k < segments; ++k) {
    const Vertex* pair = vertexBuffer.pVertices + 2 * k;
    // Centres come from the laid-out vertices, so they lie off the path when split is not 0.5 and
    // move only with the next layout.
    const V3 mid((pair[0].x + pair[1].x) / 2, (pair[0].y + pair[1].y) / 2, (pair[0].z + pair[1].z) / 2);
    const V3 d = p - mid;
    if (d.x * d.x + d.y * d.y + d.z * d.z < r * r) return true;
  }
  return false;
}
