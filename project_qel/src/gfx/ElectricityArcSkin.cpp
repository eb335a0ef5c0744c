/*
 * Keeps a row of knots and turns them into a ribbon of vertex pairs each frame. shape fixes every
 * knot's resting place, u and orbit radius; tick advances the phases and derives the vertices from
 * those stored values, so ticking never shifts the resting places. Both read the source quad
 * through pSourceSkin, which is kept as a plain pointer, so setSkin has to come first and the quad
 * has to stay alive.
 */
#include "gfx/ElectricityArcSkin.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/ErrorManager.h"
#include "base/GameRandom.h"

namespace {

constexpr float kArcPi = std::numbers::pi_v<float>;
constexpr float kArcTwoPi = 2.0f * kArcPi;
constexpr UColor kArcWhite = 0xFFFFFFFF;

} // namespace

ElectricityArcSkin::ElectricityArcSkin(int mode, int _numKnots) : arcMode(mode), numKnots(_numKnots) {
  // knots is a fixed array, so a larger count would send every loop over the knots past its end.
  QEL_ASSERT(numKnots<=MAXKNOTS);
  vertexBuffer.setVertexCount(2 * numKnots);
  for (int i = 0; i < vertexBuffer.vertices; ++i) vertexBuffer.pVertices[i] = Vertex{0, 0, 0, kArcWhite, 0, 0};
}

ElectricityArcSkin::~ElectricityArcSkin() = default;

float ElectricityArcSkin::knotFraction(int k) const {
  // A single knot sits at the start rather than at 0 / 0.
  return numKnots > 1 ? float(k) / float(numKnots - 1) : 0.0f;
}

void ElectricityArcSkin::setSkin(Quad* source) {
  pSourceSkin = source;
  pTexture = source->pTexture;
  resetKnots();
  setTextureRect(source->pixelRect);
  // The setSizeFromTexture override sets no size, so the height is copied by hand.
  height = source->height;
}

void ElectricityArcSkin::setSizeFromTexture() { resetKnots(); }

void ElectricityArcSkin::resetKnots() {
  Vertex* v = vertexBuffer.pVertices;
  for (int k = 0; k < numKnots; ++k) {
    v[2 * k] = Vertex{-1, -1, 0, kArcWhite, -1, texRect.v0};
    v[2 * k + 1] = Vertex{-1, -1, 0, kArcWhite, -1, texRect.v1};
    Knot& knot = knots[k];
    if (arcMode == 0) {
      const uint32_t r1 = gameRandomNext(), r2 = gameRandomNext(), r3 = gameRandomNext();
      knot.phase = float(r1) / 65536.0f * kArcTwoPi;
      // The lowest bit of r2 picks the direction. With r3 = 32768 the speed is 2 pi + 0.5 x 6 pi =
      // 5 pi, two and a half turns a second.
      knot.speed = (kArcTwoPi + float(r3) / 65536.0f * (3.0f * kArcTwoPi)) * ((r2 & 1u) ? 1.0f : -1.0f);
    } else if (arcMode == 1) {
      knot.phase = kArcTwoPi * knotFraction(k);
      knot.speed = 2.0f * kArcTwoPi;
    }
  }
}

void ElectricityArcSkin::shape(float length, float amplitude, float arch) {
  const float l = std::max(length, 0.0f);
  width = l;
  const TexRect& t = pSourceSkin->texRect;
  // The texture repeats every source width along the strip.
  const float uStart = t.u0 + l / pSourceSkin->width * (t.u1 - t.u0);
  const float archY = -(l * 0.125f * arch);
  Vertex* v = vertexBuffer.pVertices;
  for (int k = 0; k < numKnots; ++k) {
    const float f = knotFraction(k);
    const float s = std::sin(kArcPi * f);
    Knot& knot = knots[k];
    knot.radius = l / float(numKnots) * s * amplitude;
    if (arcMode == 0)
      knot.radius *= 0.125f + 0.125f * gameRandomFloat();
    else if (arcMode == 2)
      knot.radius = 0.0f;
    knot.baseY = s * archY;
    knot.baseX = l / 2 - f * l;
    // At twice the source width and u from 0 to 0.5, uStart is 1: knot 0 gets 1, the last knot 0,
    // and the picture appears twice.
    knot.u = uStart + f * (t.u0 - uStart);
    v[2 * k].x = v[2 * k + 1].x = knot.baseX;
    v[2 * k].u = v[2 * k + 1].u = knot.u;
  }
}

void ElectricityArcSkin::tick(double, double delta) {
  const float dt = float(delta);
  Vertex* v = vertexBuffer.pVertices;
  for (int k = 0; k < numKnots; ++k) {
    // A mix of 0.5 leaves half the thickness at the ends and all of it in the middle.
    const float taper = std::sin(kArcPi * knotFraction(k)) * taperMix + (1.0f - taperMix);
    const float half = taper * pSourceSkin->height * 0.5f * thicknessScale;
    Knot& knot = knots[k];
    knot.phase += knot.speed * dt;
    Vertex& top = v[2 * k];
    Vertex& bottom = v[2 * k + 1];
    // In the other modes the x written by shape stands, so their knots move in y alone.
    if (arcMode == 0) top.x = bottom.x = knot.baseX + std::cos(knot.phase) * knot.radius;
    const float y = knot.baseY + std::sin(knot.phase) * knot.radius;
    top.y = y + half;
    bottom.y = y - half;
    top.u = bottom.u = knot.u + uScroll;
  }
  vertexBuffer.upload();
}
