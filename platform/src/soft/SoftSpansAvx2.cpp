// Span kernels for processors with AVX2: eight pixels at a time, texels fetched
// with gathers or from a row cache, sampled and written in one pass. Each
// computes exactly the pixels of the portable kernels.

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

// The weights of eight fixed-point coordinates.
ZK5_AVX2 inline __m256i weights(__m256i coordinate) {
  const __m256i f = _mm256_and_si256(_mm256_srli_epi32(coordinate, 16 - kWeightBits), _mm256_set1_epi32(0xFF));
  return _mm256_or_si256(f, _mm256_slli_epi32(f, 16));
}

// The first n of eight lanes.
ZK5_AVX2 inline __m256i firstLanes(int n) {
  return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// The texture stage and alpha test of a draw, for eight pixels at a time.
struct Stage {
  __m256i orMask, factor, ref;
};

ZK5_AVX2 inline Stage stageOf(const SoftWriteParams& p) {
  return {_mm256_set1_epi32(int(p.orMask)), _mm256_unpacklo_epi8(_mm256_set1_epi32(int(p.factor)), _mm256_setzero_si256()),
          _mm256_set1_epi32(p.alphaRef)};
}

template <bool Modulate, bool Blend>
ZK5_AVX2 inline __m256i shade8(__m256i s, __m256i d, const Stage& st) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i half = _mm256_set1_epi16(128), m257 = _mm256_set1_epi16(257), low8 = _mm256_set1_epi16(0xFF);
  s = _mm256_or_si256(s, st.orMask);
  if constexpr (Modulate) {
    __m256i lo = _mm256_unpacklo_epi8(s, zero), hi = _mm256_unpackhi_epi8(s, zero);
    lo = _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(lo, st.factor), half), m257);
    hi = _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(hi, st.factor), half), m257);
    s = _mm256_packus_epi16(lo, hi);
  }
  const __m256i pass = _mm256_cmpgt_epi32(_mm256_srli_epi32(s, 24), st.ref);
  __m256i o = s;
  if constexpr (Blend) {
    const __m256i slo = _mm256_unpacklo_epi8(s, zero), shi = _mm256_unpackhi_epi8(s, zero);
    const __m256i dlo = _mm256_unpacklo_epi8(d, zero), dhi = _mm256_unpackhi_epi8(d, zero);
    const __m256i alo = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(slo, 0xFF), 0xFF);
    const __m256i ahi = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(shi, 0xFF), 0xFF);
    __m256i lo = _mm256_add_epi16(_mm256_mullo_epi16(slo, alo), _mm256_mullo_epi16(dlo, _mm256_xor_si256(alo, low8)));
    __m256i hi = _mm256_add_epi16(_mm256_mullo_epi16(shi, ahi), _mm256_mullo_epi16(dhi, _mm256_xor_si256(ahi, low8)));
    lo = _mm256_mulhi_epu16(_mm256_add_epi16(lo, half), m257);
    hi = _mm256_mulhi_epu16(_mm256_add_epi16(hi, half), m257);
    o = _mm256_packus_epi16(lo, hi);
  }
  return _mm256_blendv_epi8(d, o, pass);
}

// Shades and writes eight source pixels, or the first `left` of them: the lanes
// past the span neither read nor write the target.
template <bool Modulate, bool Blend>
ZK5_AVX2 inline void put8(uint32_t* dst, __m256i s, int left, const Stage& st) {
  if (left >= 8) {
    __m256i* out = reinterpret_cast<__m256i*>(dst);
    _mm256_storeu_si256(out, shade8<Modulate, Blend>(s, _mm256_loadu_si256(out), st));
  } else {
    int* out = reinterpret_cast<int*>(dst);
    const __m256i lanes = firstLanes(left);
    _mm256_maskstore_epi32(out, lanes, shade8<Modulate, Blend>(s, _mm256_maskload_epi32(out, lanes), st));
  }
}

// Bilinear texels along one texture row (dv = 0) at most one texel apart
// (|du| <= 1): per chunk, the two rows are mixed once per column into a row of
// the chunk's columns, then neighbouring columns per pixel.
template <bool Modulate, bool Blend>
ZK5_AVX2 void rowSpan(uint32_t* dst, const SoftTexView& t, uint32_t u, uint32_t v, uint32_t du, int n,
                      const Stage& st) {
  const uint32_t y = (v >> kTexelShift) & t.hmask;
  const __m256i wy = weights(_mm256_set1_epi32(int(v)));
  const uint32_t* r0 = t.pixels + size_t(y) * t.pitch;
  const uint32_t* r1 = r0 + t.pitch;
  const bool rising = int32_t(du) >= 0;
  const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const __m256i steps = _mm256_mullo_epi32(lane, _mm256_set1_epi32(int(du)));
  const __m256i low16 = _mm256_set1_epi32(0xFFFF);
  // Room for whole blocks of columns and the last block's loads.
  uint32_t row[kSpanChunk + 24];
  for (int x = 0; x < n; x += kSpanChunk) {
    const int m = std::min(kSpanChunk, n - x);
    // Columns as 16-bit integer parts of u; the texture's width divides 65536.
    const uint32_t first = u >> kTexelShift, last = (u + du * uint32_t(m - 1)) >> kTexelShift;
    const uint32_t base = rising ? first : last;
    const int count = int(((rising ? last - first : first - last) & 0xFFFF) + 2);
    for (int j = 0; j < count;) {
      const uint32_t col = (base + uint32_t(j)) & t.wmask;
      const int run = std::min(count - j, int(t.width - col));
      // Whole blocks: columns past the run read the border, the next row or
      // the spare pixels, and land where the next run or nothing is kept.
      for (int k = 0; k < run; k += 8) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r0 + col + k));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r1 + col + k));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + j + k), lerp8(a, b, wy));
      }
      j += run;
    }
    // The last block's loads reach up to eight columns past those in use.
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + count), _mm256_setzero_si256());
    row[count + 8] = 0;
    // Eight neighbouring pixels lie on at most eight neighbouring columns from
    // the block's lowest one: two loads from there and a permutation per load.
    const __m256i vbase = _mm256_set1_epi32(int(base));
    for (int i = 0; i < m; i += 8) {
      const uint32_t ui = u + du * uint32_t(i);
      const __m256i vu = _mm256_add_epi32(_mm256_set1_epi32(int(ui)), steps);
      const __m256i j = _mm256_and_si256(_mm256_sub_epi32(_mm256_srli_epi32(vu, kTexelShift), vbase), low16);
      // The block's pixel on the lowest column: its first, or its last in the span.
      const uint32_t lowest = rising ? 0u : uint32_t(std::min(7, m - 1 - i));
      const uint32_t j0 = (((ui + du * lowest) >> kTexelShift) - base) & 0xFFFF;
      const __m256i local = _mm256_sub_epi32(j, _mm256_set1_epi32(int(j0)));
      const __m256i c0 =
          _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + j0)), local);
      const __m256i c1 =
          _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + j0 + 1)), local);
      put8<Modulate, Blend>(dst + x + i, lerp8(c0, c1, weights(vu)), m - i, st);
    }
    u += du * uint32_t(m);
  }
}

// Samples and writes a whole span.
template <bool Bilinear, bool Modulate, bool Blend>
ZK5_AVX2 void textureSpan(uint32_t* dst, const SoftTexView& t, uint32_t u, uint32_t v, uint32_t du, uint32_t dv,
                          int n, const SoftWriteParams& p) {
  const Stage st = stageOf(p);
  if constexpr (Bilinear) {
    if (dv == 0 && (int32_t(du) < 0 ? 0u - du : du) <= uint32_t(kTexelOne)) {
      rowSpan<Modulate, Blend>(dst, t, u, v, du, n, st);
      return;
    }
  }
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
      const __m256i below = _mm256_add_epi32(idx, pitch);
      const __m256i t00 = _mm256_i32gather_epi32(base, idx, 4);
      const __m256i t01 = _mm256_i32gather_epi32(base + 1, idx, 4);
      const __m256i t10 = _mm256_i32gather_epi32(base, below, 4);
      const __m256i t11 = _mm256_i32gather_epi32(base + 1, below, 4);
      const __m256i wy = weights(vv);
      s = lerp8(lerp8(t00, t10, wy), lerp8(t01, t11, wy), weights(vu));
    }
    put8<Modulate, Blend>(dst + i, s, n - i, st);
    vu = _mm256_add_epi32(vu, du8);
    vv = _mm256_add_epi32(vv, dv8);
  }
}

template <bool Modulate, bool Blend>
ZK5_AVX2 void write(uint32_t* dst, const uint32_t* src, int n, const SoftWriteParams& p) {
  const Stage st = stageOf(p);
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
    {{&write<false, false>, &write<false, true>}, {&write<true, false>, &write<true, true>}},
    {&writeConstant<false>, &writeConstant<true>},
};

} // namespace

const SoftSpanKernels* softAvx2Kernels() { return __builtin_cpu_supports("avx2") ? &kAvx2 : nullptr; }

#else

const SoftSpanKernels* softAvx2Kernels() { return nullptr; }

#endif

} // namespace plat
