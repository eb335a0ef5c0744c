/*
 * Turns a grid of knots into a drawn, deformed skin. Texture set-up writes u, v and colour into
 * the knots, column shaping fills per-column scales and offsets, and a layout turns those arrays
 * into knot positions, mostly through setColumnLine, before it sets size, centre and origin. Waves
 * and ripples then add to the positions, and freezing keeps a copy to start from again. The vertex
 * buffer is written only by updateVertices, so it has to run after the last change and before
 * draw. Point mapping reads the knots themselves and follows a deformation at once, even before
 * the upload.
 */
#include "gfx/MeshSkin.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/Easing.h"
#include "base/ErrorManager.h"
#include "base/PathCurve.h"
#include "gfx/Renderable.h"

namespace {

constexpr double kMeshPi = 3.14159265358979323846;
constexpr float kMeshPiF = float(kMeshPi);
constexpr float kMeshHalfPiF = float(kMeshPi / 2.0);
constexpr float kMeshTwoPiF = float(kMeshPi * 2.0);

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

V3 lerp(const V3& a, const V3& b, float f) { return a + (b - a) * f; }

// One colour channel (at the bit shift) of the mix from a to b, truncated.
uint32_t mixChannel(UColor a, UColor b, int shift, float f) {
  // Each channel is mixed by itself and shifted back, so f has to stay within 0..1: a result
  // outside 0..255 would spill into the neighbouring channels. From 255 to 0 at f = 0.5 the value
  // 127.5 becomes 127.
  const float ca = float((a >> shift) & 0xFFu), cb = float((b >> shift) & 0xFFu);
  return uint32_t(int(ca + (cb - ca) * f)) << shift;
}

V3 position(const Vertex& k) { return V3(k.x, k.y, k.z); }

void setPosition(Vertex& k, const V3& p) {
  k.x = p.x;
  k.y = p.y;
  k.z = p.z;
}

} // namespace

MeshSkin::MeshSkin() = default;

MeshSkin::~MeshSkin() { releaseGrid(); }

// The divisors here and in rowFraction are the reason init insists on two knots each way: a single
// column or row would divide by zero.
float MeshSkin::columnFraction(int i) const { return float(i) / float(knotsX - 1); }
float MeshSkin::rowFraction(int j) const { return float(j) / float(knotsY - 1); }

// ---- Set-up --------------------------------------------------------------------------

void MeshSkin::init(int _knotsX, int _knotsY) {
  // Checked before the same-size shortcut, so that a fresh skin (0 x 0) never
  // passes as a grid.
  QEL_ASSERT(_knotsX>=2 && _knotsY>=2);
  if (_knotsX != knotsX || _knotsY != knotsY) {
    releaseGrid();
    knotsX = _knotsX;
    knotsY = _knotsY;
    cellRows = knotsY - 1;
    cellColumns = knotsX - 1;
    // Inner rows of knots belong to two strips and are stored twice. A grid of 5 x 3 knots has 2
    // rows of cells and needs 2 * 5 * 2 = 20 vertices, exactly what updateVertices writes.
    vertexBuffer.setVertexCount(cellRows * knotsX * 2);
    knots = new Vertex[size_t(knotsX) * size_t(knotsY)]();
    firstRowScale = new float[size_t(knotsX)];
    lastRowScale = new float[size_t(knotsX)];
    columnOffset = new float[size_t(knotsX)];
    columnCentres = new V3[size_t(knotsX)];
  }
  // Runs for a new grid and for a reused one, so shaping never carries over from an earlier use.
  // With an unchanged size the knots and the frozen copy are kept.
  for (int i = 0; i < knotsX; ++i) {
    firstRowScale[i] = lastRowScale[i] = 1.0f;
    columnOffset[i] = 0.0f;
  }
}

// The pointers go back to null and the sizes to 0, so a repeated call deletes nothing twice and
// the next init builds new arrays whatever size it is given. The frozen copy goes too, because its
// length fits only the old grid.
void MeshSkin::releaseGrid() {
  delete[] knots;
  delete[] frozenGrid;
  delete[] firstRowScale;
  delete[] lastRowScale;
  delete[] columnOffset;
  delete[] columnCentres;
  knots = frozenGrid = nullptr;
  firstRowScale = lastRowScale = columnOffset = nullptr;
  columnCentres = nullptr;
  knotsX = knotsY = cellRows = cellColumns = 0;
}

// ---- Texture coordinates ---------------------------------------------------------------

void MeshSkin::setFrameUV(const Quad* source, bool flipX, bool flipY, bool rotate) {
  pTexture = source->pTexture;
  texRect = source->texRect;
  gridWidth = source->width;
  gridHeight = source->height;
  if (rotate) std::swap(gridWidth, gridHeight);
  // The flipped order stays in texRect on purpose: setTiledUV later recognises a flipped direction
  // by its first end being the larger one.
  if (flipX) std::swap(texRect.u0, texRect.u1);
  if (flipY) std::swap(texRect.v0, texRect.v1);
  const TexRect& t = texRect;
  for (int j = 0; j < knotsY; ++j) {
    for (int i = 0; i < knotsX; ++i) {
      const float fx = columnFraction(i), fy = rowFraction(j);
      Vertex& k = knot(i, j);
      // A quarter turn: u runs along the rows, from u1 at the first row to u0 at the last, and v
      // along the columns. The flips above still act on u and v, so with rotate flipX mirrors the
      // band across its thickness.
      if (rotate) {
        k.u = t.u1 + (t.u0 - t.u1) * fy;
        k.v = t.v0 + (t.v1 - t.v0) * fx;
      } else {
        k.u = t.u0 + (t.u1 - t.u0) * fx;
        k.v = t.v0 + (t.v1 - t.v0) * fy;
      }
      k.diffuse = 0xFFFFFFFFu;
    }
  }
}

void MeshSkin::resetUV(float w, float h) {
  texRect = TexRect{};
  pTexture = nullptr;
  gridWidth = w;
  gridHeight = h;
  for (int j = 0; j < knotsY; ++j) {
    for (int i = 0; i < knotsX; ++i) {
      Vertex& k = knot(i, j);
      k.u = columnFraction(i);
      k.v = rowFraction(j);
      k.diffuse = 0xFFFFFFFFu;
    }
  }
}

void MeshSkin::setTiledUV(float offsetX, float offsetY, float lengthX, float lengthY, bool rotate) {
  // One direction of the texture: from the offset over the extent, or over the
  // frame's own range lo..hi shifted by the offset; negated for a flipped frame.
  struct Range {
    float start, end;
  };
  // With a positive length, lo and hi decide only the sign and the result is counted in whole
  // textures: length 160 on a grid 64 wide spans 2.5. Without a length, a flipped range 0.5..0.25
  // with offset 0.1 becomes 0.4..0.15, so a growing offset scrolls the picture the same way along
  // the band whether it is flipped or not.
  auto range = [](float offset, float length, float extent, float lo, float hi) {
    if (lo > hi) {
      offset = -offset;
      extent = -extent;
    }
    return length > 0.0f ? Range{offset, offset + extent} : Range{lo + offset, hi + offset};
  };
  const TexRect& t = texRect;
  // Without rotate u follows the columns (x), with rotate the rows (y).
  const Range u = rotate ? range(offsetY, lengthY, lengthY / gridHeight, t.u0, t.u1)
                         : range(offsetX, lengthX, lengthX / gridWidth, t.u0, t.u1);
  const Range v = rotate ? range(offsetX, lengthX, lengthX / gridWidth, t.v0, t.v1)
                         : range(offsetY, lengthY, lengthY / gridHeight, t.v0, t.v1);
  for (int j = 0; j < knotsY; ++j) {
    for (int i = 0; i < knotsX; ++i) {
      const float fx = columnFraction(i), fy = rowFraction(j);
      Vertex& k = knot(i, j);
      if (rotate) {
        k.u = u.end + (u.start - u.end) * fy;
        k.v = v.start + (v.end - v.start) * fx;
      } else {
        k.u = u.start + (u.end - u.start) * fx;
        k.v = v.start + (v.end - v.start) * fy;
      }
    }
  }
}

// ---- Column shaping ----------------------------------------------------------------------

void MeshSkin::setColumnScale(float value) {
  // Overwrites both arrays, whereas the taper and the bumps multiply into them; called after
  // those, it discards their effect.
  for (int i = 0; i < knotsX; ++i) firstRowScale[i] = lastRowScale[i] = value;
}

// Factors accumulate over calls until init or setColumnScale resets them. With start 1, end 0 and
// bulge 0.5 the middle column gets 1.5 * 0.5 = 0.75.
void MeshSkin::taperColumnScales(float start, float end, float bulge) {
  for (int i = 0; i < knotsX; ++i) {
    const float t = columnFraction(i);
    const float f = (1.0f + bulge * std::sin(kMeshPiF * t)) * (start + (end - start) * t);
    firstRowScale[i] *= f;
    lastRowScale[i] *= f;
  }
}

// With centre 0.5, width 0.4 and amplitude 2 the window is 0.3..0.7; t = 0.4 lies a quarter of the
// way in and gives 1, the centre gives the full 2.
float MeshSkin::columnBump(float t, float centre, float width, float amplitude, float fadeInStart, float fadeInEnd,
                           float fadeOutStart, float fadeOutEnd) {
  const float lo = centre - width / 2, hi = centre + width / 2;
  // Also catches a width of 0 or less, where every t is on or outside an edge, before the division
  // by hi - lo.
  if (t <= lo || t >= hi) return 0.0f;
  const float s = (t - lo) / (hi - lo);
  float bump = (1.0f - std::cos(kMeshTwoPiF * s)) * 0.5f * amplitude;
  // Columns at or beyond fadeInEnd skip the division and keep the full bump. If both ends of a
  // fade are equal, the quotient is infinite and the clamp turns the fade into a hard cut.
  if (fadeInEnd > 0.0f && t < fadeInEnd) bump *= clamp01((t - fadeInStart) / (fadeInEnd - fadeInStart));
  if (fadeOutStart < 1.0f && t > fadeOutStart)
    bump *= 1.0f - clamp01((t - fadeOutStart) / (fadeOutEnd - fadeOutStart));
  return bump;
}

void MeshSkin::scaleColumnsBump(float centre, float width, float amplitude, float fadeInStart, float fadeInEnd,
                                float fadeOutStart, float fadeOutEnd) {
  for (int i = 0; i < knotsX; ++i) {
    // Outside the window the factor is exactly 1.
    const float f = 1.0f + columnBump(columnFraction(i), centre, width, amplitude, fadeInStart, fadeInEnd,
                                      fadeOutStart, fadeOutEnd);
    firstRowScale[i] *= f;
    lastRowScale[i] *= f;
  }
}

// The unit of the offset depends on the layout that follows: 0.1 moves a column by a tenth of the
// width in layoutGrid, a tenth of the angle in layoutArc, 0.1 radians in layoutRing and a tenth of
// the parameter range along a path.
void MeshSkin::offsetColumnsBump(float centre, float width, float amplitude, float fadeInStart, float fadeInEnd,
                                 float fadeOutStart, float fadeOutEnd) {
  for (int i = 0; i < knotsX; ++i)
    columnOffset[i] +=
        columnBump(columnFraction(i), centre, width, amplitude, fadeInStart, fadeInEnd, fadeOutStart, fadeOutEnd);
}

// Leaves u, v and colour alone, so a layout can be repeated without a new texture set-up.
void MeshSkin::setColumnLine(int column, V3 first, V3 last) {
  for (int j = 0; j < knotsY; ++j) setPosition(knot(column, j), first + (last - first) * rowFraction(j));
}

void MeshSkin::setColumnKnots(int column, const Vertex& first, const Vertex& last) {
  for (int j = 0; j < knotsY; ++j) {
    const float f = rowFraction(j);
    Vertex& k = knot(column, j);
    setPosition(k, lerp(position(first), position(last), f));
    k.u = first.u + (last.u - first.u) * f;
    k.v = first.v + (last.v - first.v) * f;
    k.diffuse = mixChannel(first.diffuse, last.diffuse, 24, f) | mixChannel(first.diffuse, last.diffuse, 16, f) |
                mixChannel(first.diffuse, last.diffuse, 8, f) | mixChannel(first.diffuse, last.diffuse, 0, f);
  }
}

// ---- Layouts ---------------------------------------------------------------------------------

void MeshSkin::layoutGrid(float w, float h) {
  if (w < 0.0f) w = gridWidth;
  if (h < 0.0f) h = gridHeight;
  for (int i = 0; i < knotsX; ++i) {
    const float x = (columnFraction(i) + columnOffset[i]) * w;
    setColumnLine(i, V3(x, firstRowScale[i] * h / 2, 0.0f), V3(x, -lastRowScale[i] * h / 2, 0.0f));
  }
  centre = V3(w / 2, 0.0f, 0.0f);
  width = w;
  height = h;
  // The qualified name bypasses this class's setAlignment, which would map the middle through the
  // shaped grid: with h = 10, a first-row scale of 2 and a last-row scale of 1 the band runs from
  // 10 to -5, and the origin would land at y = 2.5.
  Skin::setAlignment(5);
}

void MeshSkin::layoutArc(float a) {
  // The radius is gridWidth / a and grows without limit as the angle nears 0, so a nearly straight
  // arc is laid out as a plain band.
  if (std::fabs(a) < 0.001f) {
    layoutGrid(-1.0f, -1.0f);
  } else {
    const float r = gridWidth / a;
    for (int i = 0; i < knotsX; ++i) {
      // Starting at -pi/2 puts column 0 at the bottom of a circle centred on (0, r), heading along
      // +x. With a = pi and r = 100 the centre line runs from (0, 0) to (0, 200). A negative angle
      // makes r negative as well, which bends the band downward while the first row stays on top
      // at the start.
      const float theta = (columnFraction(i) + columnOffset[i]) * a - kMeshHalfPiF;
      const float inner = firstRowScale[i] * gridHeight / 2, outer = lastRowScale[i] * gridHeight / 2;
      const float c = std::cos(theta), s = std::sin(theta);
      setColumnLine(i, V3((r - inner) * c, (r - inner) * s + r, 0.0f), V3((r + outer) * c, (r + outer) * s + r, 0.0f));
    }
  }
  // Applies to the straight case too and replaces the centre, size and origin that layoutGrid has
  // just set.
  centre = V3();
  height = gridHeight;
  width = 2 * gridWidth + gridHeight / 2;
  setAlignment(4);
}

void MeshSkin::layoutRing(float innerRadius, float outerRadius) {
  const float mid = (innerRadius + outerRadius) / 2, half = (outerRadius - innerRadius) / 2;
  for (int i = 0; i < knotsX; ++i) {
    // Without offsets the first and last columns fall on the same place, at angles 0 and 2 pi, but
    // keep their own texture coordinates; that closes the ring without squeezing the texture into
    // one cell.
    const float theta = kMeshTwoPiF * columnFraction(i) + columnOffset[i];
    const V3 direction(std::cos(theta), std::sin(theta), 0.0f);
    setColumnLine(i, direction * (mid + firstRowScale[i] * half), direction * (mid - lastRowScale[i] * half));
  }
  centre = V3();
  width = height = 2 * outerRadius;
  // The base version again: the mapped middle of the frame lies in the band itself, for 3 unshaped
  // columns at (-mid, 0), not at the centre of the ring.
  Skin::setAlignment(5);
}

// The angle is the direction of travel; a quarter turn to the left gives the side of the first
// row, so angle 0 puts that row at +y. The stored centre is what updateBoundsFromColumns and
// setOriginAlongColumns read afterwards.
void MeshSkin::placeAcross(int i, V3 c, float angle) {
  const float theta = angle + kMeshHalfPiF;
  const V3 across(std::cos(theta), std::sin(theta), 0.0f);
  const float inner = firstRowScale[i] * gridHeight / 2, outer = lastRowScale[i] * gridHeight / 2;
  setColumnLine(i, c + across * inner, c - across * outer);
  columnCentres[i] = c;
}

template <class Param>
void MeshSkin::layoutAlong(const PathCurve& path, Param param) {
  V3 first;
  for (int i = 0; i < knotsX; ++i) {
    float angle = 0.0f;
    const V3 q = path.evaluate(param(columnFraction(i) + columnOffset[i]), &angle);
    // The band starts at the skin's zero point.
    if (i == 0) first = q;
    placeAcross(i, q - first, angle);
  }
  // Needs the centres and knots of all columns, so it has to follow the loop.
  updateBoundsFromColumns();
  setAlignment(4);
}

void MeshSkin::layoutAlongPath(const PathCurve& path, float start, float end, float minimum, float maximum) {
  // Columns pushed past a limit pile up there and their cells shrink to nothing. From 0 to 100
  // with maximum 60, five columns sit at 0, 25, 50, 60 and 60. The minimum must not exceed the
  // maximum, as std::clamp requires.
  layoutAlong(path, [&](float f) { return std::clamp(start + f * (end - start), minimum, maximum); });
}

void MeshSkin::layoutAlongWholePath(const PathCurve& path) {
  const float length = path.getTotalLength();
  layoutAlong(path, [length](float f) { return f * length; });
}

void MeshSkin::layoutAlongEditorPath(const PathCurve& editorPath) {
  const float length = editorPath.getTotalLength();
  layoutAlong(editorPath, [length](float f) { return f * length; });
}

void MeshSkin::layoutAlongBezier(V3 startHandle, V3 endPoint, V3 endHandle) {
  constexpr float kChord = 1.0f / 128.0f;
  for (int i = 0; i < knotsX; ++i) {
    const float t = columnFraction(i) + columnOffset[i];
    const V3 q = evaluateBezier(V3(), startHandle, endPoint, endHandle, t);
    float angle;
    // The direction comes from a short chord to a point slightly ahead. Near the end, or where an
    // offset moves t past it, that point would lie beyond the curve, so the end handle gives the
    // direction; it therefore has to point along the travel.
    if (t + kChord >= 1.0f) {
      angle = std::atan2(endHandle.y, endHandle.x);
    } else {
      const V3 ahead = evaluateBezier(V3(), startHandle, endPoint, endHandle, t + kChord);
      angle = std::atan2(ahead.y - q.y, ahead.x - q.x);
    }
    placeAcross(i, q, angle);
  }
  updateBoundsFromColumns();
  setAlignment(4);
}

void MeshSkin::updateBoundsFromColumns() {
  V3 sum;
  for (int i = 0; i < knotsX; ++i) sum += columnCentres[i];
  centre = sum / float(knotsX);
  float dx = 0.0f, dy = 0.0f;
  // The outer rows are enough, because placeAcross spaces the rows between them on straight lines.
  // The box is symmetrical about the mean centre: knots from 30 left of it to 50 right of it give
  // a width of 100, not 80.
  for (int j : {0, knotsY - 1}) {
    for (int i = 0; i < knotsX; ++i) {
      const Vertex& k = knot(i, j);
      dx = std::max(dx, std::fabs(k.x - centre.x));
      dy = std::max(dy, std::fabs(k.y - centre.y));
    }
  }
  width = 2 * dx;
  height = 2 * dy;
}

// ---- Deformers ------------------------------------------------------------------------------

void MeshSkin::addWave(float phase, float amplitude, float frequencyX, float frequencyY, float w0x, float w0y,
                       float w1x, float w1y, float w2x, float w2y, float w3x, float w3y) {
  // Moves are added to the present positions, so a wave animated every frame needs unfreezeGrid or
  // a new layout first, or the shifts pile up. The same holds for addRipple.
  for (int j = 0; j < knotsY; ++j) {
    for (int i = 0; i < knotsX; ++i) {
      const float fx = columnFraction(i), fy = rowFraction(j);
      const float angle = phase + frequencyX * fx + frequencyY * fy;
      // Bilinear in the corners: the first row (fy = 0) mixes w0 and w1, the last w2 and w3.
      const float a0 = (1 - fx) * (1 - fy), a1 = fx * (1 - fy), a2 = (1 - fx) * fy, a3 = fx * fy;
      const float wx = a0 * w0x + a1 * w1x + a2 * w2x + a3 * w3x;
      const float wy = a0 * w0y + a1 * w1y + a2 * w2y + a3 * w3y;
      Vertex& k = knot(i, j);
      k.x += std::cos(angle) * wx * amplitude;
      k.y += std::sin(angle) * wy * amplitude;
    }
  }
  // Covers the largest move on both sides as long as the corner weights stay within -1..1.
  width += 2 * amplitude;
  height += 2 * amplitude;
}

void MeshSkin::addRipple(float phase, float amplitude, V3 rippleCentre, float wavelength, float radius,
                         bool shifted) {
  const float shift = shifted ? 1.0f : 0.0f;
  const float gw = gridWidth, gh = gridHeight;
  for (int j = 0; j < knotsY; ++j) {
    for (int i = 0; i < knotsX; ++i) {
      const V3 rest(-gw / 2 + columnFraction(i) * gw, gh / 2 - rowFraction(j) * gh, 0.0f);
      const V3 d = rest - rippleCentre;
      const float dist = d.length();
      // A knot exactly at the ripple's centre has no direction to move in; the zero vector keeps
      // it in place and avoids dividing by 0.
      const V3 dir = dist == 0.0f ? V3() : d / dist;
      const float fade = clamp01(dist / radius);
      // With the shift the factor runs from 0 to 2 instead of -1 to 1, so a positive amplitude
      // only pushes outward. At the crest, halfway to the radius, amplitude 10 moves a knot by 2 *
      // 10 * 0.5 = 10.
      const V3 move = dir * ((std::cos(dist / wavelength + phase) + shift) * amplitude * (1.0f - fade));
      Vertex& k = knot(i, j);
      k.x += move.x;
      k.y += move.y;
      k.z += move.z;
    }
  }
  width += 2 * amplitude * (1 + shift);
  height += 2 * amplitude * (1 + shift);
}

void MeshSkin::freezeGrid() {
  const size_t n = size_t(knotsX) * size_t(knotsY);
  // The block can be reused on later calls because the grid changes size only through releaseGrid,
  // which frees it.
  if (!frozenGrid) frozenGrid = new Vertex[n];
  std::memcpy(frozenGrid, knots, n * sizeof(Vertex));
  frozenWidth = width;
  frozenHeight = height;
}

void MeshSkin::unfreezeGrid() {
  QEL_ASSERT(frozenGrid!=NULL);
  // Whole vertices come back, so texture coordinates and colours set since the freeze are undone
  // too; a scrolling setTiledUV belongs after this call. Centre, origin and the column arrays are
  // not restored.
  std::memcpy(knots, frozenGrid, size_t(knotsX) * size_t(knotsY) * sizeof(Vertex));
  width = frozenWidth;
  height = frozenHeight;
}

// ---- Output ---------------------------------------------------------------------------------

void MeshSkin::updateVertices() {
  Vertex* out = vertexBuffer.pVertices;
  for (int j = 0; j < cellRows; ++j) {
    for (int i = 0; i < knotsX; ++i) {
      *out++ = knot(i, j);
      *out++ = knot(i, j + 1);
    }
  }
  vertexBuffer.upload();
}

void MeshSkin::draw(Renderable* r) {
  vertexBuffer.setColour(r->color, false);
  // Each row is its own strip, so no triangles join the end of one row to the start of the next.
  // With 5 columns, row 1 starts at vertex 10 and uses 10 vertices.
  for (int row = 0; row < cellRows; ++row)
    vertexBuffer.draw(pTexture, PRIMITIVE_TRIANGLESTRIP, 2 * knotsX * row, 2 * knotsX);
}

// ---- Point mapping -------------------------------------------------------------------------

bool MeshSkin::isPointInside(V3 p) {
  // The lower edges count as inside, the upper ones do not, so frames placed side by side never
  // both claim a point on their common edge.
  return -gridWidth / 2 <= p.x && p.x < gridWidth / 2 && -gridHeight / 2 <= p.y && p.y < gridHeight / 2;
}

V3 MeshSkin::skinToModel(V3 p) {
  const float gw = gridWidth, gh = gridHeight;
  // Place in units of cells; y is turned over because row 0 is at the top. On a frame 100 wide
  // with 5 columns, x = 0 gives cx = 2.
  const float cx = (p.x + gw / 2) / gw * float(knotsX - 1);
  const float cy = (gh / 2 - p.y) / gh * float(knotsY - 1);
  // The cell and the place in it; outside the grid the edge cell, extrapolated.
  auto cell = [](float c, int knotCount, int& index, float& frac) {
    index = int(std::floor(c));
    frac = c - float(index);
    if (index < 0) {
      index = 0;
      frac = c;
    } else if (index > knotCount - 2) {
      // Also takes the far edge: with 5 columns c = 4 becomes cell 3 with fraction 1, so knot i +
      // 1 still exists.
      index = knotCount - 2;
      frac = c - float(index);
    }
  };
  int i, j;
  float u, v;
  cell(cx, knotsX, i, u);
  cell(cy, knotsY, j, v);
  const V3 k00 = position(knot(i, j)), k10 = position(knot(i + 1, j));
  const V3 k01 = position(knot(i, j + 1)), k11 = position(knot(i + 1, j + 1));
  // The cell is split along the diagonal from k10 to k01, the same one the triangle strip draws,
  // so the mapped point lies on the visible surface even when the cell is bent.
  if (u + v <= 1.0f) return k00 + (k10 - k00) * u + (k01 - k00) * v;
  return k11 + (k01 - k11) * (1.0f - u) + (k10 - k11) * (1.0f - v);
}

V3 MeshSkin::modelToSkin(V3 p) {
  const float gw = gridWidth, gh = gridHeight;
  // s, t of p - a = s e1 + t e2 by least squares; true when the triangle holds it.
  auto solve = [&p](const V3& a, const V3& e1, const V3& e2, float& s, float& t) {
    const V3 w = p - a;
    const float aa = dot(e1, e1), b = dot(e1, e2), c = dot(e2, e2), d1 = dot(w, e1), d2 = dot(w, e2);
    const float det = aa * c - b * b;
    // The determinant is the square of twice the triangle's area, so collapsed cells are skipped
    // here; the negated comparison turns away NaN as well.
    if (!(std::fabs(det) > 0.00001f)) return false;
    s = (c * d1 - b * d2) / det;
    t = (aa * d2 - b * d1) / det;
    return s >= 0.0f && t >= 0.0f && s + t <= 1.0f;
  };
  const float columns = float(knotsX - 1), rows = float(knotsY - 1);
  // Where the grid folds over itself, the first cell in row order that holds the point wins.
  for (int j = 0; j < cellRows; ++j) {
    for (int i = 0; i < cellColumns; ++i) {
      const V3 k00 = position(knot(i, j)), k10 = position(knot(i + 1, j));
      const V3 k01 = position(knot(i, j + 1)), k11 = position(knot(i + 1, j + 1));
      float s, t;
      if (solve(k00, k10 - k00, k01 - k00, s, t))
        return V3(-gw / 2 + (float(i) + s) / columns * gw, gh / 2 - (float(j) + t) / rows * gh, 0.0f);
      // The second triangle is measured back from the far corner, hence 1 - s and 1 - t: in column
      // 1, s = 0.25 means 1.75 cells from the left.
      if (solve(k11, k01 - k11, k10 - k11, s, t))
        return V3(-gw / 2 + (float(i) + 1 - s) / columns * gw, gh / 2 - (float(j) + 1 - t) / rows * gh, 0.0f);
    }
  }
  return V3(gw / 2 + 1, gh / 2 + 1, 0.0f);
}

// ---- Origin ----------------------------------------------------------------------------------

void MeshSkin::setAlignment(int code) { origin = skinToModel(alignmentPoint(code, gridWidth, gridHeight)); }

void MeshSkin::setOriginAlongColumns(float t) {
  t = clamp01(t);
  const float s = 1.0f / float(knotsX - 1);
  // At t = 1 the quotient names the last column, which has no successor; the clamp takes the
  // segment before it, with fraction 1. Five columns and t = 0.6 give segment 2 and fraction 0.4.
  // The centres come from the path and Bezier layouts alone, so one of those has to run first.
  const int k = std::clamp(int(t / s), 0, knotsX - 2);
  origin = lerp(columnCentres[k], columnCentres[k + 1], (t - float(k) * s) / s);
}
