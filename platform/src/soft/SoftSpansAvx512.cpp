// Span kernels for processors with AVX-512 (F and BW): the vector kernels
// (SoftSpansVector.h) on sixteen 32-bit lanes of 512-bit vectors, with mask
// registers for the alpha test and the span tails. Everything here is
// compiled for AVX-512 by a target attribute and kept to this file, so that
// the rest of the build stays baseline x86-64.

#include "soft/SoftSpans.h"

#include <algorithm>

#if defined(__x86_64__) && defined(__GNUC__)
// GCC 12's AVX-512 intrinsics start some results from a deliberately
// undefined vector, and it warns of them where they are inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop
#define ZK5_SPAN_TARGET __attribute__((target("avx512f,avx512bw")))
#endif

namespace plat {

#if defined(ZK5_SPAN_TARGET)

namespace {

// The lanes of the AVX-512 kernels. A lane mask is a mask register, one bit
// per lane.
struct Avx512Lanes {
  using V = __m512i;
  using M = __mmask16;
  using Pairs = __m512i;
  static constexpr int kLanes = 16;
  // Span tails are read and written through masks.
  static constexpr bool kMaskedTails = true;
  // A permutation of two vectors (permute2) is one instruction.
  static constexpr bool kOnePermute2 = true;

  ZK5_SPAN_TARGET static V load(const uint32_t* p) { return _mm512_loadu_si512(p); }
  ZK5_SPAN_TARGET static void store(uint32_t* p, V v) { _mm512_storeu_si512(p, v); }
  // The first n lanes from p, the others zero; nothing past them is read.
  ZK5_SPAN_TARGET static V loadFirst(const uint32_t* p, int n) { return maskLoad(p, firstLanes(n)); }
  ZK5_SPAN_TARGET static V maskLoad(const uint32_t* p, M m) { return _mm512_maskz_loadu_epi32(m, p); }
  ZK5_SPAN_TARGET static void maskStore(uint32_t* p, M m, V v) { _mm512_mask_storeu_epi32(p, m, v); }
  // The first n lanes (1 to 15) to p.
  ZK5_SPAN_TARGET static void storeFirst(uint32_t* p, V v, int n) { maskStore(p, firstLanes(n), v); }

  ZK5_SPAN_TARGET static V set1(uint32_t x) { return _mm512_set1_epi32(int(x)); }
  ZK5_SPAN_TARGET static V set16(int16_t x) { return _mm512_set1_epi16(x); }
  ZK5_SPAN_TARGET static V zero() { return _mm512_setzero_si512(); }
  ZK5_SPAN_TARGET static V lanes() { return _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15); }

  ZK5_SPAN_TARGET static V add32(V a, V b) { return _mm512_add_epi32(a, b); }
  ZK5_SPAN_TARGET static V sub32(V a, V b) { return _mm512_sub_epi32(a, b); }
  ZK5_SPAN_TARGET static V mul32(V a, V b) { return _mm512_mullo_epi32(a, b); }
  template <int k>
  ZK5_SPAN_TARGET static V shl32(V a) {
    return _mm512_slli_epi32(a, k);
  }
  template <int k>
  ZK5_SPAN_TARGET static V shr32(V a) {
    return _mm512_srli_epi32(a, k);
  }
  ZK5_SPAN_TARGET static V and_(V a, V b) { return _mm512_and_si512(a, b); }
  ZK5_SPAN_TARGET static V or_(V a, V b) { return _mm512_or_si512(a, b); }
  ZK5_SPAN_TARGET static V xor_(V a, V b) { return _mm512_xor_si512(a, b); }
  // b without the bits of a.
  ZK5_SPAN_TARGET static V andNot(V a, V b) { return _mm512_andnot_si512(a, b); }

  ZK5_SPAN_TARGET static V add16(V a, V b) { return _mm512_add_epi16(a, b); }
  ZK5_SPAN_TARGET static V sub16(V a, V b) { return _mm512_sub_epi16(a, b); }
  ZK5_SPAN_TARGET static V mul16(V a, V b) { return _mm512_mullo_epi16(a, b); }
  // The upper 16 bits of the unsigned products.
  ZK5_SPAN_TARGET static V mulHigh16(V a, V b) { return _mm512_mulhi_epu16(a, b); }
  // The upper 16 bits of the signed products.
  ZK5_SPAN_TARGET static V mulHighSigned16(V a, V b) { return _mm512_mulhi_epi16(a, b); }
  template <int k>
  ZK5_SPAN_TARGET static V shr16(V a) {
    return _mm512_srli_epi16(a, k);
  }
  template <int k>
  ZK5_SPAN_TARGET static V shl16(V a) {
    return _mm512_slli_epi16(a, k);
  }

  // A shuffle pattern of 16 bytes (-1 clears) for each 128-bit lane.
  ZK5_SPAN_TARGET static V bytes(const int8_t (&p)[16]) {
    return _mm512_broadcast_i32x4(_mm_setr_epi8(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10],
                                                p[11], p[12], p[13], p[14], p[15]));
  }
  ZK5_SPAN_TARGET static V shuffleBytes(V v, V pattern) { return _mm512_shuffle_epi8(v, pattern); }
  ZK5_SPAN_TARGET static V unpackLow8(V a, V b) { return _mm512_unpacklo_epi8(a, b); }
  ZK5_SPAN_TARGET static V unpackHigh8(V a, V b) { return _mm512_unpackhi_epi8(a, b); }
  ZK5_SPAN_TARGET static V packUnsigned16(V a, V b) { return _mm512_packus_epi16(a, b); }

  // Lane i of the result is lane idx[i] of v (the lowest four bits).
  ZK5_SPAN_TARGET static V permute(V v, V idx) { return _mm512_permutexvar_epi32(idx, v); }
  // Lane i of the result is lane idx[i] of a beside b (the lowest five bits:
  // a's lanes, then b's).
  ZK5_SPAN_TARGET static V permute2(V a, V b, V idx) { return _mm512_permutex2var_epi32(a, idx, b); }
  // Lanes 1 to 15 of a, then lane 0 of b: one lane align.
  ZK5_SPAN_TARGET static V nextLane(V a, V b) { return _mm512_alignr_epi32(b, a, 1); }

  ZK5_SPAN_TARGET static V gather(const uint32_t* base, V idx) { return _mm512_i32gather_epi32(idx, base, 4); }
  // Indices in the order gatherPairs takes them: the pixels 0 1 4 5 8 9 12 13
  // and 2 3 6 7 10 11 14 15, so that taking the gathered pairs apart puts the
  // texels back in order.
  ZK5_SPAN_TARGET static Pairs pairIndices(V idx) {
    return _mm512_permutexvar_epi64(_mm512_setr_epi64(0, 2, 4, 6, 1, 3, 5, 7), idx);
  }
  // The texel at each index from texels into first, its right-hand neighbour
  // into second: two gathers of eight 64-bit pairs.
  ZK5_SPAN_TARGET static void gatherPairs(const uint32_t* texels, Pairs pairs, V& first, V& second) {
    const __m512 lo = _mm512_castsi512_ps(_mm512_i32gather_epi64(_mm512_castsi512_si256(pairs), texels, 4));
    const __m512 hi = _mm512_castsi512_ps(_mm512_i32gather_epi64(_mm512_extracti64x4_epi64(pairs, 1), texels, 4));
    first = _mm512_castps_si512(_mm512_shuffle_ps(lo, hi, _MM_SHUFFLE(2, 0, 2, 0)));
    second = _mm512_castps_si512(_mm512_shuffle_ps(lo, hi, _MM_SHUFFLE(3, 1, 3, 1)));
  }

  // Lane masks: a > b and a == b (signed), the first n lanes (0 <= n <= 16),
  // lanes in both, one bit per lane, and b where m is set, else a.
  ZK5_SPAN_TARGET static M greater(V a, V b) { return _mm512_cmpgt_epi32_mask(a, b); }
  ZK5_SPAN_TARGET static M equal(V a, V b) { return _mm512_cmpeq_epi32_mask(a, b); }
  ZK5_SPAN_TARGET static M firstLanes(int n) { return M((1u << n) - 1); }
  ZK5_SPAN_TARGET static M both(M a, M b) { return M(a & b); }
  ZK5_SPAN_TARGET static unsigned bits(M m) { return m; }
  // Whether no lane of a has any of the bits of b.
  ZK5_SPAN_TARGET static bool noneOf(V a, V b) { return _mm512_test_epi32_mask(a, b) == 0; }
  ZK5_SPAN_TARGET static V select(M m, V a, V b) { return _mm512_mask_blend_epi32(m, a, b); }
};

// Doubles for the perspective spans: eight to a vector, a block's
// coordinates in two. Each operation is the scalar one on every lane.
struct Avx512Doubles {
  using D = __m512d;
  static constexpr int kLanes = 8;

  ZK5_SPAN_TARGET static D set1(double x) { return _mm512_set1_pd(x); }
  ZK5_SPAN_TARGET static D lanes() { return _mm512_setr_pd(0, 1, 2, 3, 4, 5, 6, 7); }
  ZK5_SPAN_TARGET static D add(D a, D b) { return _mm512_add_pd(a, b); }
  ZK5_SPAN_TARGET static D sub(D a, D b) { return _mm512_sub_pd(a, b); }
  ZK5_SPAN_TARGET static D mul(D a, D b) { return _mm512_mul_pd(a, b); }
  ZK5_SPAN_TARGET static D div(D a, D b) { return _mm512_div_pd(a, b); }
  // a > b ? a : b, and a < b ? a : b.
  ZK5_SPAN_TARGET static D max(D a, D b) { return _mm512_max_pd(a, b); }
  ZK5_SPAN_TARGET static D min(D a, D b) { return _mm512_min_pd(a, b); }
  ZK5_SPAN_TARGET static D floor(D a) { return _mm512_roundscale_pd(a, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC); }
  // 0 in the lanes that hold NaN.
  ZK5_SPAN_TARGET static D zeroNaN(D a) { return _mm512_maskz_mov_pd(_mm512_cmp_pd_mask(a, a, _CMP_ORD_Q), a); }
  // The low 32 bits of each lane of a, then of b, as one vector of 32-bit lanes.
  ZK5_SPAN_TARGET static __m512i lowWords(D a, D b) {
    const __m256i low = _mm512_cvtepi64_epi32(_mm512_castpd_si512(a));
    const __m256i high = _mm512_cvtepi64_epi32(_mm512_castpd_si512(b));
    return _mm512_inserti64x4(_mm512_castsi256_si512(low), high, 1);
  }
};

using Vec = Avx512Lanes;
using Dbl = Avx512Doubles;

#include "soft/SoftSpansVector.h"

} // namespace

const SoftSpanKernels* softAvx512Kernels() {
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") ? &kVectorKernels : nullptr;
}

#else

const SoftSpanKernels* softAvx512Kernels() { return nullptr; }

#endif

} // namespace plat
