#pragma once
// Span kernels of the software rasteriser: a span is first sampled into a
// buffer of source pixels, then written into the target with the draw's texture
// stage, alpha test and blending. Each kernel is specialised for the states that
// are constant during a draw; none branches on them per pixel. The kernels come
// as a set chosen once for the processor (vector units used when present); every
// set computes the same pixels.

#include <cstdint>
#include <string_view>

#include "soft/SoftPixel.h"

namespace plat {

// Longest piece of a span sampled at once, and the room a buffer of source
// pixels needs.
constexpr int kSpanChunk = 256;
constexpr int kSpanBuffer = kSpanChunk + 8;

// A plane of an attribute, a + b x + c y at pixel (x, y).
struct SoftPlane {
  double a = 0, b = 0, c = 0;
  double at(double x, double y) const { return a + b * x + c * y; }
};

// What a perspective-correct span interpolates: 1/w, and u/w and v/w in
// texels.
struct SoftPerspective {
  SoftPlane w, uw, vw;
};

// A span of a polygon: n pixels from dst, the first sampled at u, v (fixed
// point).
struct SoftSpanRun {
  uint32_t* dst;
  uint32_t u, v;
  int n;
};

struct SoftSpanKernels {
  // Samples n texels at u + i du, v + i dv (fixed point, wrapping), i = 0 ..
  // n - 1, and writes them through the texture stage, the alpha test and,
  // with Blend, blending.
  using TextureSpan = void (*)(uint32_t* dst, const SoftTexView& t, uint32_t u, uint32_t v, uint32_t du,
                               uint32_t dv, int n, const SoftWriteParams& p);
  // rows spans of n pixels, row r at dst + r x pitch from u + r x duRow,
  // v + r x dvRow, each as TextureSpan draws it.
  using TextureRect = void (*)(uint32_t* dst, uint32_t pitch, int rows, const SoftTexView& t, uint32_t u,
                               uint32_t v, uint32_t du, uint32_t dv, uint32_t duRow, uint32_t dvRow, int n,
                               const SoftWriteParams& p);
  // Writes source pixels the same way. src has room for n rounded up to a
  // multiple of 8; the spare entries are read and ignored.
  using Write = void (*)(uint32_t* dst, const uint32_t* src, int n, const SoftWriteParams& p);
  // One colour that passed the alpha test.
  using WriteConstant = void (*)(uint32_t* dst, uint32_t colour, int n);
  // n pixels of row y from x0 on, dst at the first, corrected for
  // perspective: pixel x samples at the planes' uw / w and vw / w at (x, y)
  // (1 / w first, then the two products), less half a texel for bilinear,
  // each made fixed point by toFixed; then written as TextureSpan writes.
  using PerspectiveSpan = void (*)(uint32_t* dst, const SoftTexView& t, const SoftPerspective& planes, int x0, int y,
                                   int n, const SoftWriteParams& p);
  // count spans of one polygon (on rows of their own) in steps of du, dv,
  // each as TextureSpan draws it; what depends only on the draw and the
  // steps is worked out once for all of them.
  using TextureRuns = void (*)(const SoftSpanRun* runs, int count, const SoftTexView& t, uint32_t du, uint32_t dv,
                               const SoftWriteParams& p);

  TextureSpan textureSpan[2][2][2];  // [bilinear][modulate][blend]
  TextureRect textureRect[2][2][2];
  Write write[2][2];                 // [modulate][blend]
  WriteConstant writeConstant[2];    // [blend]
  PerspectiveSpan perspectiveSpan[2][2][2];  // [bilinear][modulate][blend]
  TextureRuns textureRuns[2][2][2];          // [bilinear][modulate][blend]
};

// The table of a set whose kernels are Set's templates spanKernel,
// rectKernel, writeKernel, constantKernel, perspectiveKernel and runsKernel,
// one function for each combination of states.
template <class Set>
constexpr SoftSpanKernels softKernelTable() {
  return {
      {{{Set::template spanKernel<false, false, false>, Set::template spanKernel<false, false, true>},
        {Set::template spanKernel<false, true, false>, Set::template spanKernel<false, true, true>}},
       {{Set::template spanKernel<true, false, false>, Set::template spanKernel<true, false, true>},
        {Set::template spanKernel<true, true, false>, Set::template spanKernel<true, true, true>}}},
      {{{Set::template rectKernel<false, false, false>, Set::template rectKernel<false, false, true>},
        {Set::template rectKernel<false, true, false>, Set::template rectKernel<false, true, true>}},
       {{Set::template rectKernel<true, false, false>, Set::template rectKernel<true, false, true>},
        {Set::template rectKernel<true, true, false>, Set::template rectKernel<true, true, true>}}},
      {{Set::template writeKernel<false, false>, Set::template writeKernel<false, true>},
       {Set::template writeKernel<true, false>, Set::template writeKernel<true, true>}},
      {Set::template constantKernel<false>, Set::template constantKernel<true>},
      {{{Set::template perspectiveKernel<false, false, false>, Set::template perspectiveKernel<false, false, true>},
        {Set::template perspectiveKernel<false, true, false>, Set::template perspectiveKernel<false, true, true>}},
       {{Set::template perspectiveKernel<true, false, false>, Set::template perspectiveKernel<true, false, true>},
        {Set::template perspectiveKernel<true, true, false>, Set::template perspectiveKernel<true, true, true>}}},
      {{{Set::template runsKernel<false, false, false>, Set::template runsKernel<false, false, true>},
        {Set::template runsKernel<false, true, false>, Set::template runsKernel<false, true, true>}},
       {{Set::template runsKernel<true, false, false>, Set::template runsKernel<true, false, true>},
        {Set::template runsKernel<true, true, false>, Set::template runsKernel<true, true, true>}}},
  };
}

// The sets of this build by name, slowest first: plain code for every
// processor, then the vector sets.
inline constexpr const char* kSoftKernelSets[] = {"portable", "avx2", "avx512"};
// The set of that name; null when this build has none or the processor lacks
// an instruction set it uses.
const SoftSpanKernels* softKernelSet(std::string_view name);
// The set in use: the one chosen by softChooseKernels, else the fastest the
// processor runs.
const SoftSpanKernels& softSpanKernels();
// Tests: draw with the named set from now on, or again with the fastest for
// an empty name. False, changing nothing, for a set the processor does not run.
bool softChooseKernels(std::string_view name);

// The vector sets, null where the processor lacks what they use.
const SoftSpanKernels* softAvx2Kernels();
const SoftSpanKernels* softAvx512Kernels();

} // namespace plat
