/*
 * Bends a textured strip along a circular arc and maps points between the straight frame and the
 * bent shape. rebuildBuffer sizes the vertex buffer, setSizeFromTexture derives size and texture
 * coordinates, and updatePositions places the pairs from bend and radius. The point mappings use
 * the same arc formula as the layout, so the two must change together. setBend also keeps the
 * previous frame's shape for the extra mappings.
 */
#include "gfx/StretchQuad.h"

#include <algorithm>
#include <cmath>

#include "base/ErrorManager.h"
#include "gfx/Texture.h"
#include "object/QelCore.h"

namespace {

constexpr double kStretchPi = 3.14159265358979323846;
constexpr float kStretchPiF = float(kStretchPi);
constexpr float kStretchHalfPiF = float(kStretchPi / 2.0);
// Angles below this in size are no bend.
constexpr float kStraight = 0.001f;

int32_t engineFrame() { return qelCore ? qelCore->frameNumber : 0; }

} // namespace

StretchQuad::StretchQuad() { segments = 2; }

void StretchQuad::rebuildBuffer() {
  // Two pairs are the least that work: the layouts divide by the pair count minus one.
  segments = atLeastTwoPairs(segments, QEL_FUNCTION);
  vertexBuffer.setVertexCount(2 * segments);
  std::fill_n(vertexBuffer.pVertices, vertexBuffer.vertices, Vertex{0, 0, 0, 0xFFFFFFFF, 0, 0});
  setSizeFromTexture();
}

void StretchQuad::setSizeFromTexture() {
  if (!pTexture) return;
  const float texW = float(pTexture->logicalWidth), texH = float(pTexture->logicalHeight);
  const float along = (texRect.u1 - texRect.u0) * texW, across = std::fabs(texRect.v0 - texRect.v1) * texH;
  // A rotated frame swaps the sides: 40 across u and 100 along v become a strip 100 wide and 40
  // high.
  width = bRotated ? across : along;
  height = bRotated ? along : across;
  halfWidth = width / 2;
  halfHeight = height / 2;
  const int n = pairs();
  for (int k = 0; k < n; ++k) {
    const float t = float(k) / float(n - 1);
    Vertex* pair = vertexBuffer.pVertices + 2 * k;
    if (bRotated) {
      pair[0].v = pair[1].v = texRect.v0 + (texRect.v1 - texRect.v0) * t;
      pair[0].u = texRect.u0;
      pair[1].u = texRect.u1;
    } else {
      // Pair 0 is the right end of the strip, as in updatePositions, so u runs from u1 down to u0.
      pair[0].u = pair[1].u = texRect.u1 + (texRect.u0 - texRect.u1) * t;
      pair[0].v = texRect.v0;
      pair[1].v = texRect.v1;
    }
  }
  updatePositions();
}

void StretchQuad::updatePositions() {
  const bool bStraight = std::fabs(bend) < kStraight;
  if (!bStraight) radius = width / bend;
  const int n = pairs();
  for (int k = 0; k < n; ++k) {
    const float t = float(k) / float(n - 1);
    if (bStraight) {
      const float x = halfWidth - 2 * halfWidth * t;
      placePair(k, V3(x, halfHeight, 0.0f), V3(x, -halfHeight, 0.0f));
    } else {
      // The last pair has theta = -pi/2, which puts it at x = -halfWidth whatever the bend. Width
      // 100 bent by pi/2 has radius 63.7, and the right end's centre lands at (13.7, 63.7). A
      // negative bend makes radius negative and the same formulas curl downward.
      const float theta = bend * (1.0f - t) - kStretchHalfPiF;
      const float c = std::cos(theta), s = std::sin(theta);
      const float inner = radius - halfHeight, outer = radius + halfHeight;
      placePair(k, V3(inner * c - halfWidth, inner * s + radius, 0.0f), V3(outer * c - halfWidth, outer * s + radius, 0.0f));
    }
  }
  vertexBuffer.upload();
}

void StretchQuad::setBend(float angle) {
  if (std::fabs(angle) < kStraight) angle = 0.0f;
  const int32_t frame = engineFrame();
  // This runs before the test for an unchanged angle, so a frame without a change still moves the
  // current shape into prevBend. Later calls in the same frame leave it alone.
  if (bendFrame < frame) {
    bendFrame = frame;
    prevBend = bend;
    prevRadius = radius;
  }
  if (angle == bend) return;
  bend = angle;
  updatePositions();
}

void StretchQuad::setAlignment(int code) {
  QEL_ASSERT(code>=0 && code<=9);
  // Uses the size and bend of this moment, so both must be set first. The base's setAlignment is
  // not virtual: a call through a Skin pointer runs that one, which ignores the bend.
  origin = skinToModel(alignmentPoint(code, width, height));
}

V3 StretchQuad::bentToModel(V3 p, float withBend, float withRadius) const {
  if (std::fabs(withBend) < kStraight || std::fabs(width) < 0.0001f) return p;
  const float theta = ((p.x + halfWidth) / (2 * halfWidth)) * withBend - kStretchHalfPiF;
  const float r = withRadius - p.y;
  return V3(r * std::cos(theta) - halfWidth, r * std::sin(theta) + withRadius, 0.0f);
}

V3 StretchQuad::bentToSkin(V3 p, float withBend, float withRadius) const {
  if (std::fabs(withBend) < kStraight) return p;
  const float dx = halfWidth + p.x, dy = p.y - withRadius;
  const float d = std::sqrt(dx * dx + dy * dy), a = std::atan2(dy, dx);
  // Undoes bentToModel: the angle gives x and the distance from the arc's centre gives y. With a
  // negative bend the radius is negative too, so atan2 sees the opposite direction, half a turn
  // away, hence the other sign below.
  if (withBend >= 0.0f) return V3((a + kStretchHalfPiF) / withBend * 2 * halfWidth - halfWidth, withRadius - d, p.z);
  return V3((a - kStretchHalfPiF) / withBend * 2 * halfWidth - halfWidth, withRadius + d, p.z);
}

V3 StretchQuad::skinToModel(V3 p) { return bentToModel(p, bend, radius); }
V3 StretchQuad::modelToSkin(V3 p) { return bentToSkin(p, bend, radius); }
V3 StretchQuad::mapPointExtra1(V3 p) { return bentToModel(p, prevBend, prevRadius); }

V3 StretchQuad::mapPointExtra2(V3 p) {
  if (bendFrame == engineFrame()) return bentToSkin(p, prevBend, prevRadius);
  return modelToSkin(p);
}

// 2 w / pi is the rise of the centre line bent to a half circle: 63.7 for a width of 100.
V3 StretchQuad::getCorner() { return V3(-halfWidth, halfHeight + 2 * width / kStretchPiF, 0.0f); }
