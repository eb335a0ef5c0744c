// Span kernels for processors with AVX2: eight pixels at a time, texels fetched
// with gathers or, along a texture row, with loads and permutations, sampled
// and written in one pass. Each computes exactly the pixels of the portable
// kernels.

#include "soft/SoftSpans.h"

#include <algorithm>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define ZK5_AVX2 __attribute__((target("avx2")))
#endif

namespace plat {

#if defined(ZK5_AVX2)

namespace {

// a x (256 - f) + b x f over 256 per channel, eight pixels; w holds f in both
// 16-bit halves of each pixel's lane (weights()). Blue and red, then green and
// alpha, are mixed as 16-bit pairs.
ZK5_AVX2 inline __m256i lerp8(__m256i a, __m256i b, __m256i w) {
  const __m256i m = _mm256_set1_epi32(0x00FF00FF);
  const __m256i iw = _mm256_sub_epi16(_mm256_set1_epi16(256), w);
  const __m256i rb = _mm256_srli_epi16(
      _mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(a, m), iw), _mm256_mullo_epi16(_mm256_and_si256(b, m), w)),
      8);
  const __m256i ag = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(a, 8), iw),
                                      _mm256_mullo_epi16(_mm256_srli_epi16(b, 8), w));
  return _mm256_or_si256(rb, _mm256_andnot_si256(m, ag));
}

// The weights of eight fixed-point coordinates: the byte below the integer
// part, in both 16-bit halves.
static_assert(kTexelShift == 16 && kWeightBits == 8, "a weight is the second byte of a coordinate");
ZK5_AVX2 inline __m256i weights(__m256i coordinate) {
  return _mm256_shuffle_epi8(coordinate, _mm256_setr_epi8(1, -1, 1, -1, 5, -1, 5, -1, 9, -1, 9, -1, 13, -1, 13, -1, 1,
                                                          -1, 1, -1, 5, -1, 5, -1, 9, -1, 9, -1, 13, -1, 13, -1));
}

// The first n of eight lanes.
ZK5_AVX2 inline __m256i firstLanes(int n) {
  return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// The texture stage and alpha test of a draw, for eight pixels at a time. The
// factor's channels are kept as 16-bit pairs: blue and red, green and alpha.
struct Stage {
  __m256i orMask, factorRB, factorGA, ref;
};

// Blending, a pixel of alpha 0 leaves the target as it is: the alpha test
// can leave it out as well.
template <bool Blend>
ZK5_AVX2 inline Stage stageOf(const SoftWriteParams& p) {
  return {_mm256_set1_epi32(int(p.orMask)), _mm256_set1_epi32(int(p.factor & 0x00FF00FF)),
          _mm256_set1_epi32(int((p.factor >> 8) & 0x00FF00FF)),
          _mm256_set1_epi32(Blend ? std::max(p.alphaRef, 0) : p.alphaRef)};
}

// round(a x b / 255) for the 16-bit lanes of a and b (each 0..255): the lanes
// come out in 0..255.
ZK5_AVX2 inline __m256i mul8x16(__m256i a, __m256i b) {
  return _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(a, b), _mm256_set1_epi16(128)),
                            _mm256_set1_epi16(257));
}

// The texture stage alone for eight texels: the forced channels and the tint.
template <bool Modulate>
ZK5_AVX2 inline __m256i shade8(__m256i s, const Stage& st) {
  s = _mm256_or_si256(s, st.orMask);
  if constexpr (Modulate) {
    const __m256i low = _mm256_set1_epi32(0x00FF00FF);
    const __m256i rb = mul8x16(_mm256_and_si256(s, low), st.factorRB);
    const __m256i ga = mul8x16(_mm256_srli_epi16(s, 8), st.factorGA);
    s = _mm256_or_si256(rb, _mm256_slli_epi16(ga, 8));
  }
  return s;
}

// Shades and writes eight source pixels, or the first `left` of them: the lanes
// past the span neither read nor write the target. Per block, pixels the alpha
// test drops and, blending, pixels of alpha 0 are left alone, and pixels of
// alpha 255 are stored as they are; only a block with other alphas is blended.
// Blending mixes the channels as 16-bit pairs (blue and red, green and alpha)
// with the source alpha copied into both halves of each pixel by one shuffle;
// a tint is applied on the same pairs and its alpha is the blend factor.
template <bool Modulate, bool Blend>
ZK5_AVX2 inline void put8(uint32_t* dst, __m256i s, int left, const Stage& st) {
  const __m256i low = _mm256_set1_epi32(0x00FF00FF);
  s = _mm256_or_si256(s, st.orMask);
  __m256i rb, ga, alpha;
  if constexpr (Modulate) {
    rb = mul8x16(_mm256_and_si256(s, low), st.factorRB);
    ga = mul8x16(_mm256_srli_epi16(s, 8), st.factorGA);
    alpha = _mm256_srli_epi32(ga, 16);
    s = _mm256_or_si256(rb, _mm256_slli_epi16(ga, 8));
  } else {
    alpha = _mm256_srli_epi32(s, 24);
  }
  __m256i write = _mm256_cmpgt_epi32(alpha, st.ref);
  if (left < 8) write = _mm256_and_si256(write, firstLanes(left));
  const int written = _mm256_movemask_ps(_mm256_castsi256_ps(write));
  if (written == 0) return;
  __m256i* out = reinterpret_cast<__m256i*>(dst);
  if constexpr (Blend) {
    const int opaque = _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(alpha, _mm256_set1_epi32(255))));
    if ((written & ~opaque) != 0) {
      if constexpr (!Modulate) {
        rb = _mm256_and_si256(s, low);
        ga = _mm256_srli_epi16(s, 8);
      }
      const __m256i alphas = _mm256_shuffle_epi8(
          ga, _mm256_setr_epi8(2, -1, 2, -1, 6, -1, 6, -1, 10, -1, 10, -1, 14, -1, 14, -1, 2, -1, 2, -1, 6, -1, 6, -1,
                               10, -1, 10, -1, 14, -1, 14, -1));
      const __m256i inverse = _mm256_xor_si256(alphas, low);
      const __m256i d = left >= 8 ? _mm256_loadu_si256(out) : _mm256_maskload_epi32(reinterpret_cast<int*>(dst), write);
      const __m256i half = _mm256_set1_epi16(128), m257 = _mm256_set1_epi16(257);
      const __m256i orb = _mm256_mulhi_epu16(
          _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(rb, alphas),
                                            _mm256_mullo_epi16(_mm256_and_si256(d, low), inverse)),
                           half),
          m257);
      const __m256i oga = _mm256_mulhi_epu16(
          _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(ga, alphas),
                                            _mm256_mullo_epi16(_mm256_srli_epi16(d, 8), inverse)),
                           half),
          m257);
      s = _mm256_or_si256(orb, _mm256_slli_epi16(oga, 8));
      if (left >= 8) {
        _mm256_storeu_si256(out, written == 0xFF ? s : _mm256_blendv_epi8(d, s, write));
        return;
      }
    }
  }
  if (written == 0xFF) _mm256_storeu_si256(out, s);
  else _mm256_maskstore_epi32(reinterpret_cast<int*>(dst), write, s);
}

// ---- Spans along one texture row ---------------------------------------------------------

// Whether n pixels from u in steps of du take one column after another, as at
// one texel per pixel: a step a little off one texel moves the fraction of u
// along the span, and the columns still follow each other while the fraction
// stays inside one texel.
inline bool unitColumns(uint32_t u, uint32_t du, int n) {
  const int64_t last = int64_t(u & uint32_t(kTexelOne - 1)) + (int64_t(int32_t(du)) - kTexelOne) * (n - 1);
  return last >= 0 && last < kTexelOne;
}

// A span along one texture row (dv = 0) at most one texel per pixel (|du| <=
// 1), or taking one column after another (unitColumns): eight neighbouring
// pixels take texels from at most eight neighbouring columns, so a load from
// the block's lowest column and a permutation replace a gather. Columns are
// 16-bit integer parts of u (the texture's width divides 65536), counted from
// the span's lowest one.
struct RowWalk {
  uint32_t u, du;
  bool rising;
  __m256i steps;  // i x du for the lanes i

  ZK5_AVX2 RowWalk(uint32_t u0, uint32_t step) : u(u0), du(step), rising(int32_t(step) >= 0) {
    steps = _mm256_mullo_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), _mm256_set1_epi32(int(step)));
  }
  // The lowest column of n pixels, and how many columns they cover.
  uint32_t base(int n) const { return (rising ? u : u + du * uint32_t(n - 1)) >> kTexelShift; }
  int columns(int n) const {
    const uint32_t first = u >> kTexelShift, last = (u + du * uint32_t(n - 1)) >> kTexelShift;
    return int(((rising ? last - first : first - last) & 0xFFFF) + 1);
  }
  // Block i of n pixels: the coordinates, the lowest column from base and
  // each lane's column from there.
  ZK5_AVX2 __m256i coordinates(int i) const { return _mm256_add_epi32(_mm256_set1_epi32(int(u + du * uint32_t(i))), steps); }
  uint32_t lowest(int i, int n, uint32_t base) const {
    const uint32_t k = rising ? 0u : uint32_t(std::min(7, n - 1 - i));
    return (((u + du * uint32_t(i + int(k))) >> kTexelShift) - base) & 0xFFFF;
  }
  // Each lane's column less the block's lowest, for a permutation (which
  // reads the lowest three bits).
  ZK5_AVX2 __m256i local(__m256i coordinates, uint32_t base, uint32_t j0) const {
    return _mm256_sub_epi32(_mm256_srli_epi32(coordinates, kTexelShift), _mm256_set1_epi32(int(base + j0)));
  }
};

ZK5_AVX2 inline __m256i load8(const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }

// Point-sampled: n pixels from the columns from base on. Where the pixels'
// columns follow each other (unitColumns) pixel i takes column i.
template <bool Modulate, bool Blend>
ZK5_AVX2 inline void pointColumns(uint32_t* dst, const uint32_t* columns, const RowWalk& w, uint32_t base, bool unit,
                                  int n, const Stage& st) {
  if (unit && w.rising) {
    for (int i = 0; i < n; i += 8) put8<Modulate, Blend>(dst + i, load8(columns + i), n - i, st);
    return;
  }
  for (int i = 0; i < n; i += 8) {
    const __m256i vu = w.coordinates(i);
    const uint32_t j0 = w.lowest(i, n, base);
    put8<Modulate, Blend>(dst + i, _mm256_permutevar8x32_epi32(load8(columns + j0), w.local(vu, base, j0)), n - i,
                          st);
  }
}

// Bilinear, the four texels of each pixel from two texture rows (columns from
// base on) mixed for the pixel. Where the pixels' columns follow each other
// (unitColumns) each column is mixed down once and the second texels are the
// first ones moved by a lane.
template <bool Unit, bool Modulate, bool Blend>
ZK5_AVX2 inline void bilinearColumns(uint32_t* dst, const uint32_t* r0, const uint32_t* r1, __m256i wy,
                                     const RowWalk& w, uint32_t base, int n, const Stage& st) {
  if constexpr (Unit) {
    const __m256i rotate = _mm256_setr_epi32(1, 2, 3, 4, 5, 6, 7, 0);
    const uint32_t* a = r0 + w.lowest(0, n, base);
    const uint32_t* b = r1 + w.lowest(0, n, base);
    __m256i first = lerp8(load8(a), load8(b), wy);
    for (int i = 0; i < n; i += 8) {
      __m256i second = _mm256_permutevar8x32_epi32(first, rotate);
      __m256i following = first;
      // The block's last pixel takes its second texel from the next block's
      // first column, read only when that pixel is drawn.
      if (n - i >= 8) {
        following = lerp8(load8(a + i + 8), load8(b + i + 8), wy);
        second = _mm256_blend_epi32(second, _mm256_permutevar8x32_epi32(following, rotate), 0x80);
      }
      put8<Modulate, Blend>(dst + i, lerp8(first, second, weights(w.coordinates(i))), n - i, st);
      first = following;
    }
    return;
  }
  for (int i = 0; i < n; i += 8) {
    const __m256i vu = w.coordinates(i);
    const uint32_t j0 = w.lowest(i, n, base);
    const __m256i local = w.local(vu, base, j0);
    const __m256i t00 = _mm256_permutevar8x32_epi32(load8(r0 + j0), local);
    const __m256i t01 = _mm256_permutevar8x32_epi32(load8(r0 + j0 + 1), local);
    const __m256i t10 = _mm256_permutevar8x32_epi32(load8(r1 + j0), local);
    const __m256i t11 = _mm256_permutevar8x32_epi32(load8(r1 + j0 + 1), local);
    put8<Modulate, Blend>(dst + i, lerp8(lerp8(t00, t10, wy), lerp8(t01, t11, wy), weights(vu)), n - i, st);
  }
}

// Bilinear from a row of already mixed columns from base on.
template <bool Modulate, bool Blend>
ZK5_AVX2 inline void mixedColumns(uint32_t* dst, const uint32_t* row, const RowWalk& w, uint32_t base, int n,
                                  const Stage& st) {
  for (int i = 0; i < n; i += 8) {
    const __m256i vu = w.coordinates(i);
    const uint32_t j0 = w.lowest(i, n, base);
    const __m256i local = w.local(vu, base, j0);
    const __m256i c0 = _mm256_permutevar8x32_epi32(load8(row + j0), local);
    const __m256i c1 = _mm256_permutevar8x32_epi32(load8(row + j0 + 1), local);
    put8<Modulate, Blend>(dst + i, lerp8(c0, c1, weights(vu)), n - i, st);
  }
}

// Spans up to this long mix each pixel's four texels; longer ones mix the two
// texture rows once per column into a row first (storing a row and reading it
// back at once costs more than it saves on a short span).
constexpr int kShortSpan = 64;

// Texels of one texture row for n pixels from base on: the texture row
// itself, or a copy in row (the columns and eight more) when they wrap around
// the texture's side. Loads may reach seven columns past the last: in the
// texture they read the border column, the next row or the spare pixels.
ZK5_AVX2 inline const uint32_t* rowColumns(const SoftTexView& t, const uint32_t* texRow, uint32_t base, int count,
                                           uint32_t* row) {
  const uint32_t start = base & t.wmask;
  if (start + uint32_t(count) <= t.width) return texRow + start;
  for (int j = 0; j < count;) {
    const uint32_t col = (base + uint32_t(j)) & t.wmask;
    const int run = std::min(count - j, int(t.width - col));
    std::copy(texRow + col, texRow + col + run, row + j);
    j += run;
  }
  std::fill(row + count, row + count + 8, 0u);
  return row;
}

// A short bilinear span of n pixels (n <= kShortSpan) from texture rows r0
// and r1, the columns from base on.
template <bool Modulate, bool Blend>
ZK5_AVX2 inline void bilinearShort(uint32_t* dst, const uint32_t* r0, const uint32_t* r1, __m256i wy,
                                   const RowWalk& w, uint32_t base, bool unit, int n, const Stage& st) {
  if (unit) bilinearColumns<true, Modulate, Blend>(dst, r0, r1, wy, w, base, n, st);
  else bilinearColumns<false, Modulate, Blend>(dst, r0, r1, wy, w, base, n, st);
}

template <bool Modulate, bool Blend>
ZK5_AVX2 void pointRowSpan(uint32_t* dst, const SoftTexView& t, uint32_t u, uint32_t v, uint32_t du, int n,
                           const Stage& st) {
  const uint32_t* texRow = t.pixels + size_t((v >> kTexelShift) & t.hmask) * t.pitch;
  uint32_t row[kSpanChunk + 16];
  for (int x = 0; x < n; x += kSpanChunk) {
    const int m = std::min(kSpanChunk, n - x);
    const RowWalk w(u, du);
    const uint32_t base = w.base(m);
    pointColumns<Modulate, Blend>(dst + x, rowColumns(t, texRow, base, w.columns(m), row), w, base,
                                  unitColumns(u, du, m), m, st);
    u += du * uint32_t(m);
  }
}

// The columns from base on of texture rows r0 and r1 mixed by wy into row
// (count columns, then zeros: the last block's loads reach up to eight columns
// past those in use).
ZK5_AVX2 inline void mixRows(uint32_t* row, const SoftTexView& t, const uint32_t* r0, const uint32_t* r1, __m256i wy,
                             uint32_t base, int count) {
  for (int j = 0; j < count;) {
    const uint32_t col = (base + uint32_t(j)) & t.wmask;
    const int run = std::min(count - j, int(t.width - col));
    // Whole blocks: columns past the run read the border, the next row or
    // the spare pixels, and land where the next run or nothing is kept.
    for (int k = 0; k < run; k += 8) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + j + k), lerp8(load8(r0 + col + k), load8(r1 + col + k), wy));
    }
    j += run;
  }
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + count), _mm256_setzero_si256());
  row[count + 8] = 0;
}

template <bool Modulate, bool Blend>
ZK5_AVX2 void bilinearRowSpan(uint32_t* dst, const SoftTexView& t, uint32_t u, uint32_t v, uint32_t du, int n,
                              const Stage& st) {
  const uint32_t y = (v >> kTexelShift) & t.hmask;
  const __m256i wy = weights(_mm256_set1_epi32(int(v)));
  const uint32_t* r0 = t.pixels + size_t(y) * t.pitch;
  const uint32_t* r1 = r0 + t.pitch;
  // Room for whole blocks of columns and the last block's loads.
  uint32_t row[kSpanChunk + 24];
  for (int x = 0; x < n; x += kSpanChunk) {
    const int m = std::min(kSpanChunk, n - x);
    const RowWalk w(u, du);
    const uint32_t base = w.base(m);
    // The last pixel's second column too, which may be the border column.
    const int count = w.columns(m) + 1;
    const uint32_t start = base & t.wmask;
    if (n <= kShortSpan && start + uint32_t(count) <= t.width + 1) {
      bilinearShort<Modulate, Blend>(dst + x, r0 + start, r1 + start, wy, w, base, unitColumns(u, du, m), m, st);
    } else {
      mixRows(row, t, r0, r1, wy, base, count);
      mixedColumns<Modulate, Blend>(dst + x, row, w, base, m, st);
    }
    u += du * uint32_t(m);
  }
}

// ---- Whole spans ---------------------------------------------------------------------------

// Gathers, for indices given as pixels 0 1 4 5 and 2 3 6 7, each texel at
// index + offset with its neighbour on the right: the texels of pixels 0 to 7
// into first, their neighbours into second.
ZK5_AVX2 inline void rowPairs(const int* texels, __m256i pairs, int offset, __m256i& first, __m256i& second) {
  const long long* at = reinterpret_cast<const long long*>(texels + offset);
  const __m256 lo = _mm256_castsi256_ps(_mm256_i32gather_epi64(at, _mm256_castsi256_si128(pairs), 4));
  const __m256 hi = _mm256_castsi256_ps(_mm256_i32gather_epi64(at, _mm256_extracti128_si256(pairs, 1), 4));
  first = _mm256_castps_si256(_mm256_shuffle_ps(lo, hi, _MM_SHUFFLE(2, 0, 2, 0)));
  second = _mm256_castps_si256(_mm256_shuffle_ps(lo, hi, _MM_SHUFFLE(3, 1, 3, 1)));
}

template <bool Bilinear, bool Modulate, bool Blend>
ZK5_AVX2 void gatherSpan(uint32_t* dst, const SoftTexView& t, uint32_t u, uint32_t v, uint32_t du, uint32_t dv,
                         int n, const Stage& st) {
  const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  __m256i vu = _mm256_add_epi32(_mm256_set1_epi32(int(u)), _mm256_mullo_epi32(lane, _mm256_set1_epi32(int(du))));
  __m256i vv = _mm256_add_epi32(_mm256_set1_epi32(int(v)), _mm256_mullo_epi32(lane, _mm256_set1_epi32(int(dv))));
  const __m256i du8 = _mm256_set1_epi32(int(du * 8)), dv8 = _mm256_set1_epi32(int(dv * 8));
  const __m256i wm = _mm256_set1_epi32(int(t.wmask)), hm = _mm256_set1_epi32(int(t.hmask));
  const __m256i pitch = _mm256_set1_epi32(int(t.pitch));
  const int* base = reinterpret_cast<const int*>(t.pixels);
  for (int i = 0; i < n; i += 8) {
    // Lanes past the span sample real texels too (indices wrap) and are not written.
    const __m256i x = _mm256_and_si256(_mm256_srli_epi32(vu, kTexelShift), wm);
    const __m256i y = _mm256_and_si256(_mm256_srli_epi32(vv, kTexelShift), hm);
    const __m256i idx = _mm256_add_epi32(_mm256_mullo_epi32(y, pitch), x);
    __m256i s;
    if constexpr (!Bilinear) {
      s = _mm256_i32gather_epi32(base, idx, 4);
    } else {
      // Each texel with its neighbour on the right as one 64-bit element:
      // two gathers of four pairs per texture row instead of two of eight
      // texels. Indices go in as pixels 0 1 4 5 and 2 3 6 7, so that
      // taking the pairs apart puts the texels back in order.
      const __m256i pairs = _mm256_permute4x64_epi64(idx, _MM_SHUFFLE(3, 1, 2, 0));
      __m256i t00, t01, t10, t11;
      rowPairs(base, pairs, 0, t00, t01);
      rowPairs(base, pairs, int(t.pitch), t10, t11);
      const __m256i wy = weights(vv);
      s = lerp8(lerp8(t00, t10, wy), lerp8(t01, t11, wy), weights(vu));
    }
    put8<Modulate, Blend>(dst + i, s, n - i, st);
    vu = _mm256_add_epi32(vu, du8);
    vv = _mm256_add_epi32(vv, dv8);
  }
}

// A sprite drawn at its size steps a little over or under one texel per
// pixel (its corners are rounded to the pixel grid): both go along the row.
inline bool alongRow(uint32_t u, uint32_t du, uint32_t dv, int n) {
  return dv == 0 && ((int32_t(du) < 0 ? 0u - du : du) <= uint32_t(kTexelOne) || unitColumns(u, du, n));
}

template <bool Bilinear, bool Modulate, bool Blend>
ZK5_AVX2 inline void span(uint32_t* dst, const SoftTexView& t, uint32_t u, uint32_t v, uint32_t du, uint32_t dv,
                          int n, const Stage& st) {
  if (!alongRow(u, du, dv, n)) gatherSpan<Bilinear, Modulate, Blend>(dst, t, u, v, du, dv, n, st);
  else if constexpr (Bilinear) bilinearRowSpan<Modulate, Blend>(dst, t, u, v, du, n, st);
  else pointRowSpan<Modulate, Blend>(dst, t, u, v, du, n, st);
}

template <bool Bilinear, bool Modulate, bool Blend>
ZK5_AVX2 void textureSpan(uint32_t* dst, const SoftTexView& t, uint32_t u, uint32_t v, uint32_t du, uint32_t dv,
                          int n, const SoftWriteParams& p) {
  span<Bilinear, Modulate, Blend>(dst, t, u, v, du, dv, n, stageOf<Blend>(p));
}

// A sprite's target rows are seldom in the cache (sprites land anywhere on
// the screen): the rows a few ahead are asked for while one is drawn.
constexpr int kRectPrefetchRows = 4;
inline void prefetchRow(const uint32_t* row, int n) {
  for (int k = 0; k < n; k += 16) __builtin_prefetch(row + k, 1);
  __builtin_prefetch(row + n - 1, 1);
}

// Long bilinear spans along texture rows with u the same on every row, as a
// screen-wide layer has them: each piece of kSpanChunk pixels works out its
// blocks' columns and weights once and draws all rows from them, every row
// from its own mixed texture rows.
template <bool Modulate, bool Blend>
ZK5_AVX2 void bilinearRowRect(uint32_t* dst, uint32_t pitch, int rows, const SoftTexView& t, uint32_t u,
                              uint32_t v, uint32_t du, uint32_t dvRow, int n, const Stage& st) {
  struct Block {
    __m256i local, wx;
  };
  Block blocks[kSpanChunk / 8];
  uint32_t lowest[kSpanChunk / 8];
  uint32_t row[kSpanChunk + 24];
  for (int x = 0; x < n; x += kSpanChunk, u += du * uint32_t(kSpanChunk)) {
    const int m = std::min(kSpanChunk, n - x);
    const RowWalk w(u, du);
    const uint32_t base = w.base(m);
    const int count = w.columns(m) + 1;
    for (int i = 0; i < m; i += 8) {
      const __m256i vu = w.coordinates(i);
      lowest[i / 8] = w.lowest(i, m, base);
      blocks[i / 8] = {w.local(vu, base, lowest[i / 8]), weights(vu)};
    }
    uint32_t* d = dst + x;
    uint32_t vr = v;
    for (int r = 0; r < rows; ++r, d += pitch, vr += dvRow) {
      const uint32_t* r0 = t.pixels + size_t((vr >> kTexelShift) & t.hmask) * t.pitch;
      mixRows(row, t, r0, r0 + t.pitch, weights(_mm256_set1_epi32(int(vr))), base, count);
      for (int i = 0; i < m; i += 8) {
        const Block& b = blocks[i / 8];
        const uint32_t* c = row + lowest[i / 8];
        put8<Modulate, Blend>(d + i,
                              lerp8(_mm256_permutevar8x32_epi32(load8(c), b.local),
                                    _mm256_permutevar8x32_epi32(load8(c + 1), b.local), b.wx),
                              m - i, st);
      }
    }
  }
}

// The columns from base on of one texture row through the texture stage into
// row (count columns, then zeros), as mixRows takes them.
template <bool Modulate>
ZK5_AVX2 inline void shadeRow(uint32_t* row, const SoftTexView& t, const uint32_t* texRow, uint32_t base, int count,
                              const Stage& st) {
  for (int j = 0; j < count;) {
    const uint32_t col = (base + uint32_t(j)) & t.wmask;
    const int run = std::min(count - j, int(t.width - col));
    for (int k = 0; k < run; k += 8)
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + j + k), shade8<Modulate>(load8(texRow + col + k), st));
    j += run;
  }
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + count), _mm256_setzero_si256());
}

// Long point-sampled spans along texture rows with u the same on every row,
// as a screen-wide layer has them: each piece of kSpanChunk pixels works out
// its blocks' columns once, and puts each texture row it meets through the
// texture stage once, for all the target rows that take that texture row.
template <bool Modulate, bool Blend>
ZK5_AVX2 void pointRowRect(uint32_t* dst, uint32_t pitch, int rows, const SoftTexView& t, uint32_t u, uint32_t v,
                           uint32_t du, uint32_t dvRow, int n, const Stage& st) {
  __m256i local[kSpanChunk / 8];
  uint32_t lowest[kSpanChunk / 8];
  uint32_t row[kSpanChunk + 16];
  // The shaded columns only meet the alpha test and the blend.
  Stage written = st;
  written.orMask = _mm256_setzero_si256();
  for (int x = 0; x < n; x += kSpanChunk, u += du * uint32_t(kSpanChunk)) {
    const int m = std::min(kSpanChunk, n - x);
    const RowWalk w(u, du);
    const uint32_t base = w.base(m);
    const int count = w.columns(m);
    for (int i = 0; i < m; i += 8) {
      lowest[i / 8] = w.lowest(i, m, base);
      local[i / 8] = w.local(w.coordinates(i), base, lowest[i / 8]);
    }
    uint32_t* d = dst + x;
    uint32_t vr = v, shaded = ~0u;  // the texture row in row
    for (int r = 0; r < rows; ++r, d += pitch, vr += dvRow) {
      const uint32_t y = (vr >> kTexelShift) & t.hmask;
      if (y != shaded) {
        shadeRow<Modulate>(row, t, t.pixels + size_t(y) * t.pitch, base, count, st);
        shaded = y;
      }
      for (int i = 0; i < m; i += 8) {
        put8<false, Blend>(d + i, _mm256_permutevar8x32_epi32(load8(row + lowest[i / 8]), local[i / 8]), m - i,
                           written);
      }
    }
  }
}

// Rows of the same columns, as a screen-aligned sprite has them: with u the
// same on every row of a short span along texture rows, the columns and the
// texels' place in the texture are worked out once for all rows.
template <bool Bilinear, bool Modulate, bool Blend>
ZK5_AVX2 void textureRect(uint32_t* dst, uint32_t pitch, int rows, const SoftTexView& t, uint32_t u, uint32_t v,
                          uint32_t du, uint32_t dv, uint32_t duRow, uint32_t dvRow, int n, const SoftWriteParams& p) {
  const Stage st = stageOf<Blend>(p);
  if (duRow == 0 && n <= kShortSpan && alongRow(u, du, dv, n)) {
    const RowWalk w(u, du);
    const uint32_t base = w.base(n), start = base & t.wmask;
    const int count = w.columns(n) + (Bilinear ? 1 : 0);
    if (start + uint32_t(count) <= t.width + (Bilinear ? 1 : 0)) {
      const bool unit = unitColumns(u, du, n);
      for (int r = 0; r < std::min(rows, kRectPrefetchRows); ++r) prefetchRow(dst + size_t(r) * pitch, n);
      for (int r = 0; r < rows; ++r, dst += pitch, v += dvRow) {
        if (r + kRectPrefetchRows < rows) prefetchRow(dst + size_t(kRectPrefetchRows) * pitch, n);
        const uint32_t* r0 = t.pixels + size_t((v >> kTexelShift) & t.hmask) * t.pitch + start;
        if constexpr (Bilinear) {
          bilinearShort<Modulate, Blend>(dst, r0, r0 + t.pitch, weights(_mm256_set1_epi32(int(v))), w, base, unit, n,
                                         st);
        } else {
          pointColumns<Modulate, Blend>(dst, r0, w, base, unit, n, st);
        }
      }
      return;
    }
  }
  if (duRow == 0 && alongRow(u, du, dv, n)) {
    if constexpr (Bilinear) bilinearRowRect<Modulate, Blend>(dst, pitch, rows, t, u, v, du, dvRow, n, st);
    else pointRowRect<Modulate, Blend>(dst, pitch, rows, t, u, v, du, dvRow, n, st);
    return;
  }
  for (int r = 0; r < rows; ++r, dst += pitch, u += duRow, v += dvRow)
    span<Bilinear, Modulate, Blend>(dst, t, u, v, du, dv, n, st);
}

template <bool Modulate, bool Blend>
ZK5_AVX2 void write(uint32_t* dst, const uint32_t* src, int n, const SoftWriteParams& p) {
  const Stage st = stageOf<Blend>(p);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    put8<Modulate, Blend>(dst + i, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i)), 8, st);
  }
  if (i < n) put8<Modulate, Blend>(dst + i, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i)), n - i, st);
}

template <bool Blend>
ZK5_AVX2 void writeConstant(uint32_t* dst, uint32_t colour, int n) {
  int i = 0;
  if constexpr (!Blend) {
    const __m256i c = _mm256_set1_epi32(int(colour));
    for (; i + 8 <= n; i += 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), c);
    for (; i < n; ++i) dst[i] = colour;
  } else {
    const __m256i zero = _mm256_setzero_si256(), m257 = _mm256_set1_epi16(257);
    const __m256i s = _mm256_unpacklo_epi8(_mm256_set1_epi32(int(colour)), zero);
    const __m256i ia = _mm256_set1_epi16(int16_t(255 - (colour >> 24)));
    const __m256i sa =
        _mm256_add_epi16(_mm256_mullo_epi16(s, _mm256_set1_epi16(int16_t(colour >> 24))), _mm256_set1_epi16(128));
    for (; i + 8 <= n; i += 8) {
      __m256i* out = reinterpret_cast<__m256i*>(dst + i);
      const __m256i d = _mm256_loadu_si256(out);
      const __m256i lo = _mm256_add_epi16(sa, _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), ia));
      const __m256i hi = _mm256_add_epi16(sa, _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), ia));
      _mm256_storeu_si256(out, _mm256_packus_epi16(_mm256_mulhi_epu16(lo, m257), _mm256_mulhi_epu16(hi, m257)));
    }
    for (; i < n; ++i) dst[i] = blendPixel(colour, dst[i]);
  }
}

const SoftSpanKernels kAvx2 = {
    {{{&textureSpan<false, false, false>, &textureSpan<false, false, true>},
      {&textureSpan<false, true, false>, &textureSpan<false, true, true>}},
     {{&textureSpan<true, false, false>, &textureSpan<true, false, true>},
      {&textureSpan<true, true, false>, &textureSpan<true, true, true>}}},
    {{{&textureRect<false, false, false>, &textureRect<false, false, true>},
      {&textureRect<false, true, false>, &textureRect<false, true, true>}},
     {{&textureRect<true, false, false>, &textureRect<true, false, true>},
      {&textureRect<true, true, false>, &textureRect<true, true, true>}}},
    {{&write<false, false>, &write<false, true>}, {&write<true, false>, &write<true, true>}},
    {&writeConstant<false>, &writeConstant<true>},
};

} // namespace

const SoftSpanKernels* softAvx2Kernels() { return __builtin_cpu_supports("avx2") ? &kAvx2 : nullptr; }

#else

const SoftSpanKernels* softAvx2Kernels() { return nullptr; }

#endif

} // namespace plat
