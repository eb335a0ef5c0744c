#include "soft/SoftRasteriser.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "soft/SoftFrame.h"
#include "soft/SoftSpans.h"

namespace plat {

namespace {

using SV = SoftRasteriser::ScreenVertex;

// Clip space is cut at the near plane (z >= 0), at a small positive w, and at a
// guard band of eight times the view's extent on each side.
constexpr float kGuardBand = 8.0f;
constexpr float kMinW = 1e-5f;
constexpr uint32_t kRejected = 0xFFFFFFFFu;
constexpr int kPlaneCount = 6;

uint32_t outcode(const SoftClipVertex& v) {
  if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z) || !std::isfinite(v.w))
    return kRejected;
  const float g = kGuardBand * v.w;
  return (v.z < 0 ? 1u : 0u) | (v.w < kMinW ? 2u : 0u) | (v.x < -g ? 4u : 0u) | (v.x > g ? 8u : 0u) |
         (v.y < -g ? 16u : 0u) | (v.y > g ? 32u : 0u);
}

float planeDistance(int plane, const SoftClipVertex& v) {
  const float g = kGuardBand * v.w;
  switch (plane) {
    case 0: return v.z;
    case 1: return v.w - kMinW;
    case 2: return v.x + g;
    case 3: return g - v.x;
    case 4: return v.y + g;
    default: return g - v.y;
  }
}

// The point where the edge from the inside vertex to the outside one crosses the
// plane. Always computed from the inside vertex, so that an edge shared by two
// primitives is cut at the same point for both.
SoftClipVertex intersect(const SoftClipVertex& in, const SoftClipVertex& out, float dIn, float dOut) {
  const float t = dIn / (dIn - dOut);
  const float* a = &in.x;
  const float* b = &out.x;
  SoftClipVertex r;
  float* o = &r.x;
  for (int i = 0; i < 10; ++i) o[i] = a[i] + t * (b[i] - a[i]);
  return r;
}
static_assert(sizeof(SoftClipVertex) == 10 * sizeof(float), "clip vertex is ten floats");

uint32_t channel(double c) {
  if (!(c > 0)) return 0;
  if (c >= 255) return 255;
  return uint32_t(c + 0.5);
}

template <class Channel>
uint32_t packColour(const Channel* c) {
  return channel(c[0]) | channel(c[1]) << 8 | channel(c[2]) << 16 | channel(c[3]) << 24;
}

uint32_t clampChannel(int64_t fixed) {
  const int64_t c = fixed >> kTexelShift;
  return c < 0 ? 0u : c > 255 ? 255u : uint32_t(c);
}

// ---- Plane equations of the attributes --------------------------------------------

using Plane = SoftPlane;

struct FixedPlane {
  int64_t a = 0, b = 0, c = 0;
  FixedPlane() = default;
  explicit FixedPlane(const Plane& p)
      : a(toFixed(p.a)), b(toFixed(std::clamp(p.b, -65536.0, 65536.0))),
        c(toFixed(std::clamp(p.c, -65536.0, 65536.0))) {}
  int64_t at(int x, int y) const { return a + b * x + c * y; }
};

struct TriangleSetup {
  double x0, y0, e1x, e1y, e2x, e2y, inv;
  TriangleSetup(const SV& p0, const SV& p1, const SV& p2) {
    x0 = p0.X / 256.0;
    y0 = p0.Y / 256.0;
    e1x = p1.X / 256.0 - x0;
    e1y = p1.Y / 256.0 - y0;
    e2x = p2.X / 256.0 - x0;
    e2y = p2.Y / 256.0 - y0;
    inv = 1.0 / (e1x * e2y - e2x * e1y);
  }
  Plane plane(double a0, double a1, double a2) const {
    const double d1 = a1 - a0, d2 = a2 - a0;
    Plane p;
    p.b = (d1 * e2y - d2 * e1y) * inv;
    p.c = (d2 * e1x - d1 * e2x) * inv;
    p.a = a0 - p.b * x0 - p.c * y0;
    return p;
  }
};

// Twice the signed area of a, b, c: positive when clockwise on the screen.
int64_t area2(const SV& a, const SV& b, const SV& c) {
  return (int64_t(b.X) - a.X) * (int64_t(c.Y) - a.Y) - (int64_t(b.Y) - a.Y) * (int64_t(c.X) - a.X);
}

// ---- Scan conversion --------------------------------------------------------------

// One edge a -> b of a triangle with positive area. Inside is where
// E = dx (py - ya) - dy (px - xa) + bias >= 0, bias -1 except on top and left
// edges. Per row the edge bounds px from one side; the bound is stepped from
// row to row by exact integer division with remainder.
// Every field is set by init, so that a polygon's edges cost no clearing
// before it.
struct Edge {
  int kind;  // 1: right bound q; -1: left bound -q; 0: horizontal, row inside when c >= 0
  int64_t q, r, den, sq, sr;
  int64_t c, step;

  void init(const SV& a, const SV& b, int64_t py) {
    const int64_t dx = int64_t(b.X) - a.X, dy = int64_t(b.Y) - a.Y;
    const bool topLeft = dy < 0 || (dy == 0 && dx > 0);
    const int64_t value = dx * (py * 256 - a.Y) + dy * a.X + (topLeft ? 0 : -1);
    const int64_t perRow = 256 * dx;
    if (dy == 0) {
      kind = 0;
      c = value;
      step = perRow;
      q = r = sq = sr = 0;
      den = 1;
      return;
    }
    kind = dy > 0 ? 1 : -1;
    den = 256 * (dy > 0 ? dy : -dy);
    q = floorDiv(value, den);
    r = value - q * den;
    sq = floorDiv(perRow, den);
    sr = perRow - sq * den;
    c = step = 0;
  }
  void next() {
    if (kind == 0) {
      c += step;
      return;
    }
    nextSloped();
  }
  // next() for an edge that is not horizontal.
  void nextSloped() {
    // Without a branch: whether the remainder carries is no better than a
    // coin toss from row to row.
    r += sr;
    const int64_t carry = r >= den ? 1 : 0;
    q += sq + carry;
    r -= den & -carry;
  }
};

inline uint32_t* targetRow(const SoftTarget& t, int y) { return t.pixels + size_t(y) * t.pitch; }

constexpr int64_t kPrefetchRows = 2;
constexpr int64_t kLinePixels = 16;

// Asks for the cache lines of pixels left to right of a target row (inlined
// from the start: a function of nothing but prefetches would lose its calls).
[[gnu::always_inline]] inline void prefetchSpan(const uint32_t* row, int64_t left, int64_t right) {
  for (int64_t x = left; x < right; x += kLinePixels) __builtin_prefetch(row + x, 1);
  __builtin_prefetch(row + right, 1);
}

// Narrows first <= y <= last to the rows a horizontal edge keeps: those on
// the side of it where its value c + k x step (k rows below yStart) is not
// negative. False when it keeps none.
inline bool keepRows(const Edge& h, int64_t yStart, int64_t& first, int64_t& last) {
  if (h.step > 0) first = std::max(first, yStart + std::max<int64_t>(0, ceilDiv(-h.c, h.step)));
  else if (h.step < 0) last = std::min(last, yStart + floorDiv(h.c, -h.step));
  else if (h.c < 0) return false;
  return true;
}

// Edges that bound a polygon's rows from one side, each the rows from to
// to, one after another down the rows: the polygon's own (a convex
// polygon's row is bounded on each side by the edge whose rows it is in:
// the others' half-planes hold that edge's points there, so their bounds
// are never tighter), or a shader's outline round the pixels it needs drawn
// (each edge a half-plane that holds them all). Each row takes the bound of
// its edge, the edge set up as the rows reach it.
struct RowsEdge {
  SV a, b;
  int64_t from, to;
  // The edge already set up at row readyRow, or null.
  const Edge* ready = nullptr;
  int64_t readyRow = 0;
};
struct EdgeChain {
  static constexpr int kMost = 8;
  const RowsEdge* edges[kMost];
  int count = 0, at = 0;
  // The rows of the edge set up, until the last one; none yet.
  int64_t until = INT64_MIN;
  Edge e;

  // Adds an edge in its order down the rows.
  void add(const RowsEdge& o) {
    int k = count++;
    for (; k > 0 && edges[k - 1]->from > o.from; --k) edges[k] = edges[k - 1];
    edges[k] = &o;
  }
  // The bound of row py (Left: a left bound, else a right one) tightened,
  // rows taken in order; false where no edge bounds it.
  template <bool Left>
  [[gnu::always_inline]] bool bound(int64_t py, int64_t& b) {
    if (py > until) [[unlikely]] {
      while (at < count && py > edges[at]->to) ++at;
      if (at == count || py < edges[at]->from) return false;
      const RowsEdge& o = *edges[at];
      if (o.ready && o.readyRow == py) e = *o.ready;
      else e.init(o.a, o.b, py);
      until = o.to;
      ++at;
    }
    b = Left ? std::max(b, -e.q) : std::min(b, e.q);
    e.nextSloped();
    return true;
  }
  // The same for rows taken now and then, in order.
  template <bool Left>
  bool boundNow(int64_t py, int64_t& b) {
    if (py != next) {
      // Set up again at this row.
      until = INT64_MIN;
      at = 0;
    }
    next = py + 1;
    return bound<Left>(py, b);
  }
  int64_t next = INT64_MIN;
};

// How a polygon's rows are bounded: by its own edges, by those and an
// outline, or by an outline inside it (its own edges only where the
// outline has none).
enum class Bounds { Own, Outlined, Inside };

// The rows yStart to yEnd of a polygon bounded on the left by the chain
// sides[0] and on the right by sides[1], or and by the outline's chains
// sides[2] and sides[3], as bounds says; spans drawn on the rows first to
// last.
template <Bounds Kind, class Shader>
void slopedRows(EdgeChain* sides, int64_t yStart, int64_t yEnd, int64_t first, int64_t last, Shader& shader,
                const SoftTarget& t) {
  for (int64_t py = yStart; py <= yEnd; ++py) {
    int64_t left = t.clipLeft, right = int64_t(t.clipRight) - 1;
    if constexpr (Kind == Bounds::Inside) {
      if (!sides[2].bound<true>(py, left)) [[unlikely]] sides[0].boundNow<true>(py, left);
      if (!sides[3].bound<false>(py, right)) [[unlikely]] sides[1].boundNow<false>(py, right);
    } else {
      sides[0].bound<true>(py, left);
      sides[1].bound<false>(py, right);
      if constexpr (Kind == Bounds::Outlined) {
        sides[2].bound<true>(py, left);
        sides[3].bound<false>(py, right);
      }
    }
    if (py >= first && py <= last && left <= right) {
      // The target rows below are likely far from the cache: ask for them
      // early, every cache line this row's span covers (unless the shader
      // draws its spans later and asks for them itself).
      if constexpr (Shader::kScanPrefetch) {
        if (py + kPrefetchRows <= yEnd) prefetchSpan(targetRow(t, int(py + kPrefetchRows)), left, right);
      }
      shader.span(int(py), int(left), int(right) + 1);
    }
  }
}

// A convex polygon of three or four vertices with positive area (clockwise on
// the screen).
template <class Shader>
void scan(const SV* const* p, int count, Shader& shader, const SoftTarget& t) {
  int64_t minY = p[0]->Y, maxY = p[0]->Y, minX = p[0]->X, maxX = p[0]->X;
  for (int i = 1; i < count; ++i) {
    minY = std::min<int64_t>(minY, p[i]->Y);
    maxY = std::max<int64_t>(maxY, p[i]->Y);
    minX = std::min<int64_t>(minX, p[i]->X);
    maxX = std::max<int64_t>(maxX, p[i]->X);
  }
  int64_t yStart = std::max<int64_t>(ceilDiv(minY, 256), t.clipTop);
  int64_t yEnd = std::min<int64_t>(floorDiv(maxY, 256), t.clipBottom - 1);
  if (yStart > yEnd || ceilDiv(minX, 256) >= t.clipRight || floorDiv(maxX, 256) < t.clipLeft) return;
  Edge e[4];
  bool upright = true;
  for (int i = 0; i < count; ++i) {
    e[i].init(*p[i], *p[(i + 1) % count], yStart);
    upright = upright && (e[i].kind == 0 || (e[i].sq == 0 && e[i].sr == 0));
  }
  // The horizontal edges together keep one run of rows.
  int64_t first = yStart, last = yEnd;
  for (int i = 0; i < count; ++i) {
    if (e[i].kind == 0 && !keepRows(e[i], yStart, first, last)) return;
  }
  // A shader that draws only some of the rows narrows them further; the edges
  // then start at the first row kept.
  if constexpr (requires { shader.narrowRows(first, last); }) {
    if (!shader.narrowRows(first, last)) return;
    if (first > yStart) {
      yStart = first;
      for (int i = 0; i < count; ++i) e[i].init(*p[i], *p[(i + 1) % count], yStart);
    }
    yEnd = std::min(yEnd, last);
  }
  if (upright) {
    // Only vertical and horizontal edges (a screen-aligned quad): every row
    // has the same bounds, and the rows inside the horizontal edges are one
    // run, drawn at once.
    int64_t left = t.clipLeft, right = int64_t(t.clipRight) - 1;
    for (int i = 0; i < count; ++i) {
      if (e[i].kind > 0) right = std::min(right, e[i].q);
      else if (e[i].kind < 0) left = std::max(left, -e[i].q);
    }
    if (left > right) return;
    if (first <= last) shader.rows(int(first), int(last + 1 - first), int(left), int(right) + 1);
    return;
  }
  // The sloped edges by the side they bound, each taken over its own rows.
  RowsEdge own[4];
  EdgeChain sides[4];
  for (int i = 0; i < count; ++i) {
    if (e[i].kind == 0) continue;
    const SV& a = *p[i];
    const SV& b = *p[(i + 1) % count];
    own[i] = {a, b, ceilDiv(std::min(a.Y, b.Y), 256), floorDiv(std::max(a.Y, b.Y), 256), &e[i], yStart};
    sides[e[i].kind > 0 ? 1 : 0].add(own[i]);
  }
  // A shader may bound the rows further by an outline of its own.
  if constexpr (requires { shader.outline; }) {
    if (shader.outlineEdges > 0) {
      for (int i = 0; i < shader.outlineEdges; ++i) {
        const RowsEdge& o = shader.outline[i];
        sides[o.b.Y > o.a.Y ? 3 : 2].add(o);
      }
      if (shader.outlineInside) slopedRows<Bounds::Inside>(sides, yStart, yEnd, first, last, shader, t);
      else slopedRows<Bounds::Outlined>(sides, yStart, yEnd, first, last, shader, t);
      return;
    }
  }
  slopedRows<Bounds::Own>(sides, yStart, yEnd, first, last, shader, t);
}

// ---- Clear texels ------------------------------------------------------------------

std::atomic<bool> g_skipClearTexels{true};
std::atomic<uint64_t> g_clearTexelSkips{0};

// A clipped draw's range lo <= f < hi of a plane that steps by d: which of the
// steps k of 0 .. n - 1 from f0 may land in it, as first to last; false when
// none does. Worked out in double from the step's reciprocal (a division a
// span would cost more than the pixels it saves) and widened to whole steps
// and one more each side, so that truncating stands in for rounding outward
// (floor and ceil cost more without SSE4.1): a pixel drawn for clear texels
// alone changes nothing.
struct KeptSteps {
  int64_t d = 0, lo = 0, hi = 0;
  double inv = 0.0;
  KeptSteps() = default;
  KeptSteps(int64_t step, int64_t lo, int64_t hi) : d(step), lo(lo), hi(hi), inv(step ? 1.0 / double(step) : 0.0) {}
  bool of(int64_t f0, int n, int& first, int& last) const {
    if (d == 0) {
      if (f0 < lo || f0 >= hi) return false;
      first = 0;
      last = n - 1;
      return true;
    }
    const double a = double(lo - f0) * inv, b = double(hi - f0) * inv;
    const double from = std::min(a, b), to = std::max(a, b);
    if (!(to > -1.0 && from < double(n))) return false;
    first = std::max(0, int(std::max(from, -1.0)) - 1);
    last = std::min(n - 1, int(std::min(to, double(n))) + 1);
    return first <= last;
  }
};

// Fills a span buffer's spare entries after n, which vector writers read (and ignore).
inline void clearSpare(uint32_t* buffer, int n) { std::fill(buffer + n, buffer + ((n + 7) & ~7), 0u); }

// ---- Span shaders -------------------------------------------------------------------

// Rows y to y + count - 1 of the same bounds, one span at a time.
template <class Shader>
void spanRows(Shader& shader, int y, int count, int x0, int x1) {
  for (int k = 0; k < count; ++k) shader.span(y + k, x0, x1);
}

struct ConstantShader {
  static constexpr bool kScanPrefetch = true;
  uint32_t colour;
  const SoftTarget& t;
  SoftSpanKernels::WriteConstant write;
  void span(int y, int x0, int x1) { write(targetRow(t, y) + x0, colour, x1 - x0); }
  void rows(int y, int count, int x0, int x1) { spanRows(*this, y, count, x0, x1); }
};

// A fixed-point channel that clampChannel leaves as it is.
inline bool colourUnclamped(int64_t fixed) { return fixed >= 0 && fixed < (int64_t(256) << kTexelShift); }

// n pixels of fixed-point channels c stepped by dc, each channel unclamped
// at every pixel; c is left stepped past the last. Four pixels at a time.
void unclampedColourSpan(uint32_t* out, int64_t* c, const int64_t* dc, int n) {
  const uint32_t b0 = uint32_t(c[0]), g0 = uint32_t(c[1]), r0 = uint32_t(c[2]), a0 = uint32_t(c[3]);
  const uint32_t db = uint32_t(dc[0]), dg = uint32_t(dc[1]), dr = uint32_t(dc[2]), da = uint32_t(dc[3]);
  for (int i = 0; i < 4; ++i) c[i] += dc[i] * n;
  int k = 0;
#if defined(__SSE2__)
  // Each channel's first four pixels.
  const auto firstFour = [](uint32_t start, uint32_t step) {
    return _mm_setr_epi32(int(start), int(start + step), int(start + 2 * step), int(start + 3 * step));
  };
  __m128i vb = firstFour(b0, db), vg = firstFour(g0, dg), vr = firstFour(r0, dr), va = firstFour(a0, da);
  const __m128i sb = _mm_set1_epi32(int(4 * db)), sg = _mm_set1_epi32(int(4 * dg));
  const __m128i sr = _mm_set1_epi32(int(4 * dr)), sa = _mm_set1_epi32(int(4 * da));
  const __m128i green = _mm_set1_epi32(0xFF00), red = _mm_set1_epi32(0xFF0000);
  const __m128i alpha = _mm_set1_epi32(int(0xFF000000u));
  for (; k + 4 <= n; k += 4) {
    const __m128i blue = _mm_srli_epi32(vb, kTexelShift);
    const __m128i g = _mm_and_si128(_mm_srli_epi32(vg, kTexelShift - 8), green);
    const __m128i r = _mm_and_si128(vr, red);
    const __m128i a = _mm_and_si128(_mm_slli_epi32(va, 24 - kTexelShift), alpha);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_or_si128(_mm_or_si128(blue, g), _mm_or_si128(r, a)));
    vb = _mm_add_epi32(vb, sb);
    vg = _mm_add_epi32(vg, sg);
    vr = _mm_add_epi32(vr, sr);
    va = _mm_add_epi32(va, sa);
  }
#endif
  for (; k < n; ++k) {
    const uint32_t kk = uint32_t(k);
    out[k] = (b0 + kk * db) >> kTexelShift | ((g0 + kk * dg) >> kTexelShift) << 8 |
             ((r0 + kk * dr) >> kTexelShift) << 16 | ((a0 + kk * da) >> kTexelShift) << 24;
  }
}

template <bool Persp>
struct VertexColourShader {
  static constexpr bool kScanPrefetch = true;
  const SoftTarget& t;
  const SoftWriteParams& params;
  SoftSpanKernels::Write write;
  SoftSpanKernels::WriteConstant writeConstant;
  Plane w;          // Persp: 1/w
  Plane cw[4];      // Persp: channel x 1/w
  FixedPlane fixed[4];  // otherwise: the channels, rounded

  VertexColourShader(const SV& p0, const SV& p1, const SV& p2, const SoftTarget& target,
                     const SoftDrawState& state)
      : t(target), params(state.write), write(softSpanKernels().write[0][state.blend]),
        writeConstant(softSpanKernels().writeConstant[state.blend]) {
    const TriangleSetup s(p0, p1, p2);
    for (int i = 0; i < 4; ++i) {
      if constexpr (Persp) {
        cw[i] = s.plane(p0.c[i] * p0.rhw, p1.c[i] * p1.rhw, p2.c[i] * p2.rhw);
      } else {
        Plane pl = s.plane(p0.c[i], p1.c[i], p2.c[i]);
        pl.a += 0.5;  // rounds to the nearest when the fraction is dropped
        fixed[i] = FixedPlane(pl);
      }
    }
    if constexpr (Persp) w = s.plane(p0.rhw, p1.rhw, p2.rhw);
  }

  void rows(int y, int count, int x0, int x1) { spanRows(*this, y, count, x0, x1); }

  void span(int y, int x0, int x1) {
    uint32_t buffer[kSpanBuffer];
    uint32_t* dst = targetRow(t, y);
    int64_t c[4], dc[4];
    if constexpr (!Persp) {
      for (int i = 0; i < 4; ++i) {
        c[i] = fixed[i].at(x0, y);
        dc[i] = fixed[i].b;
      }
    }
    // Every channel inside 0..255 at both ends of the span stays inside it
    // between them: no pixel is clamped, and the channels step exactly in 32
    // bits (wrapping arithmetic lands on the same values).
    bool inside = !Persp;
    if constexpr (!Persp) {
      for (int i = 0; i < 4; ++i)
        inside = inside && colourUnclamped(c[i]) && colourUnclamped(c[i] + dc[i] * (x1 - 1 - x0));
    }
    if constexpr (!Persp) {
      // Shaded down its rows alone, the span is one colour, written as a
      // flat polygon's spans are.
      if (inside && dc[0] == 0 && dc[1] == 0 && dc[2] == 0 && dc[3] == 0) {
        uint32_t colour;
        unclampedColourSpan(&colour, c, dc, 1);
        if (int32_t(colour >> 24) > params.alphaRef) writeConstant(dst + x0, colour, x1 - x0);
        return;
      }
    }
    for (int x = x0; x < x1; x += kSpanChunk) {
      const int n = std::min(kSpanChunk, x1 - x);
      if (inside) {
        unclampedColourSpan(buffer, c, dc, n);
        clearSpare(buffer, n);
        write(dst + x, buffer, n, params);
        continue;
      }
      for (int k = 0; k < n; ++k) {
        if constexpr (Persp) {
          const double px = x + k;
          const double q = 1.0 / w.at(px, y);
          double ch[4];
          for (int i = 0; i < 4; ++i) ch[i] = cw[i].at(px, y) * q;
          buffer[k] = packColour(ch);
        } else {
          buffer[k] = clampChannel(c[0]) | clampChannel(c[1]) << 8 | clampChannel(c[2]) << 16 |
                      clampChannel(c[3]) << 24;
          for (int i = 0; i < 4; ++i) c[i] += dc[i];
        }
      }
      clearSpare(buffer, n);
      write(dst + x, buffer, n, params);
    }
  }
};

// Turned polygons of at least this many pixels whose texture has clear
// texels are drawn inside an outline of the pixels that sample texels that
// are not clear (TextureShader::outline), moved out by the margin (in 1/256
// pixel) from where those pixels end: far more than rounding the outline's
// edges to whole units moves them.
constexpr double kOutlineArea = 4096.0;
constexpr double kOutlineMargin = 32.0;

template <bool Bilinear, bool Persp>
struct TextureShader {
  // Without perspective a polygon's spans are drawn a batch at a time, and
  // the batch asks for its rows.
  static constexpr bool kScanPrefetch = Persp;
  static constexpr int kBatch = 64;
  const SoftTarget& t;
  const SoftWriteParams& params;
  SoftSpanKernels::TextureRect textureRect;
  SoftSpanKernels::PerspectiveSpan perspectiveSpan;
  SoftSpanKernels::TextureRuns textureRuns;
  SoftTexView tex;
  SoftPerspective persp;  // Persp: 1/w, u/w, v/w (in texels)
  FixedPlane u, v;
  // Without perspective: the spans not yet drawn.
  SoftSpanRun batch[Persp ? 1 : kBatch];
  int held = 0;
  // Set by keepVisible: only pixels whose u and v lie in the kept ranges
  // sample a texel that is not clear (u across a row, v across a row and down
  // a column), and skipped once a pixel was left out for it.
  bool clipped = false, skipped = false;
  KeptSteps uAcross, vAcross, vDown;
  // Set with clipped where the kept texels' block reaches the rows keptTop
  // to keptBottom alone.
  bool rowsKept = false;
  int64_t keptTop = 0, keptBottom = 0;
  // Set by keepVisible for a large turned polygon: the edges of an outline
  // round its pixels that sample a texel that is not clear (the kept block
  // with its corners cut along the diagonals where its texels are), each
  // bounding the rows from to to; the scan bounds the rows by them instead
  // of each span being narrowed to the kept ranges.
  static constexpr int kOutlineEdges = 8;
  RowsEdge outline[Persp ? 1 : kOutlineEdges];
  int outlineEdges = 0;
  // The outline lies inside the polygon by a pixel, none of its edges near
  // level: where it bounds a row, the polygon's own edges do not.
  bool outlineInside = false;

  TextureShader(const SV& p0, const SV& p1, const SV& p2, const SoftTarget& target,
                const SoftDrawState& state)
      : t(target), params(state.write), tex(SoftTexView::of(*state.texture, state.transposed)) {
    const SoftSpanKernels& k = softSpanKernels();
    textureRect = k.textureRect[Bilinear][state.modulate][state.blend];
    perspectiveSpan = k.perspectiveSpan[Bilinear][state.modulate][state.blend];
    textureRuns = k.textureRuns[Bilinear][state.modulate][state.blend];
    const TriangleSetup s(p0, p1, p2);
    const double tw = tex.width, th = tex.height;
    if constexpr (Persp) {
      persp.w = s.plane(p0.rhw, p1.rhw, p2.rhw);
      persp.uw = s.plane(p0.u * tw * p0.rhw, p1.u * tw * p1.rhw, p2.u * tw * p2.rhw);
      persp.vw = s.plane(p0.v * th * p0.rhw, p1.v * th * p1.rhw, p2.v * th * p2.rhw);
    } else {
      Plane pu = s.plane(p0.u * tw, p1.u * tw, p2.u * tw);
      Plane pv = s.plane(p0.v * th, p1.v * th, p2.v * th);
      if constexpr (Bilinear) {
        pu.a -= 0.5;
        pv.a -= 0.5;
      }
      u = FixedPlane(pu);
      v = FixedPlane(pv);
    }
  }

  // Narrows the draw to the pixels that sample a texel that is not clear
  // (cover's tiles); false when every texel the polygon samples is clear.
  // The texels the pixels inside the polygon sample lie between the planes'
  // values at its corners (a texel more each side for rounding), counted
  // past the texture's sides where the samples wrap round them.
  bool keepVisible(const SV* const* points, int count, const SoftAlphaCover& cover) {
    static_assert(!Persp, "the planes of u and v are those of the pixels");
    constexpr int32_t kNext = Bilinear ? 1 : 0;  // the second texel a bilinear sample reads
    double uMin = HUGE_VAL, uMax = -HUGE_VAL, vMin = HUGE_VAL, vMax = -HUGE_VAL;
    for (int i = 0; i < count; ++i) {
      const double x = points[i]->X / 256.0, y = points[i]->Y / 256.0;
      const double pu = (double(u.a) + double(u.b) * x + double(u.c) * y) / double(kTexelOne);
      const double pv = (double(v.a) + double(v.b) * x + double(v.c) * y) / double(kTexelOne);
      uMin = std::min(uMin, pu);
      uMax = std::max(uMax, pu);
      vMin = std::min(vMin, pv);
      vMax = std::max(vMax, pv);
    }
    const double c0 = std::floor(uMin) - 1, c1 = std::floor(uMax) + 1 + kNext;
    const double r0 = std::floor(vMin) - 1, r1 = std::floor(vMax) + 1 + kNext;
    if (!(std::fabs(c0) < 1e9 && std::fabs(c1) < 1e9 && std::fabs(r0) < 1e9 && std::fabs(r1) < 1e9)) return true;
    const SoftAlphaCover::Block asked{int32_t(c0), int32_t(r0), int32_t(c1), int32_t(r1)};
    SoftAlphaCover::Block found;
    // A turned polygon large enough that its corners' pixels cost more than
    // looking along the diagonals of its texels.
    const bool large = (u.c != 0 || v.b != 0) && polygonArea(points, count) >= kOutlineArea;
    SoftAlphaCover::Outline texels;
    if (!cover.visible(asked, found, large ? &texels : nullptr)) {
      skipped = true;
      return false;
    }
    // A large polygon keeps its texels' own block, cut at the corners.
    const SoftAlphaCover::Block& kept = large ? texels.texels : found;
    const bool keptWhole = kept.c0 == asked.c0 && kept.c1 == asked.c1 && kept.r0 == asked.r0 && kept.r1 == asked.r1;
    const bool cornersCut = large && (texels.s0 > kept.c0 + kept.r0 || texels.s1 < kept.c1 + kept.r1 ||
                                      texels.d0 > kept.c0 - kept.r1 || texels.d1 < kept.c1 - kept.r0);
    if (keptWhole && !cornersCut) return true;
    clipped = true;
    // A sample at column c reads c and c + kNext.
    const int64_t uLo = int64_t(kept.c0 - kNext) * kTexelOne, uHi = int64_t(kept.c1 + 1) * kTexelOne;
    const int64_t vLo = int64_t(kept.r0 - kNext) * kTexelOne, vHi = int64_t(kept.r1 + 1) * kTexelOne;
    uAcross = KeptSteps(u.b, uLo, uHi);
    vAcross = KeptSteps(v.b, vLo, vHi);
    vDown = KeptSteps(v.c, vLo, vHi);
    keepRowsOf(uLo, uHi, vLo, vHi);
    if (large) {
      // Samples at u and v read columns u to u + kNext and rows v to v +
      // kNext: along the diagonals u + v lies from s0 - 2 kNext to below s1
      // + 2, and u - v from above d0 - kNext - 1 to below d1 + kNext + 1.
      const int64_t sLo = int64_t(texels.s0 - 2 * kNext) * kTexelOne, sHi = int64_t(texels.s1 + 2) * kTexelOne;
      const int64_t dLo = int64_t(texels.d0 - kNext - 1) * kTexelOne;
      const int64_t dHi = int64_t(texels.d1 + kNext + 1) * kTexelOne;
      outlineOf(uLo, uHi, vLo, vHi, sLo, sHi, dLo, dHi, points, count);
      // A polygon that keeps its whole block is drawn smaller by its corners.
      skipped = skipped || outlineEdges > 0;
    }
    return true;
  }

  // The area of a polygon in pixels.
  static double polygonArea(const SV* const* points, int count) {
    int64_t a = 0;
    for (int i = 1; i + 1 < count; ++i) a += area2(*points[0], *points[i], *points[i + 1]);
    return double(a) / (2.0 * 65536.0);
  }

  // The outline of the pixels whose samples u, v (fixed point, as the planes
  // give them) lie in uLo..uHi, vLo..vHi, with u + v in sLo..sHi and u - v
  // in dLo..dHi: those corners in the planes of u and v, taken to the
  // screen and moved out by kOutlineMargin (their edges as rounded to whole
  // screen units miss no pixel). Left without edges where the planes do not
  // map the screen one to one or the outline is too thin to bound a row.
  void outlineOf(int64_t uLo, int64_t uHi, int64_t vLo, int64_t vHi, int64_t sLo, int64_t sHi, int64_t dLo,
                 int64_t dHi, const SV* const* points, int count) {
    // Planes that map the screen nearly onto a line leave the corners
    // uncertain by more than the margin.
    const double det = double(u.b) * double(v.c) - double(u.c) * double(v.b);
    const double scale = std::fabs(double(u.b) * double(v.c)) + std::fabs(double(u.c) * double(v.b));
    if (!(std::fabs(det) > 1e-6 * scale)) return;
    struct P {
      double x, y;
    };
    // The block cut by the diagonals' half-planes ax + by <= c.
    P poly[kOutlineEdges + 4], cut[kOutlineEdges + 4];
    int n = 4;
    poly[0] = {double(uLo), double(vLo)};
    poly[1] = {double(uHi), double(vLo)};
    poly[2] = {double(uHi), double(vHi)};
    poly[3] = {double(uLo), double(vHi)};
    const double planes[4][3] = {
        {-1, -1, -double(sLo)}, {1, 1, double(sHi)}, {-1, 1, -double(dLo)}, {1, -1, double(dHi)}};
    for (const auto& h : planes) {
      int m = 0;
      for (int i = 0; i < n; ++i) {
        // Each corner gives at most two (a convex polygon one more in all).
        if (m + 2 > kOutlineEdges + 4) return;
        const P& p = poly[i];
        const P& q = poly[(i + 1) % n];
        const double dp = h[0] * p.x + h[1] * p.y - h[2], dq = h[0] * q.x + h[1] * q.y - h[2];
        if (dp <= 0) cut[m++] = p;
        if ((dp <= 0) != (dq <= 0)) {
          const double f = dp / (dp - dq);
          cut[m++] = {p.x + f * (q.x - p.x), p.y + f * (q.y - p.y)};
        }
      }
      if (m < 3 || m > kOutlineEdges) return;
      n = m;
      std::copy(cut, cut + n, poly);
    }
    // To the screen, in 1/256 pixel, clockwise as the polygons are.
    const double toScreen = 256.0 / det;
    double area = 0;
    for (int i = 0; i < n; ++i) {
      const double du = poly[i].x - double(u.a), dv = poly[i].y - double(v.a);
      cut[i] = {(du * double(v.c) - double(u.c) * dv) * toScreen, (double(u.b) * dv - double(v.b) * du) * toScreen};
    }
    for (int i = 0; i < n; ++i) area += cut[i].x * cut[(i + 1) % n].y - cut[(i + 1) % n].x * cut[i].y;
    if (area < 0) std::reverse(cut, cut + n);
    // Corners closer than a unit to the one before are one.
    int m = 0;
    for (int i = 0; i < n; ++i) {
      if (m > 0 && std::fabs(cut[i].x - poly[m - 1].x) < 1.0 && std::fabs(cut[i].y - poly[m - 1].y) < 1.0) continue;
      poly[m++] = cut[i];
    }
    if (m > 1 && std::fabs(poly[0].x - poly[m - 1].x) < 1.0 && std::fabs(poly[0].y - poly[m - 1].y) < 1.0) --m;
    if (m < 3) return;
    // Each edge's outward normal (inside an edge a -> b is where dx (y - ya)
    // - dy (x - xa) grows), then the corners moved out along both edges.
    P normal[kOutlineEdges], moved[kOutlineEdges];
    double extent = 0;
    for (int i = 0; i < m; ++i) {
      const P& a = poly[i];
      const P& b = poly[(i + 1) % m];
      const double dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
      const double inv = 1.0 / len;
      normal[i] = {dy * inv, -dx * inv};
      extent = std::max(extent, len);
    }
    for (int i = 0; i < m; ++i) {
      const P& n0 = normal[(i + m - 1) % m];
      const P& n1 = normal[i];
      const double cosine = 1.0 + n0.x * n1.x + n0.y * n1.y;
      if (!(cosine > 0.25)) return;  // too sharp a corner
      moved[i] = {poly[i].x + kOutlineMargin * (n0.x + n1.x) / cosine, poly[i].y + kOutlineMargin * (n0.y + n1.y) / cosine};
    }
    // Each edge through its moved corners, its ends taken further along it
    // so that rounding them tilts it by far less than the margin where it
    // bounds rows: the rows between its corners.
    const double reach = extent + 1024.0;
    int k = 0;
    for (int i = 0; i < m; ++i) {
      const P& a = moved[i];
      const P& b = moved[(i + 1) % m];
      const double dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
      if (!(len > 0)) continue;
      const double along = reach / len, ex = dx * along, ey = dy * along;
      const double ax = a.x - ex, ay = a.y - ey, bx = b.x + ex, by = b.y + ey;
      constexpr double kFar = double(1 << 28);
      if (!(std::fabs(ax) < kFar && std::fabs(ay) < kFar && std::fabs(bx) < kFar && std::fabs(by) < kFar)) {
        outlineEdges = 0;
        return;
      }
      RowsEdge& o = outline[k];
      o.a.X = int32_t(floorToInt(ax + 0.5));
      o.a.Y = int32_t(floorToInt(ay + 0.5));
      o.b.X = int32_t(floorToInt(bx + 0.5));
      o.b.Y = int32_t(floorToInt(by + 0.5));
      if (o.a.Y == o.b.Y) continue;  // bounds no row's pixels across
      o.from = -floorToInt(-std::min(a.y, b.y) / 256.0);
      o.to = floorToInt(std::max(a.y, b.y) / 256.0);
      if (o.from > o.to) continue;
      ++k;
    }
    outlineEdges = k;
    if (k == 0) return;
    double top = HUGE_VAL, bottom = -HUGE_VAL;
    for (int i = 0; i < m; ++i) {
      top = std::min(top, moved[i].y);
      bottom = std::max(bottom, moved[i].y);
    }
    const int64_t outlineTop = floorToInt(top / 256.0), outlineBottom = -floorToInt(-bottom / 256.0);
    keptTop = rowsKept ? std::max(keptTop, outlineTop) : outlineTop;
    keptBottom = rowsKept ? std::min(keptBottom, outlineBottom) : outlineBottom;
    rowsKept = true;
    // A row's pixels bounded by two edges of the outline lie within a unit
    // of them across (rounding) and so within 1 / sine of its slope along
    // the row: with every moved corner a pixel inside each of the polygon's
    // edges, and every edge of the outline steeper than kLevel, they are
    // inside the polygon.
    constexpr double kInside = 256.0, kLevel = 2.0 / kInside;
    for (int i = 0; i < m; ++i) {
      const P& a = moved[i];
      const P& b = moved[(i + 1) % m];
      const double dx = b.x - a.x, dy = b.y - a.y;
      if (std::fabs(dy) < kLevel * std::sqrt(dx * dx + dy * dy)) return;
    }
    for (int i = 0; i < count; ++i) {
      const SV& a = *points[i];
      const SV& b = *points[(i + 1) % count];
      const double dx = double(b.X) - a.X, dy = double(b.Y) - a.Y, len = std::sqrt(dx * dx + dy * dy);
      for (int j = 0; j < m; ++j) {
        if (dx * (moved[j].y - a.Y) - dy * (moved[j].x - a.X) < kInside * len) return;
      }
    }
    outlineInside = true;
  }

  // The rows of the pixels whose u and v lie in the kept ranges: between
  // those of the corners where the ranges' ends meet (solving both planes
  // for y), a row more each side for rounding.
  void keepRowsOf(int64_t uLo, int64_t uHi, int64_t vLo, int64_t vHi) {
    const double det = double(u.b) * double(v.c) - double(u.c) * double(v.b);
    if (det == 0.0) return;
    double yMin = HUGE_VAL, yMax = -HUGE_VAL;
    for (const int64_t cu : {uLo, uHi}) {
      for (const int64_t cv : {vLo, vHi}) {
        const double y = (double(u.b) * double(cv - v.a) - double(v.b) * double(cu - u.a)) / det;
        yMin = std::min(yMin, y);
        yMax = std::max(yMax, y);
      }
    }
    if (!(std::fabs(yMin) < 1e9 && std::fabs(yMax) < 1e9)) return;
    rowsKept = true;
    keptTop = int64_t(std::floor(yMin)) - 1;
    keptBottom = int64_t(std::ceil(yMax)) + 1;
  }

  // scan's narrowing: the rows first to last cut to the kept ones; false
  // when none is left.
  bool narrowRows(int64_t& first, int64_t& last) {
    if (!rowsKept) return true;
    if (keptTop > first) {
      first = keptTop;
      skipped = true;
    }
    if (keptBottom < last) {
      last = keptBottom;
      skipped = true;
    }
    return first <= last;
  }

  void rows(int y, int count, int x0, int x1) {
    if constexpr (!Persp) {
      // Along an upright rectangle u goes with x alone and v with y alone.
      if (clipped && u.c == 0 && v.b == 0) {
        int k0, k1, r0, r1;
        if (!uAcross.of(u.at(x0, y), x1 - x0, k0, k1) || !vDown.of(v.at(x0, y), count, r0, r1)) {
          skipped = true;
          return;
        }
        skipped = skipped || k0 > 0 || k1 < x1 - x0 - 1 || r0 > 0 || r1 < count - 1;
        y += r0;
        count = r1 - r0 + 1;
        x1 = x0 + k1 + 1;
        x0 += k0;
      }
      textureRect(targetRow(t, y) + x0, t.pitch, count, tex, uint32_t(u.at(x0, y)), uint32_t(v.at(x0, y)),
                  uint32_t(u.b), uint32_t(v.b), uint32_t(u.c), uint32_t(v.c), x1 - x0, params);
    } else {
      spanRows(*this, y, count, x0, x1);
    }
  }

  // Inlined into the scan of each row: a span costs a call more than its
  // narrowing otherwise.
  [[gnu::always_inline]] void span(int y, int x0, int x1) {
    uint32_t* dst = targetRow(t, y);
    if constexpr (!Persp) {
      int64_t fu = u.at(x0, y), fv = v.at(x0, y);
      if (clipped && outlineEdges == 0) {
        const int n = x1 - x0;
        int a0, a1, b0, b1;
        if (!uAcross.of(fu, n, a0, a1) || !vAcross.of(fv, n, b0, b1) || std::max(a0, b0) > std::min(a1, b1)) {
          skipped = true;
          return;
        }
        const int first = std::max(a0, b0), last = std::min(a1, b1);
        skipped = skipped || first > 0 || last < n - 1;
        x1 = x0 + last + 1;
        x0 += first;
        fu += u.b * first;
        fv += v.b * first;
      }
      batch[held++] = {dst + x0, uint32_t(fu), uint32_t(fv), x1 - x0};
      if (held == kBatch) finish();
    } else {
      perspectiveSpan(dst + x0, tex, persp, x0, y, x1 - x0, params);
    }
  }

  // Draws the spans not yet drawn.
  void finish() {
    if constexpr (!Persp) {
      if (held > 0) textureRuns(batch, held, tex, uint32_t(u.b), uint32_t(v.b), params);
      held = 0;
    }
  }
};

// ---- Triangles ----------------------------------------------------------------------

bool affine(const SV& p0, const SV& p1, const SV& p2) { return p0.rhw == p1.rhw && p1.rhw == p2.rhw; }

// A polygon (points, count) whose attributes follow the planes through p0, p1, p2.
void polygonConstant(const SV* const* points, int count, const SV&, const SV&, const SV&, const SoftDrawState& s,
                     const SoftTarget& t) {
  ConstantShader shader{s.constant, t, softSpanKernels().writeConstant[s.blend]};
  scan(points, count, shader, t);
}

void polygonVertexColour(const SV* const* points, int count, const SV& p0, const SV& p1, const SV& p2,
                         const SoftDrawState& s, const SoftTarget& t) {
  const uint32_t c0 = packColour(p0.c);
  bool flat = true;
  for (int i = 0; i < count; ++i) flat = flat && packColour(points[i]->c) == c0;
  if (flat) {
    if (int32_t(c0 >> 24) <= s.write.alphaRef) return;
    ConstantShader shader{c0, t, softSpanKernels().writeConstant[s.blend]};
    scan(points, count, shader, t);
  } else if (affine(p0, p1, p2)) {
    VertexColourShader<false> shader(p0, p1, p2, t, s);
    scan(points, count, shader, t);
  } else {
    VertexColourShader<true> shader(p0, p1, p2, t, s);
    scan(points, count, shader, t);
  }
}

template <bool Bilinear>
void polygonTexture(const SV* const* points, int count, const SV& p0, const SV& p1, const SV& p2,
                    const SoftDrawState& s, const SoftTarget& t) {
  if (affine(p0, p1, p2)) {
    TextureShader<Bilinear, false> shader(p0, p1, p2, t, s);
    const bool keep = !s.cover || !g_skipClearTexels.load(std::memory_order_relaxed) ||
                      shader.keepVisible(points, count, *s.cover);
    if (keep) {
      scan(points, count, shader, t);
      shader.finish();
    }
    if (shader.skipped) g_clearTexelSkips.fetch_add(1, std::memory_order_relaxed);
  } else {
    TextureShader<Bilinear, true> shader(p0, p1, p2, t, s);
    scan(points, count, shader, t);
  }
}

// ---- Lines and points -----------------------------------------------------------------

// The colour of a point of a primitive from its attributes (already corrected for
// perspective): for the constant and vertex-colour sources the final colour,
// for textures the sampled texel.
template <SoftDrawState::Source Source, bool Bilinear, class Channel>
uint32_t sourceColour(const SoftDrawState& s, const SoftTexView& tex, double u, double v, const Channel* c) {
  if constexpr (Source == SoftDrawState::Source::Constant) {
    return s.constant;
  } else if constexpr (Source == SoftDrawState::Source::VertexColour) {
    return packColour(c);
  } else {
    double su = u * tex.width, sv = v * tex.height;
    if constexpr (Bilinear) return sampleBilinear(tex, uint32_t(toFixed(su - 0.5)), uint32_t(toFixed(sv - 0.5)));
    else return samplePoint(tex, uint32_t(toFixed(su)), uint32_t(toFixed(sv)));
  }
}

// Vertex colours and constants were coloured already; textures go through the stage.
template <SoftDrawState::Source Source, bool Modulate, bool Blend>
void writeSourcePixel(uint32_t* d, uint32_t colour, const SoftDrawState& s) {
  if constexpr (Source == SoftDrawState::Source::Texture) {
    writePixel<Modulate, Blend>(d, colour, s.write);
  } else {
    SoftWriteParams plain;
    plain.alphaRef = s.write.alphaRef;
    writePixel<false, Blend>(d, colour, plain);
  }
}

template <SoftDrawState::Source Source, bool Bilinear, bool Modulate, bool Blend>
void drawLine(const SV& a, const SV& b, const SoftDrawState& s, const SoftTarget& t) {
  const int64_t dX = int64_t(b.X) - a.X, dY = int64_t(b.Y) - a.Y;
  if (dX == 0 && dY == 0) return;
  SoftTexView tex;
  if constexpr (Source == SoftDrawState::Source::Texture) tex = SoftTexView::of(*s.texture);
  const bool xMajor = (dX < 0 ? -dX : dX) >= (dY < 0 ? -dY : dY);
  // Major axis from a to b; the pixel at b's end is left to the next line.
  const int64_t majorA = xMajor ? a.X : a.Y, majorB = xMajor ? b.X : b.Y;
  const int64_t minorA = xMajor ? a.Y : a.X, minorB = xMajor ? b.Y : b.X;
  const int64_t dir = majorB > majorA ? 1 : -1;
  const int64_t first = dir > 0 ? ceilDiv(majorA - 128, 256) : floorDiv(majorA + 128, 256);
  const int64_t last = dir > 0 ? ceilDiv(majorB - 128, 256) - 1 : floorDiv(majorB + 128, 256) + 1;
  const int64_t lo = xMajor ? t.clipLeft : t.clipTop, hi = (xMajor ? t.clipRight : t.clipBottom) - 1;
  const double span = double(majorB - majorA);
  const int64_t start = dir > 0 ? std::max(first, lo) : std::min(first, hi);
  const int64_t end = dir > 0 ? std::min(last, hi) : std::max(last, lo);
  for (int64_t k = start; dir > 0 ? k <= end : k >= end; k += dir) {
    const double f = std::clamp((double(k) * 256.0 - double(majorA)) / span, 0.0, 1.0);
    const int64_t m = int64_t(std::floor((double(minorA) + f * double(minorB - minorA)) / 256.0 + 0.5));
    const int64_t px = xMajor ? k : m, py = xMajor ? m : k;
    if (px < t.clipLeft || px >= t.clipRight || py < t.clipTop || py >= t.clipBottom) continue;
    const double rw = a.rhw + f * (b.rhw - a.rhw);
    const double q = 1.0 / rw;
    const double u = (a.u * a.rhw + f * (b.u * b.rhw - a.u * a.rhw)) * q;
    const double v = (a.v * a.rhw + f * (b.v * b.rhw - a.v * a.rhw)) * q;
    double c[4];
    for (int i = 0; i < 4; ++i) c[i] = (a.c[i] * a.rhw + f * (b.c[i] * b.rhw - a.c[i] * a.rhw)) * q;
    writeSourcePixel<Source, Modulate, Blend>(targetRow(t, int(py)) + px,
                                              sourceColour<Source, Bilinear>(s, tex, u, v, c), s);
  }
}

template <SoftDrawState::Source Source, bool Bilinear, bool Modulate, bool Blend>
void drawPoint(const SV& p, const SoftDrawState& s, const SoftTarget& t) {
  const int64_t px = ceilDiv(int64_t(p.X) - 128, 256), py = ceilDiv(int64_t(p.Y) - 128, 256);
  if (px < t.clipLeft || px >= t.clipRight || py < t.clipTop || py >= t.clipBottom) return;
  SoftTexView tex;
  if constexpr (Source == SoftDrawState::Source::Texture) tex = SoftTexView::of(*s.texture);
  writeSourcePixel<Source, Modulate, Blend>(targetRow(t, int(py)) + px,
                                            sourceColour<Source, Bilinear>(s, tex, p.u, p.v, p.c), s);
}

// ---- Choosing the specialisation of a draw ------------------------------------------------

using Kernels = SoftRasteriser::Kernels;

template <SoftDrawState::Source Source, bool Bilinear, bool Modulate, bool Blend>
Kernels kernels() {
  Kernels k;
  if constexpr (Source == SoftDrawState::Source::Constant) k.polygon = &polygonConstant;
  else if constexpr (Source == SoftDrawState::Source::VertexColour) k.polygon = &polygonVertexColour;
  else k.polygon = &polygonTexture<Bilinear>;
  k.line = &drawLine<Source, Bilinear, Modulate, Blend>;
  k.point = &drawPoint<Source, Bilinear, Modulate, Blend>;
  return k;
}

template <bool Blend>
Kernels chooseKernels(const SoftDrawState& s) {
  using S = SoftDrawState::Source;
  switch (s.source) {
    case S::Constant: return kernels<S::Constant, false, false, Blend>();
    case S::VertexColour: return kernels<S::VertexColour, false, false, Blend>();
    case S::Texture: break;
  }
  if (s.bilinear) {
    return s.modulate ? kernels<S::Texture, true, true, Blend>() : kernels<S::Texture, true, false, Blend>();
  }
  return s.modulate ? kernels<S::Texture, false, true, Blend>() : kernels<S::Texture, false, false, Blend>();
}

// The fourth vertex's attributes continue the plane of the first three:
// d = b + c - a for each, and the same w everywhere.
bool sameAttributePlane(const SV& a, const SV& b, const SV& c, const SV& d) {
  if (!(a.rhw == b.rhw && a.rhw == c.rhw && a.rhw == d.rhw)) return false;
  auto continues = [](double dv, double bv, double cv, double av) { return dv == bv + cv - av; };
  if (!continues(d.u, b.u, c.u, a.u) || !continues(d.v, b.v, c.v, a.v)) return false;
  for (int i = 0; i < 4; ++i) {
    if (!continues(d.c[i], b.c[i], c.c[i], a.c[i])) return false;
  }
  return true;
}

} // namespace

bool SoftDrawState::overwrites() const {
  if (blend) return false;
  if (write.alphaRef < 0 || source == Source::Constant) return true;  // a failing constant draws nothing
  if (source != Source::Texture || write.alphaRef >= 255) return false;
  const bool opaqueTexels = (write.orMask >> 24) == 0xFF || texture->opaque;
  return opaqueTexels && (!modulate || (write.factor >> 24) == 0xFF);
}

bool SoftDrawState::clearLeavesTarget() const {
  return source == Source::Texture && (write.orMask >> 24) == 0 && (blend || write.alphaRef >= 0);
}

void softSkipClearTexels(bool on) { g_skipClearTexels.store(on); }

uint64_t softTakeClearTexelSkips() { return g_clearTexelSkips.exchange(0); }

bool SoftRasteriser::covers(const ScreenVertex* const* points, int count, int32_t left, int32_t top, int32_t right,
                            int32_t bottom) {
  if (left >= right || top >= bottom) return true;
  const int64_t xs[2] = {int64_t(left) * 256, (int64_t(right) - 1) * 256};
  const int64_t ys[2] = {int64_t(top) * 256, (int64_t(bottom) - 1) * 256};
  for (int i = 0; i < count; ++i) {
    const SV& a = *points[i];
    const SV& b = *points[(i + 1) % count];
    const int64_t dx = int64_t(b.X) - a.X, dy = int64_t(b.Y) - a.Y;
    // Inside an edge a -> b is dx (y - ya) - dy (x - xa) >= 0 on top and
    // left edges and > 0 on the others (Edge); strictly inside is >= 1.
    for (const int64_t x : xs) {
      for (const int64_t y : ys) {
        if (dx * (y - a.Y) - dy * (x - a.X) < 1) return false;
      }
    }
  }
  return true;
}

SoftRasteriser::Kernels SoftRasteriser::kernelsFor(const SoftDrawState& state) {
  return state.blend ? chooseKernels<true>(state) : chooseKernels<false>(state);
}

void SoftRasteriser::project(const SoftClipVertex& v, ScreenVertex& s) const {
  const SoftTarget& t = *target_;
  s.rhw = 1.0 / double(v.w);
  const double sx = t.vpX + (1.0 + double(v.x) * s.rhw) * (t.vpWidth * 0.5);
  const double sy = t.vpY + (1.0 - double(v.y) * s.rhw) * (t.vpHeight * 0.5);
  s.X = int32_t(floorToInt(sx * 256.0 + 0.5));
  s.Y = int32_t(floorToInt(sy * 256.0 + 0.5));
  s.u = v.u;
  s.v = v.v;
  for (int i = 0; i < 4; ++i) s.c[i] = v.c[i];
}

SoftRasteriser::ScreenVertex SoftRasteriser::project(const SoftClipVertex& v) const {
  ScreenVertex s;
  project(v, s);
  return s;
}

uint32_t SoftRasteriser::push(const ScreenVertex& s) {
  screen_->push_back(s);
  return uint32_t(screen_->size() - 1 - base_);
}

void SoftRasteriser::emitPolygon(const uint32_t* points, int count, uint32_t p0, uint32_t p1, uint32_t p2) {
  if (frame_) {
    uint32_t at[4];
    for (int i = 0; i < count; ++i) at[i] = uint32_t(base_) + points[i];
    frame_->addPolygon(draw_, at, count, uint32_t(base_) + p0, uint32_t(base_) + p1, uint32_t(base_) + p2);
    return;
  }
  const ScreenVertex* q[4];
  for (int i = 0; i < count; ++i) q[i] = &sv(points[i]);
  held_->beforeDrawing(q, count, *state_, *target_);
  kernels_.polygon(q, count, sv(p0), sv(p1), sv(p2), *state_, *target_);
}

void SoftRasteriser::emitLine(uint32_t a, uint32_t b) {
  if (frame_) {
    frame_->addLine(draw_, uint32_t(base_) + a, uint32_t(base_) + b);
    return;
  }
  held_->beforeDrawing(nullptr, 0, *state_, *target_);
  kernels_.line(sv(a), sv(b), *state_, *target_);
}

void SoftRasteriser::emitPoint(uint32_t p) {
  if (frame_) {
    frame_->addPoint(draw_, uint32_t(base_) + p);
    return;
  }
  held_->beforeDrawing(nullptr, 0, *state_, *target_);
  kernels_.point(sv(p), *state_, *target_);
}

void SoftRasteriser::draw(GfxPrimitiveType type, const SoftClipVertex* v, uint32_t count,
                          const SoftDrawState& state, const SoftTarget& target, SoftFrame& held) {
  if (count == 0 || target.clipLeft >= target.clipRight || target.clipTop >= target.clipBottom) return;
  frame_ = nullptr;
  held_ = &held;
  kernels_ = kernelsFor(state);
  screen_ = &own_;
  own_.clear();
  base_ = 0;
  assemble(type, v, count, state, target);
}

void SoftRasteriser::record(GfxPrimitiveType type, const SoftClipVertex* v, uint32_t count,
                            const SoftDrawState& state, const SoftTarget& target, const std::shared_ptr<SoftImage>& texture,
                            SoftFrame& frame) {
  if (count == 0 || target.clipLeft >= target.clipRight || target.clipTop >= target.clipBottom) return;
  frame_ = &frame;
  kernels_ = kernelsFor(state);
  draw_ = frame.addDraw(state, target, kernels_, texture);
  screen_ = &frame.vertices();
  base_ = screen_->size();
  assemble(type, v, count, state, target);
  frame_ = nullptr;
  screen_ = &own_;
}

void SoftRasteriser::assemble(GfxPrimitiveType type, const SoftClipVertex* v, uint32_t count,
                              const SoftDrawState& state, const SoftTarget& target) {
  vertices_ = v;
  state_ = &state;
  target_ = &target;

  codes_.resize(count);
  screen_->resize(base_ + count);
  for (uint32_t i = 0; i < count; ++i) {
    codes_[i] = outcode(v[i]);
    if (codes_[i] == 0) project(v[i], (*screen_)[base_ + i]);
  }

  switch (type) {
    case GfxPrimitiveType::PointList:
      for (uint32_t i = 0; i < count; ++i) {
        if (codes_[i] == 0) emitPoint(i);
      }
      break;
    case GfxPrimitiveType::LineList:
      for (uint32_t i = 0; i + 1 < count; i += 2) line(i, i + 1);
      break;
    case GfxPrimitiveType::LineStrip:
      for (uint32_t i = 0; i + 1 < count; ++i) line(i, i + 1);
      break;
    case GfxPrimitiveType::TriangleList:
      for (uint32_t i = 0; i + 2 < count; i += 3) triangle(i, i + 1, i + 2);
      break;
    case GfxPrimitiveType::TriangleStrip:
      for (uint32_t i = 0; i + 2 < count;) {
        if (i + 3 < count && quad(i, i + 1, i + 2, i + 3)) {
          i += 2;
        } else {
          triangle(i, i + 1, i + 2);
          ++i;
        }
      }
      break;
    case GfxPrimitiveType::TriangleFan:
      for (uint32_t i = 1; i + 1 < count; ++i) triangle(0, i, i + 1);
      break;
  }
}

// Fills a triangle of either winding.
void SoftRasteriser::fillTriangle(uint32_t a, uint32_t b, uint32_t c) {
  const int64_t area = area2(sv(a), sv(b), sv(c));
  if (area == 0) return;
  const uint32_t points[3] = {a, area > 0 ? b : c, area > 0 ? c : b};
  emitPolygon(points, 3, a, b, c);
}

void SoftRasteriser::triangle(uint32_t i0, uint32_t i1, uint32_t i2) {
  const uint32_t c0 = codes_[i0], c1 = codes_[i1], c2 = codes_[i2];
  if ((c0 | c1 | c2) == 0) {
    fillTriangle(i0, i1, i2);
    return;
  }
  if ((c0 & c1 & c2) != 0 || c0 == kRejected || c1 == kRejected || c2 == kRejected) return;
  clipTriangle(vertices_[i0], vertices_[i1], vertices_[i2]);
}

bool SoftRasteriser::quad(uint32_t i0, uint32_t i1, uint32_t i2, uint32_t i3) {
  if ((codes_[i0] | codes_[i1] | codes_[i2] | codes_[i3]) != 0) return false;
  const SV &a = sv(i0), &b = sv(i1), &c = sv(i2), &d = sv(i3);
  if (!sameAttributePlane(a, b, c, d)) return false;
  // The strip's triangles a b c and b c d meet along b c; together they are
  // the quad a b d c when it is strictly convex.
  uint32_t q[4] = {i0, i1, i3, i2};
  int positive = 0, negative = 0;
  for (int k = 0; k < 4; ++k) {
    const int64_t turn = area2(sv(q[k]), sv(q[(k + 1) % 4]), sv(q[(k + 2) % 4]));
    positive += turn > 0;
    negative += turn < 0;
  }
  if (negative == 4) std::swap(q[1], q[3]);
  else if (positive != 4) return false;
  emitPolygon(q, 4, i0, i1, i2);
  return true;
}

void SoftRasteriser::clipTriangle(const SoftClipVertex& a, const SoftClipVertex& b, const SoftClipVertex& c) {
  SoftClipVertex polygon[2][3 + kPlaneCount];
  int n = 3;
  polygon[0][0] = a;
  polygon[0][1] = b;
  polygon[0][2] = c;
  int cur = 0;
  for (int plane = 0; plane < kPlaneCount && n >= 3; ++plane) {
    const SoftClipVertex* in = polygon[cur];
    SoftClipVertex* out = polygon[cur ^ 1];
    int m = 0;
    for (int i = 0; i < n; ++i) {
      const SoftClipVertex& p = in[i];
      const SoftClipVertex& q = in[(i + 1) % n];
      const float dp = planeDistance(plane, p), dq = planeDistance(plane, q);
      if (dp >= 0) out[m++] = p;
      if ((dp >= 0) != (dq >= 0)) out[m++] = dp >= 0 ? intersect(p, q, dp, dq) : intersect(q, p, dq, dp);
    }
    n = m;
    cur ^= 1;
  }
  if (n < 3) return;
  uint32_t s[3 + kPlaneCount];
  for (int i = 0; i < n; ++i) s[i] = push(project(polygon[cur][i]));
  for (int i = 1; i + 1 < n; ++i) fillTriangle(s[0], s[i], s[i + 1]);
}

void SoftRasteriser::line(uint32_t i0, uint32_t i1) {
  const uint32_t c0 = codes_[i0], c1 = codes_[i1];
  if ((c0 | c1) == 0) {
    emitLine(i0, i1);
    return;
  }
  if ((c0 & c1) != 0 || c0 == kRejected || c1 == kRejected) return;
  // Cut the segment to the inside of every plane, keeping its direction.
  SoftClipVertex a = vertices_[i0], b = vertices_[i1];
  for (int plane = 0; plane < kPlaneCount; ++plane) {
    const float da = planeDistance(plane, a), db = planeDistance(plane, b);
    if (da < 0 && db < 0) return;
    if (da < 0) a = intersect(b, a, db, da);
    else if (db < 0) b = intersect(a, b, da, db);
  }
  const uint32_t pa = push(project(a));
  emitLine(pa, push(project(b)));
}

} // namespace plat
