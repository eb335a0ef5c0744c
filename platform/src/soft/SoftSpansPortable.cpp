// The portable span kernels: scalar sampling, writing with SSE2 where the
// compiler targets it, scalar otherwise. They define the pixels every other
// kernel set must reproduce.

#include <atomic>

#include "soft/SoftSpans.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plat {

namespace {

// Fills runs of target pixels from a texture or one colour, and picks the kernel set that does so.
// Textured spans go in pieces of at most kSpanChunk pixels through a stack buffer: texels are
// fetched into it, by sample() or by the perspective loop, then write() tints, tests and blends
// them onto the target. Rectangles and runs are loops over textureSpan(). softSpanKernels() hands
// out the set stored by softChooseKernels(), or the one fastest() finds once when none is stored.
template <bool Bilinear>
void sample(const SoftTexView& t, uint32_t u, uint32_t v, uint32_t du, uint32_t dv, uint32_t* out, int n) {
  for (int i = 0; i < n; ++i) {
    out[i] = Bilinear ? sampleBilinear(t, u, v) : samplePoint(t, u, v);
    u += du;
    v += dv;
  }
}

// Four pixels at a time with SSE2, then writePixel() for the rest. A pixel may fall to either path
// depending on n, so both must round alike.
template <bool Modulate, bool Blend>
void write(uint32_t* dst, const uint32_t* src, int n, const SoftWriteParams& p) {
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
      // (x + 128) * 257 >> 16 is x / 255 rounded, for products up to 255 * 255. A channel of 200
      // with a factor of 128 gives 25600, and 25728 * 257 >> 16 = 100.
      lo = _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(lo, factor), half), m257);
      hi = _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(hi, factor), half), m257);
      s = _mm_packus_epi16(lo, hi);
    }
    // Tests the alpha after forcing and tinting. The shift leaves 0..255, so the signed compare is
    // exact: alpha equal to the reference fails, and a reference of -1 passes even alpha 0.
    const __m128i pass = _mm_cmpgt_epi32(_mm_srli_epi32(s, 24), ref);
    __m128i* out = reinterpret_cast<__m128i*>(dst + i);
    const __m128i d = _mm_loadu_si128(out);
    __m128i o = s;
    if constexpr (Blend) {
      const __m128i slo = _mm_unpacklo_epi8(s, zero), shi = _mm_unpackhi_epi8(s, zero);
      const __m128i dlo = _mm_unpacklo_epi8(d, zero), dhi = _mm_unpackhi_epi8(d, zero);
      // 0xFF picks word 3, the alpha, for all four words of each pixel.
      const __m128i alo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(slo, 0xFF), 0xFF);
      const __m128i ahi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(shi, 0xFF), 0xFF);
      // The xor gives 255 - alpha. The weights sum to 255, so the sum is at most 65025 and fits 16
      // unsigned bits even with the half added. 200 at alpha 128 over 100: 25600 + 12700 = 38300,
      // which rounds to 150.
      __m128i lo = _mm_add_epi16(_mm_mullo_epi16(slo, alo), _mm_mullo_epi16(dlo, _mm_xor_si128(alo, low8)));
      __m128i hi = _mm_add_epi16(_mm_mullo_epi16(shi, ahi), _mm_mullo_epi16(dhi, _mm_xor_si128(ahi, low8)));
      lo = _mm_mulhi_epu16(_mm_add_epi16(lo, half), m257);
      hi = _mm_mulhi_epu16(_mm_add_epi16(hi, half), m257);
      o = _mm_packus_epi16(lo, hi);
    }
    // All four pixels are stored; those that failed the test get back the value just loaded.
    _mm_storeu_si128(out, _mm_or_si128(_mm_and_si128(pass, o), _mm_andnot_si128(pass, d)));
  }
#endif
  for (; i < n; ++i) writePixel<Modulate, Blend>(dst + i, src[i], p);
}

// Applies no alpha test, forced channels or tint. Without blending the colour is stored as it is,
// alpha included.
template <bool Blend>
void writeConstant(uint32_t* dst, uint32_t colour, int n) {
  if constexpr (!Blend) {
    for (int i = 0; i < n; ++i) dst[i] = colour;
  } else {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i m257 = _mm_set1_epi16(257);
    const __m128i s = _mm_unpacklo_epi8(_mm_set1_epi32(int(colour)), zero);
    const __m128i ia = _mm_set1_epi16(int16_t(255 - (colour >> 24)));
    // The source's share and the rounding half are the same for every pixel, so one vector serves
    // both the low and high halves of each block.
    const __m128i sa = _mm_add_epi16(_mm_mullo_epi16(s, _mm_set1_epi16(int16_t(colour >> 24))), _mm_set1_epi16(128));
    for (; i + 4 <= n; i += 4) {
      __m128i* out = reinterpret_cast<__m128i*>(dst + i);
      const __m128i d = _mm_loadu_si128(out);
      const __m128i lo = _mm_add_epi16(sa, _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), ia));
      const __m128i hi = _mm_add_epi16(sa, _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), ia));
      _mm_storeu_si128(out, _mm_packus_epi16(_mm_mulhi_epu16(lo, m257), _mm_mulhi_epu16(hi, m257)));
    }
#endif
    for (; i < n; ++i) dst[i] = blendPixel(colour, dst[i]);
  }
}

template <bool Bilinear, bool Modulate, bool Blend>
void textureSpan(uint32_t* dst, const SoftTexView& t, uint32_t u, uint32_t v, uint32_t du, uint32_t dv, int n,
                 const SoftWriteParams& p) {
  uint32_t buffer[kSpanBuffer];
  for (int x = 0; x < n; x += kSpanChunk) {
    const int m = n - x < kSpanChunk ? n - x : kSpanChunk;
    sample<Bilinear>(t, u, v, du, dv, buffer, m);
    write<Modulate, Blend>(dst + x, buffer, m, p);
    // sample() steps its own copies, so the span's coordinates are moved on here. Unsigned
    // wrapping makes this equal to m single steps, for negative steps too.
    u += du * uint32_t(m);
    v += dv * uint32_t(m);
  }
}

template <bool Bilinear, bool Modulate, bool Blend>
void textureRect(uint32_t* dst, uint32_t pitch, int rows, const SoftTexView& t, uint32_t u, uint32_t v, uint32_t du,
                 uint32_t dv, uint32_t duRow, uint32_t dvRow, int n, const SoftWriteParams& p) {
  // pitch counts pixels, not bytes, and each row starts from the row steps, not from where the
  // last span ended.
  for (int r = 0; r < rows; ++r, dst += pitch, u += duRow, v += dvRow)
    textureSpan<Bilinear, Modulate, Blend>(dst, t, u, v, du, dv, n, p);
}

template <bool Bilinear, bool Modulate, bool Blend>
void textureRuns(const SoftSpanRun* runs, int count, const SoftTexView& t, uint32_t du, uint32_t dv,
                 const SoftWriteParams& p) {
  for (int r = 0; r < count; ++r)
    textureSpan<Bilinear, Modulate, Blend>(runs[r].dst, t, runs[r].u, runs[r].v, du, dv, runs[r].n, p);
}

template <bool Bilinear, bool Modulate, bool Blend>
void perspectiveSpan(uint32_t* dst, const SoftTexView& t, const SoftPerspective& planes, int x0, int y, int n,
                     const SoftWriteParams& p) {
  uint32_t buffer[kSpanBuffer];
  for (int x = 0; x < n; x += kSpanChunk) {
    const int m = n - x < kSpanChunk ? n - x : kSpanChunk;
    for (int k = 0; k < m; ++k) {
      // Worked out afresh for each pixel instead of stepped, so no error builds up along the span
      // and the piece size cannot change the result.
      const double px = x0 + x + k;
      const double q = 1.0 / planes.w.at(px, y);
      double su = planes.uw.at(px, y) * q, sv = planes.vw.at(px, y) * q;
      if constexpr (Bilinear) {
        // Moves texel centres onto whole numbers: 3.5 becomes 3.0, texel 3 with no share of its
        // neighbour. sample() makes no such shift, taking its coordinates as given.
        su -= 0.5;
        sv -= 0.5;
      }
      const uint32_t fu = uint32_t(toFixed(su)), fv = uint32_t(toFixed(sv));
      buffer[k] = Bilinear ? sampleBilinear(t, fu, fv) : samplePoint(t, fu, fv);
    }
    write<Modulate, Blend>(dst + x, buffer, m, p);
  }
}

// This file's kernels, by their states.
struct Kernels {
  template <bool Bilinear, bool Modulate, bool Blend>
  static constexpr SoftSpanKernels::TextureSpan spanKernel = &textureSpan<Bilinear, Modulate, Blend>;
  template <bool Bilinear, bool Modulate, bool Blend>
  static constexpr SoftSpanKernels::TextureRect rectKernel = &textureRect<Bilinear, Modulate, Blend>;
  template <bool Modulate, bool Blend>
  static constexpr SoftSpanKernels::Write writeKernel = &write<Modulate, Blend>;
  template <bool Blend>
  static constexpr SoftSpanKernels::WriteConstant constantKernel = &writeConstant<Blend>;
  template <bool Bilinear, bool Modulate, bool Blend>
  static constexpr SoftSpanKernels::PerspectiveSpan perspectiveKernel = &perspectiveSpan<Bilinear, Modulate, Blend>;
  template <bool Bilinear, bool Modulate, bool Blend>
  static constexpr SoftSpanKernels::TextureRuns runsKernel = &textureRuns<Bilinear, Modulate, Blend>;
};

const SoftSpanKernels kPortable = softKernelTable<Kernels>();

// The set tests chose, or null for the fastest.
std::atomic<const SoftSpanKernels*> g_chosen{nullptr};

const SoftSpanKernels& fastest() {
  static const SoftSpanKernels* const best = [] {
    const SoftSpanKernels* found = &kPortable;
    for (const char* name : kSoftKernelSets) {
      // The last available set wins, so kSoftKernelSets must run from slowest to fastest. The
      // portable set stands when no other is found.
      if (const SoftSpanKernels* k = softKernelSet(name)) found = k;
    }
    return found;
  }();
  return *best;
}

} // namespace

// Null for an unknown name; callers must also expect null from the two vector sets.
const SoftSpanKernels* softKernelSet(std::string_view name) {
  if (name == "portable") return &kPortable;
  if (name == "avx2") return softAvx2Kernels();
  if (name == "avx512") return softAvx512Kernels();
  return nullptr;
}

const SoftSpanKernels& softSpanKernels() {
  const SoftSpanKernels* chosen = g_chosen.load(std::memory_order_relaxed);
  return chosen ? *chosen : fastest();
}

// An empty name returns to the fastest set. A name that yields no set returns false and leaves the
// earlier choice in place. References already handed out by softSpanKernels() keep to their old
// table.
bool softChooseKernels(std::string_view name) {
  const SoftSpanKernels* k = name.empty() ? nullptr : softKernelSet(name);
  if (!name.empty() && !k) return false;
  g_chosen.store(k);
  return true;
}

} // namespace plat
