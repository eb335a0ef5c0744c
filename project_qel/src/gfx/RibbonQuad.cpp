/*
 * Lays a textured strip of vertex pairs along a path. setSkin takes the texture from a source quad
 * and keeps a pointer to it, since layoutAlongPath reads that quad's width and height again on
 * each call; so setSkin and pPath come first, and the source must outlive the layouts. Each layout
 * rewrites the positions and u of the pairs and uploads once at the end.
 */
#include "gfx/RibbonQuad.h"

#include <algorithm>
#include <cmath>

#include "base/ErrorManager.h"
#include "base/PathCurve.h"

namespace {

constexpr double kRibbonPi = 3.14159265358979323846;
constexpr float kRibbonPiF = float(kRibbonPi);
constexpr float kRibbonHalfPiF = float(kRibbonPi / 2.0);

} // namespace

RibbonQuad::RibbonQuad(int n) : Quad(atLeastTwoPairs(n, QEL_FUNCTION)) {}

void RibbonQuad::setSkin(Quad* source) {
  pSourceSkin = source;
  // Texture, rectangle, size; each pair's v and the colour white.
  copyTextureFrom(source);
  for (int k = 0; k < segments; ++k) placePair(k, V3(), V3());
  vertexBuffer.upload();
}

void RibbonQuad::layoutAlongPath(float start, float end, float minimum, float maximum) {
  QEL_ASSERT(pPath && pSourceSkin);
  const float sourceHeight = pSourceSkin->height;
  // The tile count comes from the whole path's length, not from the range laid out: a path of 300
  // with a source 100 wide gives u from 0 to 3.
  const float tiles = bTileByLength ? pPath->getTotalLength() / pSourceSkin->width : 0.0f;
  V3 first;
  for (int k = 0; k < segments; ++k) {
    const float t = float(k) / float(segments - 1);
    float th = (std::sin(kRibbonPiF * t) * taperMix + (1.0f - taperMix)) * sourceHeight * thicknessScale;
    const float u = (bTileByLength ? tiles * t : texRect.u0 + (texRect.u1 - texRect.u0) * t) + uOffset;
    // Clamped pairs pile up on the limit while their u still advances with t.
    const float p = std::min(std::max(start + t * (end - start), minimum), maximum);
    // The fade is measured from minimum, not from start: height 20 and startFade 2 reach full
    // thickness 40 path units after minimum.
    if (startFade > 0.0f) th *= std::clamp((p - minimum) / (sourceHeight * startFade), 0.0f, 1.0f);
    float angle = 0.0f;
    const V3 q = pPath->evaluate(p, &angle);
    if (k == 0) first = q;
    const V3 c = q - first;
    // A quarter turn from the path's direction gives its left side: angle 0 yields (0, 1).
    const float theta = angle + kRibbonHalfPiF;
    const V3 left(std::cos(theta), std::sin(theta), 0.0f);
    const V3 a = c + left * (split * th), b = c - left * ((1.0f - split) * th);
    placePair(k, a, b);
    Vertex* pair = vertexBuffer.pVertices + 2 * k;
    pair[0].u = pair[1].u = u;
  }
  vertexBuffer.upload();
}

V3 RibbonQuad::getCorner() {
  const Vertex& last = vertexBuffer.pVertices[vertexBuffer.vertices - 1];
  return V3(last.x, last.y, last.z);
}
