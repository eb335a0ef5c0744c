/*
 * Lays out textured triangle strips in vertex memory and uploads them for drawing. The sizing
 * calls of the four-vertex form end in setSize, which rewrites all four vertices; the taper, ring
 * and clip calls overwrite only chosen fields and leave the others as earlier calls left them.
 * Order therefore matters: a taper takes its v coordinates from an earlier copyTextureFrom, and a
 * clip needs a reference that is already laid out.
 */
#include "gfx/Quad.h"

#include <algorithm>
#include <cmath>

#include "base/ErrorManager.h"
#include "base/Logger.h"
#include "gfx/Renderable.h"
#include "gfx/Texture.h"

QEL_REGISTER_CLASS(Quad, Skin, QEL_FACTORY(Quad));

namespace {

constexpr UColor kWhite = 0xFFFFFFFF;

// The share of a cut in a side, limited to the whole side.
float cutShare(float cut, float side) { return side > 0.0f ? std::clamp(cut / side, 0.0f, 1.0f) : 0.0f; }

float towards(float from, float to, float share) { return from + (to - from) * share; }

// The two edges across one axis: the first edge's vertices move from the
// reference's first corner toward its second by share a, the second edge's
// from the second corner toward the first by share b; position and texture
// coordinate together.
struct ClipAxis {
  float Vertex::*position;
  float Vertex::*coordinate;
  int firstEdge[2], secondEdge[2];
  int firstCorner, secondCorner;
};
// Corners 0 and 1 are the ends of the top side and differ only in x and u; corners 0 and 2 below
// do the same for y and v.
constexpr ClipAxis kAlongX{&Vertex::x, &Vertex::u, {0, 2}, {1, 3}, 0, 1};
constexpr ClipAxis kAlongY{&Vertex::y, &Vertex::v, {0, 1}, {2, 3}, 0, 2};

// Reads from the reference and writes to v, so repeated cuts never add up. With x from -50 to 50,
// u from 0 to 1 and a = 0.25, the first edge lands at x = -25, u = 0.25. The other axis is
// untouched, so cuts along x and y can be combined.
void clipAlong(const ClipAxis& axis, const Vertex* r, Vertex* v, float a, float b) {
  const Vertex& first = r[axis.firstCorner];
  const Vertex& second = r[axis.secondCorner];
  for (int k : axis.firstEdge) {
    v[k].*axis.position = towards(first.*axis.position, second.*axis.position, a);
    v[k].*axis.coordinate = towards(first.*axis.coordinate, second.*axis.coordinate, a);
  }
  for (int k : axis.secondEdge) {
    v[k].*axis.position = towards(second.*axis.position, first.*axis.position, b);
    v[k].*axis.coordinate = towards(second.*axis.coordinate, first.*axis.coordinate, b);
  }
}

} // namespace

Quad::Quad() {
  vertexBuffer.setVertexCount(4);
  layVertices(0.0f, 0.0f);
}

Quad::Quad(int n) : segments(n) {
  // Two pairs are the least that works: layVertices writes four vertices, and setThickness divides
  // by segments - 1.
  QEL_ASSERT(n>=2);
  vertexBuffer.setVertexCount(2 * n);
  // setThickness writes neither z nor colour, so the values given here last.
  for (int i = 0; i < vertexBuffer.vertices; ++i) vertexBuffer.pVertices[i] = Vertex{0, 0, 0, kWhite, 0, 0};
}

Quad::~Quad() = default;

int32_t Quad::atLeastTwoPairs(int32_t n, const char* caller) {
  if (n >= 2) return n;
  logFrom(caller, formatString(u"Segment count %d raised to 2.", n));
  return 2;
}

void Quad::placePair(int k, V3 even, V3 odd) {
  Vertex* pair = vertexBuffer.pVertices + 2 * k;
  pair[0].x = even.x;
  pair[0].y = even.y;
  pair[0].z = even.z;
  pair[1].x = odd.x;
  pair[1].y = odd.y;
  pair[1].z = odd.z;
}

void Quad::draw(Renderable* r) {
  // One quad can serve many objects, so the tint is written again before each draw.
  vertexBuffer.setColour(r->color, false);
  vertexBuffer.draw(pTexture, PRIMITIVE_TRIANGLESTRIP, 0, -1);
}

void Quad::setSizeFromTexture() {
  QEL_ASSERT(pTexture);
  // A texRect from u 0.25 to 0.75 on a texture 256 units wide gives a width of 128.
  setSize((texRect.u1 - texRect.u0) * float(pTexture->logicalWidth),
          std::fabs(texRect.v0 - texRect.v1) * float(pTexture->logicalHeight));
}

void Quad::setSize(float w, float h) {
  width = w;
  height = h;
  layVertices(w, h);
  vertexBuffer.upload();
}

void Quad::layVertices(float w, float h) {
  const float x = w / 2, y = h / 2;
  Vertex* v = vertexBuffer.pVertices;
  v[0] = Vertex{-x, y, 0, kWhite, texRect.u0, texRect.v0};
  v[1] = Vertex{x, y, 0, kWhite, texRect.u1, texRect.v0};
  v[2] = Vertex{-x, -y, 0, kWhite, texRect.u0, texRect.v1};
  v[3] = Vertex{x, -y, 0, kWhite, texRect.u1, texRect.v1};
  // Tiling replaces the coordinates just laid from texRect. A height of 64 on a texture 32 high,
  // with no offset, gives v from -1 at the top to 1 at the bottom: two repeats.
  if (bTile) {
    QEL_ASSERT(pTexture);
    const float tw = float(pTexture->logicalWidth), th = float(pTexture->logicalHeight);
    const float uLeft = (-x - tileOffset.x) / tw, uRight = (x - tileOffset.x) / tw;
    const float vTop = (-y - tileOffset.y) / th, vBottom = (y - tileOffset.y) / th;
    v[0].u = v[2].u = uLeft;
    v[1].u = v[3].u = uRight;
    v[0].v = v[1].v = vTop;
    v[2].v = v[3].v = vBottom;
  }
}

void Quad::setTextureRect(IntRect rect) {
  QEL_ASSERT(pTexture);
  pixelRect = rect;
  // The rectangle counts pixels of the enlarged picture. With factor 2 and a logical width of 128
  // the picture is 256 pixels wide, so left = 64 gives u = 0.25, and a rectangle 64 pixels wide
  // becomes a quad 32 units wide.
  const float f = float(Texture::getHQ2XFactor());
  const float tw = float(pTexture->logicalWidth) * f, th = float(pTexture->logicalHeight) * f;
  texRect = TexRect{float(rect.left) / tw, float(rect.top) / th, float(rect.right) / tw, float(rect.bottom) / th};
  setSizeFromTexture();
}

void Quad::copyTextureFrom(Skin* source) {
  Quad* from = dynamic_cast<Quad*>(source);
  QEL_ASSERT(from);
  pTexture = from->pTexture;
  setSizeFromTexture();
  texRect = from->texRect;
  setSizeFromTexture();
  // setSize has just laid the first four vertices as a rectangle, where vertices 0 and 1 share the
  // top v. A strip pair is top and bottom instead, so v is set again here. These values stay in
  // memory until the next upload, which setThickness does.
  for (int i = 0; i + 1 < vertexBuffer.vertices; i += 2) {
    Vertex* pair = vertexBuffer.pVertices + i;
    pair[0].v = texRect.v0;
    pair[1].v = texRect.v1;
    pair[0].diffuse = pair[1].diffuse = kWhite;
  }
}

void Quad::setThickness(float length, float thicknessLeft, float thicknessRight) {
  QEL_ASSERT(segments>=2);
  width = length;
  height = std::max(thicknessLeft, thicknessRight);
  for (int i = 0; i < segments; ++i) {
    // t runs from 0 at the right end to 1 at the left. With length 100, five pairs, left 10 and
    // right 20, pair 1 has t = 0.25, x = 25 and half = 8.75.
    const float t = float(i) / float(segments - 1);
    const float x = length / 2 - length * t;
    const float half = thicknessRight / 2 + (thicknessLeft / 2 - thicknessRight / 2) * t;
    float u;
    if (bTile) {
      QEL_ASSERT(pTexture);
      u = (x - tileOffset.x) / float(pTexture->logicalWidth);
    } else {
      u = texRect.u1 + (texRect.u0 - texRect.u1) * t;
    }
    Vertex* pair = vertexBuffer.pVertices + 2 * i;
    pair[0].x = pair[1].x = x;
    pair[0].y = half;
    pair[1].y = -half;
    pair[0].u = pair[1].u = u;
  }
  vertexBuffer.upload();
}

void Quad::clipSpanX(float cutLeft, float cutRight) {
  QEL_ASSERT(reference);
  clipAlong(kAlongX, reference->vertexBuffer.pVertices, vertexBuffer.pVertices, cutShare(cutLeft, reference->width),
            cutShare(cutRight, reference->width));
  vertexBuffer.upload();
}

void Quad::clipSpanY(float cutTop, float cutBottom) {
  QEL_ASSERT(reference);
  clipAlong(kAlongY, reference->vertexBuffer.pVertices, vertexBuffer.pVertices, cutShare(cutTop, reference->height),
            cutShare(cutBottom, reference->height));
  vertexBuffer.upload();
}

// setRingTexture and layoutRing divide by this, so a ring needs at least two pairs.
int Quad::ringSegments() const { return vertexBuffer.vertices / 2 - 1; }

void Quad::setRingTexture(Quad* source, float repeat) {
  pTexture = source->pTexture;
  texRect = source->texRect;
  const int n = ringSegments();
  for (int i = 0; i <= n; ++i) {
    Vertex* pair = vertexBuffer.pVertices + 2 * i;
    // With N = 8 and repeat 4, pair 2 gets u = 1 and the closing pair u = 4.
    pair[0].u = pair[1].u = float(i) / float(n) * repeat;
    pair[0].v = texRect.v0;
    pair[1].v = texRect.v1;
    pair[0].diffuse = pair[1].diffuse = kWhite;
  }
  layoutRing(0.0f, 0.0f);
}

void Quad::layoutRing(float topRadius, float bottomRadius) {
  // 2 pi in single precision.
  constexpr float kFullTurn = 6.2831855f;
  width = height = 2.0f * std::max(topRadius, bottomRadius);
  const int n = ringSegments();
  Vertex* v = vertexBuffer.pVertices;
  for (int i = 0; i < n; ++i) {
    const float a = float(i) / float(n) * kFullTurn;
    const float c = std::cos(a), s = std::sin(a);
    Vertex* pair = v + 2 * i;
    pair[0].x = c * topRadius;
    pair[0].y = s * topRadius;
    pair[1].x = c * bottomRadius;
    pair[1].y = s * bottomRadius;
    pair[0].z = pair[1].z = 0.0f;
  }
  // The closing pair has its own vertices because its u is the full repeat while pair 0 has u = 0.
  // Copying the positions, rather than computing the angle 2 pi, leaves no rounding gap at the
  // seam.
  Vertex* closing = v + 2 * n;
  for (int k = 0; k < 2; ++k) {
    closing[k].x = v[k].x;
    closing[k].y = v[k].y;
    closing[k].z = v[k].z;
  }
  vertexBuffer.upload();
}
