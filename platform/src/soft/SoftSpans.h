#pragma once
// Span kernels of the software rasteriser: a span is first sampled into a
// buffer of source pixels, then written into the target with the draw's texture
// stage, alpha test and blending. Each kernel is specialised at compile time for
// the states that are constant during a draw; none branches on them per pixel.

#include <cstdint>

#include "soft/SoftPixel.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plat {

// Longest piece of a span sampled at once.
constexpr int kSpanChunk = 64;

// ---- Writing --------------------------------------------------------------------

template <bool Modulate, bool Blend>
inline void writeSpan(uint32_t* dst, const uint32_t* src, int n, const SoftWriteParams& p) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i orMask = _mm_set1_epi32(int(p.orMask));
  const __m128i factor = _mm_unpacklo_epi8(_mm_set1_epi32(int(p.factor)), zero);
  const __m128i half = _mm_set1_epi16(128);
  const __m128i m257 = _mm_set1_epi16(257);
  const __m128i ref = _mm_set1_epi32(p.alphaRef);
  const __m128i low8 = _mm_set1_epi16(0xFF);
  for (; i + 4 <= n; i += 4) {
    __m128i s = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)), orMask);
    if constexpr (Modulate) {
      __m128i lo = _mm_unpacklo_epi8(s, zero), hi = _mm_unpackhi_epi8(s, zero);
      lo = _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(lo, factor), half), m257);
      hi = _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(hi, factor), half), m257);
      s = _mm_packus_epi16(lo, hi);
    }
    const __m128i pass = _mm_cmpgt_epi32(_mm_srli_epi32(s, 24), ref);
    __m128i* out = reinterpret_cast<__m128i*>(dst + i);
    const __m128i d = _mm_loadu_si128(out);
    __m128i o = s;
    if constexpr (Blend) {
      const __m128i slo = _mm_unpacklo_epi8(s, zero), shi = _mm_unpackhi_epi8(s, zero);
      const __m128i dlo = _mm_unpacklo_epi8(d, zero), dhi = _mm_unpackhi_epi8(d, zero);
      const __m128i alo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(slo, 0xFF), 0xFF);
      const __m128i ahi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(shi, 0xFF), 0xFF);
      __m128i lo = _mm_add_epi16(_mm_mullo_epi16(slo, alo), _mm_mullo_epi16(dlo, _mm_xor_si128(alo, low8)));
      __m128i hi = _mm_add_epi16(_mm_mullo_epi16(shi, ahi), _mm_mullo_epi16(dhi, _mm_xor_si128(ahi, low8)));
      lo = _mm_mulhi_epu16(_mm_add_epi16(lo, half), m257);
      hi = _mm_mulhi_epu16(_mm_add_epi16(hi, half), m257);
      o = _mm_packus_epi16(lo, hi);
    }
    _mm_storeu_si128(out, _mm_or_si128(_mm_and_si128(pass, o), _mm_andnot_si128(pass, d)));
  }
#endif
  for (; i < n; ++i) writePixel<Modulate, Blend>(dst + i, src[i], p);
}

// A span of one colour that already passed the alpha test.
template <bool Blend>
inline void writeConstSpan(uint32_t* dst, uint32_t color, int n) {
  if constexpr (!Blend) {
    for (int i = 0; i < n; ++i) dst[i] = color;
  } else {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(128);
    const __m128i m257 = _mm_set1_epi16(257);
    const __m128i s = _mm_unpacklo_epi8(_mm_set1_epi32(int(color)), zero);
    const __m128i a = _mm_set1_epi16(int16_t(color >> 24));
    const __m128i ia = _mm_set1_epi16(int16_t(255 - (color >> 24)));
    const __m128i sa = _mm_add_epi16(_mm_mullo_epi16(s, a), half);
    for (; i + 4 <= n; i += 4) {
      __m128i* out = reinterpret_cast<__m128i*>(dst + i);
      const __m128i d = _mm_loadu_si128(out);
      __m128i lo = _mm_add_epi16(sa, _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), ia));
      __m128i hi = _mm_add_epi16(sa, _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), ia));
      _mm_storeu_si128(out, _mm_packus_epi16(_mm_mulhi_epu16(lo, m257), _mm_mulhi_epu16(hi, m257)));
    }
#endif
    for (; i < n; ++i) dst[i] = blendPixel(color, dst[i]);
  }
}

// ---- Sampling ---------------------------------------------------------------------

// Affine texture coordinates: u, v and their steps in fixed-point texels.
template <bool Bilinear>
inline void sampleAffine(const SoftTexView& t, int64_t u, int64_t v, int64_t du, int64_t dv,
                         uint32_t* out, int n) {
  for (int i = 0; i < n; ++i) {
    out[i] = Bilinear ? sampleBilinear(t, u, v) : samplePoint(t, u, v);
    u += du;
    v += dv;
  }
}

} // namespace plat
