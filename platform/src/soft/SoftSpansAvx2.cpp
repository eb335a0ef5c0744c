// Span kernels for processors with AVX2: the vector kernels (SoftSpansVector.h)
// on eight 32-bit lanes of 256-bit vectors. Everything here is compiled for
// AVX2 by a target attribute and kept to this file, so that the rest of the
// build stays baseline x86-64.

#include "soft/SoftSpans.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define ZK5_SPAN_TARGET __attribute__((target("avx2")))
#endif

namespace plat {

#if defined(ZK5_SPAN_TARGET)

namespace {

// The lanes of the AVX2 kernels. A lane mask is a vector whose lanes are all
// ones or all zeros.
struct Avx2Lanes {
  using V = __m256i;
  using M = __m256i;
  static constexpr int kLanes = 8;
  // Span tails are written pixel by pixel where a kernel has no block to
  // spare (masked stores cost more than a few scalar ones).
  static constexpr bool kMaskedTails = false;
  // A permutation of two vectors (permute2) is two and a blend, dearer than
  // one of each vector and a blend of the two.
  static constexpr bool kOnePermute2 = false;

  ZK5_SPAN_TARGET static V load(const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const V*>(p)); }
  ZK5_SPAN_TARGET static void store(uint32_t* p, V v) { _mm256_storeu_si256(reinterpret_cast<V*>(p), v); }
  // The first n lanes from p; a buffer of source pixels has room for whole blocks.
  ZK5_SPAN_TARGET static V loadFirst(const uint32_t* p, int) { return load(p); }
  ZK5_SPAN_TARGET static V maskLoad(const uint32_t* p, M m) {
    return _mm256_maskload_epi32(reinterpret_cast<const int*>(p), m);
  }
  ZK5_SPAN_TARGET static void maskStore(uint32_t* p, M m, V v) {
    _mm256_maskstore_epi32(reinterpret_cast<int*>(p), m, v);
  }
  // The first n lanes (1 to 7) to p, by four, two and one: a masked store
  // costs several times as much.
  ZK5_SPAN_TARGET static void storeFirst(uint32_t* p, V v, int n) {
    __m128i x = _mm256_castsi256_si128(v);
    if (n & 4) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p), x);
      x = _mm256_extracti128_si256(v, 1);
      p += 4;
    }
    if (n & 2) {
      _mm_storel_epi64(reinterpret_cast<__m128i*>(p), x);
      x = _mm_srli_si128(x, 8);
      p += 2;
    }
    if (n & 1) *p = uint32_t(_mm_cvtsi128_si32(x));
  }

  ZK5_SPAN_TARGET static V set1(uint32_t x) { return _mm256_set1_epi32(int(x)); }
  ZK5_SPAN_TARGET static V set16(int16_t x) { return _mm256_set1_epi16(x); }
  ZK5_SPAN_TARGET static V zero() { return _mm256_setzero_si256(); }
  ZK5_SPAN_TARGET static V lanes() { return _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7); }

  ZK5_SPAN_TARGET static V add32(V a, V b) { return _mm256_add_epi32(a, b); }
  ZK5_SPAN_TARGET static V sub32(V a, V b) { return _mm256_sub_epi32(a, b); }
  ZK5_SPAN_TARGET static V mul32(V a, V b) { return _mm256_mullo_epi32(a, b); }
  template <int k>
  ZK5_SPAN_TARGET static V shl32(V a) {
    return _mm256_slli_epi32(a, k);
  }
  template <int k>
  ZK5_SPAN_TARGET static V shr32(V a) {
    return _mm256_srli_epi32(a, k);
  }
  ZK5_SPAN_TARGET static V and_(V a, V b) { return _mm256_and_si256(a, b); }
  ZK5_SPAN_TARGET static V or_(V a, V b) { return _mm256_or_si256(a, b); }
  ZK5_SPAN_TARGET static V xor_(V a, V b) { return _mm256_xor_si256(a, b); }
  // b without the bits of a.
  ZK5_SPAN_TARGET static V andNot(V a, V b) { return _mm256_andnot_si256(a, b); }

  ZK5_SPAN_TARGET static V add16(V a, V b) { return _mm256_add_epi16(a, b); }
  ZK5_SPAN_TARGET static V sub16(V a, V b) { return _mm256_sub_epi16(a, b); }
  ZK5_SPAN_TARGET static V mul16(V a, V b) { return _mm256_mullo_epi16(a, b); }
  // The upper 16 bits of the unsigned products.
  ZK5_SPAN_TARGET static V mulHigh16(V a, V b) { return _mm256_mulhi_epu16(a, b); }
  // The upper 16 bits of the signed products.
  ZK5_SPAN_TARGET static V mulHighSigned16(V a, V b) { return _mm256_mulhi_epi16(a, b); }
  template <int k>
  ZK5_SPAN_TARGET static V shr16(V a) {
    return _mm256_srli_epi16(a, k);
  }
  template <int k>
  ZK5_SPAN_TARGET static V shl16(V a) {
    return _mm256_slli_epi16(a, k);
  }

  // A shuffle pattern of 16 bytes (-1 clears) for each 128-bit lane.
  ZK5_SPAN_TARGET static V bytes(const int8_t (&p)[16]) {
    return _mm256_setr_epi8(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10], p[11], p[12], p[13],
                            p[14], p[15], p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10], p[11],
                            p[12], p[13], p[14], p[15]);
  }
  ZK5_SPAN_TARGET static V shuffleBytes(V v, V pattern) { return _mm256_shuffle_epi8(v, pattern); }
  ZK5_SPAN_TARGET static V unpackLow8(V a, V b) { return _mm256_unpacklo_epi8(a, b); }
  ZK5_SPAN_TARGET static V unpackHigh8(V a, V b) { return _mm256_unpackhi_epi8(a, b); }
  ZK5_SPAN_TARGET static V packUnsigned16(V a, V b) { return _mm256_packus_epi16(a, b); }

  // Lane i of the result is lane idx[i] of v (the lowest three bits).
  ZK5_SPAN_TARGET static V permute(V v, V idx) { return _mm256_permutevar8x32_epi32(v, idx); }
  // Lane i of the result is lane idx[i] of a beside b (the lowest four bits:
  // a's lanes, then b's): both permuted, and b's lanes taken where bit 3 is set.
  ZK5_SPAN_TARGET static V permute2(V a, V b, V idx) {
    return _mm256_castps_si256(_mm256_blendv_ps(_mm256_castsi256_ps(permute(a, idx)), _mm256_castsi256_ps(permute(b, idx)),
                                                _mm256_castsi256_ps(_mm256_slli_epi32(idx, 28))));
  }
  // Lanes 1 to 7 of a, then lane 0 of b.
  ZK5_SPAN_TARGET static V nextLane(V a, V b) {
    const V rotate = _mm256_setr_epi32(1, 2, 3, 4, 5, 6, 7, 0);
    return _mm256_blend_epi32(permute(a, rotate), permute(b, rotate), 0x80);
  }

  ZK5_SPAN_TARGET static V gather(const uint32_t* base, V idx) {
    return _mm256_i32gather_epi32(reinterpret_cast<const int*>(base), idx, 4);
  }
  // A block's texel indices, one a lane, where scalar code reads them: the
  // processors this set runs on gather more slowly than they load.
  struct Pairs {
    alignas(32) uint32_t at[8];
  };
  ZK5_SPAN_TARGET static Pairs pairIndices(V idx) {
    Pairs p;
    _mm256_store_si256(reinterpret_cast<V*>(p.at), idx);
    return p;
  }
  // The texel at each index from texels into first, its right-hand neighbour
  // into second: a 64-bit load of each pair, pixels 0 1 4 5 and 2 3 6 7 put
  // together so that taking the pairs apart puts the texels back in order.
  ZK5_SPAN_TARGET static __m128i texelPairs(const uint32_t* texels, uint32_t a, uint32_t b) {
    long long second;
    std::memcpy(&second, texels + b, sizeof second);
    return _mm_insert_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(texels + a)), second, 1);
  }
  ZK5_SPAN_TARGET static void gatherPairs(const uint32_t* texels, const Pairs& p, V& first, V& second) {
    const __m256 lo = _mm256_castsi256_ps(_mm256_inserti128_si256(
        _mm256_castsi128_si256(texelPairs(texels, p.at[0], p.at[1])), texelPairs(texels, p.at[4], p.at[5]), 1));
    const __m256 hi = _mm256_castsi256_ps(_mm256_inserti128_si256(
        _mm256_castsi128_si256(texelPairs(texels, p.at[2], p.at[3])), texelPairs(texels, p.at[6], p.at[7]), 1));
    first = _mm256_castps_si256(_mm256_shuffle_ps(lo, hi, _MM_SHUFFLE(2, 0, 2, 0)));
    second = _mm256_castps_si256(_mm256_shuffle_ps(lo, hi, _MM_SHUFFLE(3, 1, 3, 1)));
  }

  // Lane masks: a > b and a == b (signed), the first n lanes (0 <= n <= 8),
  // lanes in both, one bit per lane, and b where m is set, else a.
  ZK5_SPAN_TARGET static M greater(V a, V b) { return _mm256_cmpgt_epi32(a, b); }
  ZK5_SPAN_TARGET static M equal(V a, V b) { return _mm256_cmpeq_epi32(a, b); }
  ZK5_SPAN_TARGET static M firstLanes(int n) { return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), lanes()); }
  ZK5_SPAN_TARGET static M both(M a, M b) { return _mm256_and_si256(a, b); }
  ZK5_SPAN_TARGET static unsigned bits(M m) { return unsigned(_mm256_movemask_ps(_mm256_castsi256_ps(m))); }
  // Whether no lane of a has any of the bits of b.
  ZK5_SPAN_TARGET static bool noneOf(V a, V b) { return _mm256_testz_si256(a, b) != 0; }
  // A blend of 32-bit lanes by their top bits: a lane mask's lanes are all
  // ones or all zeros, and a byte blend would have each lane's bytes made
  // from its mask again.
  ZK5_SPAN_TARGET static V select(M m, V a, V b) {
    return _mm256_castps_si256(
        _mm256_blendv_ps(_mm256_castsi256_ps(a), _mm256_castsi256_ps(b), _mm256_castsi256_ps(m)));
  }
};

// Doubles for the perspective spans: four to a vector, a block's coordinates
// in two. Each operation is the scalar one on every lane.
struct Avx2Doubles {
  using D = __m256d;
  static constexpr int kLanes = 4;

  ZK5_SPAN_TARGET static D set1(double x) { return _mm256_set1_pd(x); }
  ZK5_SPAN_TARGET static D lanes() { return _mm256_setr_pd(0, 1, 2, 3); }
  ZK5_SPAN_TARGET static D add(D a, D b) { return _mm256_add_pd(a, b); }
  ZK5_SPAN_TARGET static D sub(D a, D b) { return _mm256_sub_pd(a, b); }
  ZK5_SPAN_TARGET static D mul(D a, D b) { return _mm256_mul_pd(a, b); }
  ZK5_SPAN_TARGET static D div(D a, D b) { return _mm256_div_pd(a, b); }
  // a > b ? a : b, and a < b ? a : b.
  ZK5_SPAN_TARGET static D max(D a, D b) { return _mm256_max_pd(a, b); }
  ZK5_SPAN_TARGET static D min(D a, D b) { return _mm256_min_pd(a, b); }
  ZK5_SPAN_TARGET static D floor(D a) { return _mm256_round_pd(a, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC); }
  // 0 in the lanes that hold NaN.
  ZK5_SPAN_TARGET static D zeroNaN(D a) { return _mm256_and_pd(a, _mm256_cmp_pd(a, a, _CMP_ORD_Q)); }
  // The low 32 bits of each lane of a, then of b, as one vector of 32-bit lanes.
  ZK5_SPAN_TARGET static __m256i lowWords(D a, D b) {
    const __m256 low = _mm256_shuffle_ps(_mm256_castpd_ps(a), _mm256_castpd_ps(b), _MM_SHUFFLE(2, 0, 2, 0));
    return _mm256_permute4x64_epi64(_mm256_castps_si256(low), _MM_SHUFFLE(3, 1, 2, 0));
  }
};

using Vec = Avx2Lanes;
using Dbl = Avx2Doubles;

#include "soft/SoftSpansVector.h"

} // namespace

const SoftSpanKernels* softAvx2Kernels() { return __builtin_cpu_supports("avx2") ? &kVectorKernels : nullptr; }

#else

const SoftSpanKernels* softAvx2Kernels() { return nullptr; }

#endif

} // namespace plat
