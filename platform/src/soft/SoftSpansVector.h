// The vector span kernels, written once over a lane-traits class: kLanes
// pixels at a time, texels fetched with gathers or, along a texture row, with
// loads and permutations, sampled and written in one pass. Each computes
// exactly the pixels of the portable kernels.
//
// A kernel set's source includes this inside a namespace of its own (an
// anonymous one, so that nothing compiled for its instruction set is shared
// with another file), after <algorithm>, soft/SoftSpans.h and its intrinsics,
// and after defining
//   ZK5_SPAN_TARGET  the target attribute of every function here, and
//   Vec              its traits: the vector type V of kLanes 32-bit lanes, the
//                    lane mask type M and the operations used below, and
//   Dbl              the traits of doubles: the vector type D of half as many
//                    lanes and the operations of the perspective spans.
// It defines kVectorKernels, the set's table.

using V = Vec::V;
using M = Vec::M;
constexpr int kLanes = Vec::kLanes;
constexpr unsigned kAllLanes = (1u << kLanes) - 1;
static_assert(kSpanChunk % kLanes == 0, "a span piece is whole blocks");
static_assert(kLanes <= int(SoftImage::kSpareTexels), "a block's loads past a texture's last texel stay inside it");

// Byte patterns for Vec::shuffleBytes: each lane's second (third, first) byte, in both
// 16-bit halves of the lane.
constexpr int8_t kSecondBytes[16] = {1, -1, 1, -1, 5, -1, 5, -1, 9, -1, 9, -1, 13, -1, 13, -1};
constexpr int8_t kThirdBytes[16] = {2, -1, 2, -1, 6, -1, 6, -1, 10, -1, 10, -1, 14, -1, 14, -1};
constexpr int8_t kFirstBytes[16] = {0, -1, 0, -1, 4, -1, 4, -1, 8, -1, 8, -1, 12, -1, 12, -1};
// Each lane's low 16 bits in both halves.
constexpr int8_t kLowWords[16] = {0, 1, 0, 1, 4, 5, 4, 5, 8, 9, 8, 9, 12, 13, 12, 13};

// a x (256 - f) + b x f over 256 per channel; w holds f in both 16-bit halves
// of each pixel's lane (weights()). Blue and red, then green and alpha, are
// mixed as 16-bit pairs.
[[gnu::always_inline]] ZK5_SPAN_TARGET inline V lerp(V a, V b, V w) {
  const V m = Vec::set1(0x00FF00FF);
  const V iw = Vec::sub16(Vec::set16(256), w);
  const V rb = Vec::shr16<8>(Vec::add16(Vec::mul16(Vec::and_(a, m), iw), Vec::mul16(Vec::and_(b, m), w)));
  const V ag = Vec::add16(Vec::mul16(Vec::shr16<8>(a), iw), Vec::mul16(Vec::shr16<8>(b), w));
  return Vec::or_(rb, Vec::andNot(m, ag));
}

// a + (b - a) x f / 256, rounded down, for channels a and b (0..255) in
// 16-bit lanes, f2 holding 2f: exactly what lerp gives, as (b - a) x 128 x
// 2f fits the signed product whose upper half is taken.
[[gnu::always_inline]] ZK5_SPAN_TARGET inline V lerpChannels(V a, V b, V f2) {
  return Vec::add16(a, Vec::mulHighSigned16(Vec::shl16<7>(Vec::sub16(b, a)), f2));
}

// The bilinear mix of each pixel's four texels (t01 right of t00, t10 below
// it) as lerp gives it, left as channel pairs: blue and red in rb, green and
// alpha in ga. wx and wy are weights().
[[gnu::always_inline]] ZK5_SPAN_TARGET inline void mixPairs(V t00, V t01, V t10, V t11, V wx, V wy, V& rb, V& ga) {
  const V m = Vec::set1(0x00FF00FF);
  const V fx = Vec::add16(wx, wx), fy = Vec::add16(wy, wy);
  rb = lerpChannels(lerpChannels(Vec::and_(t00, m), Vec::and_(t10, m), fy),
                    lerpChannels(Vec::and_(t01, m), Vec::and_(t11, m), fy), fx);
  ga = lerpChannels(lerpChannels(Vec::shr16<8>(t00), Vec::shr16<8>(t10), fy),
                    lerpChannels(Vec::shr16<8>(t01), Vec::shr16<8>(t11), fy), fx);
}

// mixPairs' green and alpha alone.
[[gnu::always_inline]] ZK5_SPAN_TARGET inline V mixGreen(V t00, V t01, V t10, V t11, V wx, V wy) {
  const V fx = Vec::add16(wx, wx), fy = Vec::add16(wy, wy);
  return lerpChannels(lerpChannels(Vec::shr16<8>(t00), Vec::shr16<8>(t10), fy),
                      lerpChannels(Vec::shr16<8>(t01), Vec::shr16<8>(t11), fy), fx);
}

// The weights of fixed-point coordinates: the byte below the integer part, in
// both 16-bit halves.
static_assert(kTexelShift == 16 && kWeightBits == 8, "a weight is the second byte of a coordinate");
[[gnu::always_inline]] ZK5_SPAN_TARGET inline V weights(V coordinate) {
  return Vec::shuffleBytes(coordinate, Vec::bytes(kSecondBytes));
}

// The texture stage and alpha test of a draw, for a block of pixels. The
// factor's channels are kept as 16-bit pairs: blue and red, green and alpha.
struct Stage {
  V orMask, factorRB, factorGA, ref;
  V orRB, orGA;  // orMask as channel pairs
  // Texels of alpha 0 come out of the stage with alpha 0, which the alpha
  // test (or blending) drops: a block sampled only from them writes nothing.
  bool dropsClear;
  // Blending where no pixel comes out of the stage with alpha 255: every
  // pixel that passes the alpha test is blended, and a whole block is
  // blended and written as one, the target kept where the test fails. A
  // block of pixels of alpha 0 comes out as the target was.
  bool blendsAll;
  // blendsAll and dropsClear, and the alpha test passes every alpha above 0:
  // a pixel of alpha 0 blends to the target as it was (its channels times
  // 255 over 255), so a whole block is blended and written without keeping
  // any lane.
  bool overAll;
  // Grey texels come out grey: the texture is grey, and the forced channels
  // and the tint treat blue, green and red alike. A bilinear mix of grey
  // texels is grey too (each channel is mixed alike), so mixing green and
  // alpha gives the whole pixel.
  bool grey;
  // No channel is forced (the forced channels' mask is 0).
  bool plain;
  // 257 in every 16-bit lane, read from here by the blocks that round
  // products by it (so that it is not made again for each block).
  V m257;
};

// Whether a colour's blue, green and red are one value.
constexpr bool greyColour(uint32_t c) { return ((c ^ (c >> 8)) & 0xFFFFu) == 0; }

// Blending, a pixel of alpha 0 leaves the target as it is: the alpha test
// can leave it out as well. someOpaque: some texel may have alpha 255;
// greyTexels: every texel is grey.
template <bool Modulate, bool Blend>
ZK5_SPAN_TARGET inline Stage stageOf(const SoftWriteParams& p, bool someOpaque = true, bool greyTexels = false) {
  const int32_t ref = Blend ? std::max(p.alphaRef, 0) : p.alphaRef;
  const bool opaqueTexels = someOpaque || (p.orMask >> 24) != 0;
  const bool neverOpaque = !opaqueTexels || (Modulate && (p.factor >> 24) != 0xFF);
  return {Vec::set1(p.orMask), Vec::set1(p.factor & 0x00FF00FF), Vec::set1((p.factor >> 8) & 0x00FF00FF),
          Vec::set1(uint32_t(ref)), Vec::set1(p.orMask & 0x00FF00FF), Vec::set1((p.orMask >> 8) & 0x00FF00FF),
          ref >= 0 && (p.orMask >> 24) == 0, Blend && neverOpaque, Blend && neverOpaque && ref == 0 && (p.orMask >> 24) == 0,
          greyTexels && greyColour(p.orMask) && (!Modulate || greyColour(p.factor)), p.orMask == 0, Vec::set16(257)};
}

// Whether every texel of a block (bilinear, all four of each pixel) has
// alpha 0: what they sample has alpha 0 too.
template <bool Bilinear>
[[gnu::always_inline]] ZK5_SPAN_TARGET inline bool allClear(V t00, V t01, V t10, V t11) {
  V any = t00;
  if constexpr (Bilinear) any = Vec::or_(Vec::or_(t00, t01), Vec::or_(t10, t11));
  return Vec::noneOf(any, Vec::set1(0xFF000000u));
}

// round(a x b / 255) for the 16-bit lanes of a and b (each 0..255): the lanes
// come out in 0..255.
[[gnu::always_inline]] ZK5_SPAN_TARGET inline V mul8x16(V a, V b) {
  return Vec::mulHigh16(Vec::add16(Vec::mul16(a, b), Vec::set16(128)), Vec::set16(257));
}

// The texture stage alone for a block of texels: the forced channels and the
// tint.
template <bool Modulate>
[[gnu::always_inline]] ZK5_SPAN_TARGET inline V shade(V s, const Stage& st) {
  s = Vec::or_(s, st.orMask);
  if constexpr (Modulate) {
    const V low = Vec::set1(0x00FF00FF);
    const V rb = mul8x16(Vec::and_(s, low), st.factorRB);
    const V ga = mul8x16(Vec::shr16<8>(s), st.factorGA);
    s = Vec::or_(rb, Vec::shl16<8>(ga));
  }
  return s;
}

// Pixels given as channel pairs rb and ga (blue and red, green and alpha)
// over the target d: each channel by the source alpha, copied into both
// halves of each pixel's lane by one shuffle.
[[gnu::always_inline]] ZK5_SPAN_TARGET inline V over(V rb, V ga, V d) {
  const V low = Vec::set1(0x00FF00FF);
  const V alphas = Vec::shuffleBytes(ga, Vec::bytes(kThirdBytes));
  const V inverse = Vec::xor_(alphas, low);
  const V half = Vec::set16(128), m257 = Vec::set16(257);
  const V orb = Vec::mulHigh16(
      Vec::add16(Vec::add16(Vec::mul16(rb, alphas), Vec::mul16(Vec::and_(d, low), inverse)), half), m257);
  const V oga = Vec::mulHigh16(
      Vec::add16(Vec::add16(Vec::mul16(ga, alphas), Vec::mul16(Vec::shr16<8>(d), inverse)), half), m257);
  return Vec::or_(orb, Vec::shl16<8>(oga));
}

// put's writing, once the stage is applied: s the pixels, alpha each one's
// alpha and, with Pairs, rb and ga their channel pairs.
template <bool Blend, bool Pairs>
[[gnu::always_inline]] ZK5_SPAN_TARGET inline void putShaded(uint32_t* dst, V s, V rb, V ga, V alpha, int left,
                                                            const Stage& st) {
  const V low = Vec::set1(0x00FF00FF);
  M write = Vec::greater(alpha, st.ref);
  if constexpr (Blend && !Pairs) {
    rb = Vec::and_(s, low);
    ga = Vec::shr16<8>(s);
  }
  if constexpr (Blend) {
    if (st.blendsAll && left >= kLanes) {
      const V d = Vec::load(dst);
      Vec::store(dst, Vec::select(write, d, over(rb, ga, d)));
      return;
    }
  }
  if (left < kLanes) write = Vec::both(write, Vec::firstLanes(left));
  const unsigned written = Vec::bits(write);
  if (written == 0) return;
  if constexpr (Blend) {
    const unsigned opaque = Vec::bits(Vec::equal(alpha, Vec::set1(255)));
    if ((written & ~opaque) != 0) {
      const V d = left >= kLanes ? Vec::load(dst) : Vec::maskLoad(dst, write);
      s = over(rb, ga, d);
      if (left >= kLanes) {
        Vec::store(dst, written == kAllLanes ? s : Vec::select(write, d, s));
        return;
      }
    }
  }
  if (written == kAllLanes) Vec::store(dst, s);
  else Vec::maskStore(dst, write, s);
}

// put for pixels given as channel pairs: blue and red in rb, green and alpha
// in ga, each 0..255 in its 16 bits.
template <bool Modulate, bool Blend>
[[gnu::always_inline]] ZK5_SPAN_TARGET inline void putPairs(uint32_t* dst, V rb, V ga, int left, const Stage& st) {
  rb = Vec::or_(rb, st.orRB);
  ga = Vec::or_(ga, st.orGA);
  if constexpr (Modulate) {
    rb = mul8x16(rb, st.factorRB);
    ga = mul8x16(ga, st.factorGA);
  }
  putShaded<Blend, true>(dst, Vec::or_(rb, Vec::shl16<8>(ga)), rb, ga, Vec::shr32<16>(ga), left, st);
}

// putPairs for grey pixels given as their green and alpha pairs (Stage::grey):
// blue and red are the green.
template <bool Modulate, bool Blend>
[[gnu::always_inline]] ZK5_SPAN_TARGET inline void putGrey(uint32_t* dst, V ga, int left, const Stage& st) {
  ga = Vec::or_(ga, st.orGA);
  if constexpr (Modulate) ga = mul8x16(ga, st.factorGA);
  const V rb = Vec::shuffleBytes(ga, Vec::bytes(kFirstBytes));
  putShaded<Blend, true>(dst, Vec::or_(rb, Vec::shl16<8>(ga)), rb, ga, Vec::shr32<16>(ga), left, st);
}

// Shades and writes a block of source pixels, or the first `left` of them:
// the lanes past the span neither read nor write the target. Per block,
// pixels the alpha test drops and, blending, pixels of alpha 0 are left
// alone, and pixels of alpha 255 are stored as they are; only a block with
// other alphas is blended. Blending mixes the channels as 16-bit pairs (blue
// and red, green and alpha) with the source alpha copied into both halves of
// each pixel by one shuffle; a tint is applied on the same pairs and its
// alpha is the blend factor.
template <bool Modulate, bool Blend>
[[gnu::always_inline]] ZK5_SPAN_TARGET inline void put(uint32_t* dst, V s, int left, const Stage& st) {
  if constexpr (Modulate) {
    putPairs<true, Blend>(dst, Vec::and_(s, Vec::set1(0x00FF00FF)), Vec::shr16<8>(s), left, st);
  } else {
    s = Vec::or_(s, st.orMask);
    putShaded<Blend, false>(dst, s, s, s, Vec::shr32<24>(s), left, st);
  }
}

// put for lerp(a, b, w): with a tint, the mix goes to putPairs as the channel
// pairs lerp works on, instead of being packed into pixels and split again.
template <bool Modulate, bool Blend>
[[gnu::always_inline]] ZK5_SPAN_TARGET inline void putLerp(uint32_t* dst, V a, V b, V w, int left, const Stage& st) {
  if constexpr (Modulate) {
    const V m = Vec::set1(0x00FF00FF);
    const V iw = Vec::sub16(Vec::set16(256), w);
    const V rb = Vec::shr16<8>(Vec::add16(Vec::mul16(Vec::and_(a, m), iw), Vec::mul16(Vec::and_(b, m), w)));
    const V ga = Vec::shr16<8>(Vec::add16(Vec::mul16(Vec::shr16<8>(a), iw), Vec::mul16(Vec::shr16<8>(b), w)));
    putPairs<true, Blend>(dst, rb, ga, left, st);
  } else {
    put<false, Blend>(dst, lerp(a, b, w), left, st);
  }
}

// put for a block's texels at coordinates u, v: bilinear, the 2 x 2 texels
// t00 to t11 mixed by the coordinates' fractions; point-sampled, t00 alone.
// Grey: the draw's texels come out grey (Stage::grey), and bilinear mixes
// green and alpha alone.
template <bool Grey, bool Bilinear, bool Modulate, bool Blend>
[[gnu::always_inline]] ZK5_SPAN_TARGET inline void putTexelsOf(uint32_t* dst, V t00, V t01, V t10, V t11, V u, V v,
                                                               int left, const Stage& st) {
  if constexpr (Bilinear && Grey) {
    putGrey<Modulate, Blend>(dst, mixGreen(t00, t01, t10, t11, weights(u), weights(v)), left, st);
  } else if constexpr (Bilinear) {
    V rb, ga;
    mixPairs(t00, t01, t10, t11, weights(u), weights(v), rb, ga);
    putPairs<Modulate, Blend>(dst, rb, ga, left, st);
  } else {
    put<Modulate, Blend>(dst, t00, left, st);
  }
}

// putTexelsOf, bilinear and blending, for a block of a draw whose pixels
// are all blended over the target (Stage::overAll): no lane is kept by a
// select. Grey (Stage::grey): blue and red are the green, and so are their
// products with the alpha. Whole: the block is all in the span; else only
// its first `left` lanes read and write the target. Plain (Stage::plain):
// no channel is forced.
template <bool Grey, bool Plain, bool Modulate, bool Whole>
[[gnu::always_inline]] ZK5_SPAN_TARGET inline void overTexels(uint32_t* dst, V t00, V t01, V t10, V t11, V u, V v,
                                                              int left, const Stage& st) {
  const V low = Vec::set1(0x00FF00FF);
  V rb, ga;
  if constexpr (Grey) ga = mixGreen(t00, t01, t10, t11, weights(u), weights(v));
  else mixPairs(t00, t01, t10, t11, weights(u), weights(v), rb, ga);
  const V half = Vec::set16(128);
  if constexpr (!Plain) ga = Vec::or_(ga, st.orGA);
  if constexpr (Modulate) ga = Vec::mulHigh16(Vec::add16(Vec::mul16(ga, st.factorGA), half), st.m257);
  const V alphas = Vec::shuffleBytes(ga, Vec::bytes(kThirdBytes));
  const V inverse = Vec::xor_(alphas, low);
  // The source's products with its alpha and the half that rounds them
  // (added first: 16-bit sums wrap alike in any order), grey taking blue's
  // and red's from green's.
  const V sga = Vec::add16(Vec::mul16(ga, alphas), half);
  V srb;
  if constexpr (Grey) {
    srb = Vec::shuffleBytes(sga, Vec::bytes(kLowWords));
  } else {
    if constexpr (!Plain) rb = Vec::or_(rb, st.orRB);
    if constexpr (Modulate) rb = Vec::mulHigh16(Vec::add16(Vec::mul16(rb, st.factorRB), half), st.m257);
    srb = Vec::add16(Vec::mul16(rb, alphas), half);
  }
  M tail{};
  if constexpr (!Whole) tail = Vec::firstLanes(left);
  const V d = Whole ? Vec::load(dst) : Vec::maskLoad(dst, tail);
  const V orb = Vec::mulHigh16(Vec::add16(srb, Vec::mul16(Vec::and_(d, low), inverse)), st.m257);
  const V oga = Vec::mulHigh16(Vec::add16(sga, Vec::mul16(Vec::shr16<8>(d), inverse)), st.m257);
  const V out = Vec::or_(orb, Vec::shl16<8>(oga));
  if constexpr (Whole) Vec::store(dst, out);
  else Vec::storeFirst(dst, out, left);
}

template <bool Bilinear, bool Modulate, bool Blend>
[[gnu::always_inline]] ZK5_SPAN_TARGET inline void putTexels(uint32_t* dst, V t00, V t01, V t10, V t11, V u, V v,
                                                             int left, const Stage& st) {
  if (Bilinear && st.grey) putTexelsOf<true, Bilinear, Modulate, Blend>(dst, t00, t01, t10, t11, u, v, left, st);
  else putTexelsOf<false, Bilinear, Modulate, Blend>(dst, t00, t01, t10, t11, u, v, left, st);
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
// 1), or taking one column after another (unitColumns): a block of
// neighbouring pixels takes texels from at most kLanes neighbouring columns,
// so a load from the block's lowest column and a permutation replace a
// gather. Columns are 16-bit integer parts of u (the texture's width divides
// 65536), counted from the span's lowest one.
struct RowWalk {
  uint32_t u, du;
  bool rising;
  V steps;  // i x du for the lanes i

  ZK5_SPAN_TARGET RowWalk(uint32_t u0, uint32_t step) : u(u0), du(step), rising(int32_t(step) >= 0) {
    steps = Vec::mul32(Vec::lanes(), Vec::set1(step));
  }
  // The lowest column of n pixels, and how many columns they cover.
  uint32_t base(int n) const { return (rising ? u : u + du * uint32_t(n - 1)) >> kTexelShift; }
  int columns(int n) const {
    const uint32_t first = u >> kTexelShift, last = (u + du * uint32_t(n - 1)) >> kTexelShift;
    return int(((rising ? last - first : first - last) & 0xFFFF) + 1);
  }
  // The block from pixel i of n pixels: the coordinates, the lowest column
  // from base and each lane's column from there.
  ZK5_SPAN_TARGET V coordinates(int i) const { return Vec::add32(Vec::set1(u + du * uint32_t(i)), steps); }
  uint32_t lowest(int i, int n, uint32_t base) const {
    const uint32_t k = rising ? 0u : uint32_t(std::min(kLanes - 1, n - 1 - i));
    return (((u + du * uint32_t(i + int(k))) >> kTexelShift) - base) & 0xFFFF;
  }
  // Each lane's column less the block's lowest, for a permutation (which
  // reads the bits that count lanes).
  ZK5_SPAN_TARGET V local(V coordinates, uint32_t base, uint32_t j0) const {
    return Vec::sub32(Vec::shr32<kTexelShift>(coordinates), Vec::set1(base + j0));
  }
};

// Point-sampled: n pixels from the columns from base on. Where the pixels'
// columns follow each other (unitColumns) pixel i takes column i.
template <bool Modulate, bool Blend>
[[gnu::always_inline]] ZK5_SPAN_TARGET inline void pointColumns(uint32_t* dst, const uint32_t* columns,
                                                               const RowWalk& w, uint32_t base, bool unit, int n,
                                                               const Stage& st) {
  if (unit && w.rising) {
    for (int i = 0; i < n; i += kLanes) put<Modulate, Blend>(dst + i, Vec::load(columns + i), n - i, st);
    return;
  }
  for (int i = 0; i < n; i += kLanes) {
    const V vu = w.coordinates(i);
    const uint32_t j0 = w.lowest(i, n, base);
    put<Modulate, Blend>(dst + i, Vec::permute(Vec::load(columns + j0), w.local(vu, base, j0)), n - i, st);
  }
}

// Bilinear, the four texels of each pixel from two texture rows (columns from
// base on) mixed for the pixel. Where the pixels' columns follow each other
// (unitColumns) each column is mixed down once and the second texels are the
// first ones moved by a lane.
template <bool Unit, bool Modulate, bool Blend>
[[gnu::always_inline]] ZK5_SPAN_TARGET inline void bilinearColumns(uint32_t* dst, const uint32_t* r0,
                                                                  const uint32_t* r1, V wy, const RowWalk& w,
                                                                  uint32_t base, int n, const Stage& st) {
  if constexpr (Unit) {
    const uint32_t* a = r0 + w.lowest(0, n, base);
    const uint32_t* b = r1 + w.lowest(0, n, base);
    V first = lerp(Vec::load(a), Vec::load(b), wy);
    for (int i = 0; i < n; i += kLanes) {
      // The block's last pixel takes its second texel from the next block's
      // first column, read only when that pixel is drawn.
      V following = first;
      if (n - i >= kLanes) following = lerp(Vec::load(a + i + kLanes), Vec::load(b + i + kLanes), wy);
      const V second = Vec::nextLane(first, following);
      putLerp<Modulate, Blend>(dst + i, first, second, weights(w.coordinates(i)), n - i, st);
      first = following;
    }
    return;
  }
  for (int i = 0; i < n; i += kLanes) {
    const V vu = w.coordinates(i);
    const uint32_t j0 = w.lowest(i, n, base);
    const V local = w.local(vu, base, j0);
    const V t00 = Vec::permute(Vec::load(r0 + j0), local);
    const V t01 = Vec::permute(Vec::load(r0 + j0 + 1), local);
    const V t10 = Vec::permute(Vec::load(r1 + j0), local);
    const V t11 = Vec::permute(Vec::load(r1 + j0 + 1), local);
    putLerp<Modulate, Blend>(dst + i, lerp(t00, t10, wy), lerp(t01, t11, wy), weights(vu), n - i, st);
  }
}

// Bilinear from a row of already mixed columns from base on.
template <bool Modulate, bool Blend>
ZK5_SPAN_TARGET inline void mixedColumns(uint32_t* dst, const uint32_t* row, const RowWalk& w, uint32_t base, int n,
                                         const Stage& st) {
  for (int i = 0; i < n; i += kLanes) {
    const V vu = w.coordinates(i);
    const uint32_t j0 = w.lowest(i, n, base);
    const V local = w.local(vu, base, j0);
    const V c0 = Vec::permute(Vec::load(row + j0), local);
    const V c1 = Vec::permute(Vec::load(row + j0 + 1), local);
    putLerp<Modulate, Blend>(dst + i, c0, c1, weights(vu), n - i, st);
  }
}

// Spans up to this long mix each pixel's four texels; longer ones mix the two
// texture rows once per column into a row first (storing a row and reading it
// back at once costs more than it saves on a short span).
constexpr int kShortSpan = 64;

// Texels of one texture row for n pixels from base on: the texture row
// itself, or a copy in row (the columns and a block more) when they wrap
// around the texture's side. Loads may reach kLanes - 1 columns past the
// last: in the texture they read the border column, the next row or the
// spare pixels.
ZK5_SPAN_TARGET inline const uint32_t* rowColumns(const SoftTexView& t, const uint32_t* texRow, uint32_t base,
                                                  int count, uint32_t* row) {
  const uint32_t start = base & t.wmask;
  if (start + uint32_t(count) <= t.width) return texRow + start;
  for (int j = 0; j < count;) {
    const uint32_t col = (base + uint32_t(j)) & t.wmask;
    const int run = std::min(count - j, int(t.width - col));
    std::copy(texRow + col, texRow + col + run, row + j);
    j += run;
  }
  std::fill(row + count, row + count + kLanes, 0u);
  return row;
}

// A short bilinear span of n pixels (n <= kShortSpan) from texture rows r0
// and r1, the columns from base on.
template <bool Modulate, bool Blend>
[[gnu::always_inline]] ZK5_SPAN_TARGET inline void bilinearShort(uint32_t* dst, const uint32_t* r0, const uint32_t* r1,
                                                                V wy, const RowWalk& w, uint32_t base, bool unit, int n,
                                                                const Stage& st) {
  if (unit) bilinearColumns<true, Modulate, Blend>(dst, r0, r1, wy, w, base, n, st);
  else bilinearColumns<false, Modulate, Blend>(dst, r0, r1, wy, w, base, n, st);
}

template <bool Modulate, bool Blend>
ZK5_SPAN_TARGET void pointRowSpan(uint32_t* dst, const SoftTexView& t, uint32_t u, uint32_t v, uint32_t du, int n,
                                  const Stage& st) {
  const uint32_t* texRow = t.pixels + size_t((v >> kTexelShift) & t.hmask) * t.pitch;
  uint32_t row[kSpanChunk + 2 * kLanes];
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
// (count columns, then zeros: the last block's loads reach up to kLanes
// columns past those in use).
ZK5_SPAN_TARGET inline void mixRows(uint32_t* row, const SoftTexView& t, const uint32_t* r0, const uint32_t* r1, V wy,
                                    uint32_t base, int count) {
  for (int j = 0; j < count;) {
    const uint32_t col = (base + uint32_t(j)) & t.wmask;
    const int run = std::min(count - j, int(t.width - col));
    // Whole blocks: columns past the run read the border, the next row or
    // the spare pixels, and land where the next run or nothing is kept.
    for (int k = 0; k < run; k += kLanes)
      Vec::store(row + j + k, lerp(Vec::load(r0 + col + k), Vec::load(r1 + col + k), wy));
    j += run;
  }
  Vec::store(row + count, Vec::zero());
  row[count + kLanes] = 0;
}

template <bool Modulate, bool Blend>
ZK5_SPAN_TARGET void bilinearRowSpan(uint32_t* dst, const SoftTexView& t, uint32_t u, uint32_t v, uint32_t du, int n,
                                     const Stage& st) {
  const uint32_t y = (v >> kTexelShift) & t.hmask;
  const V wy = weights(Vec::set1(v));
  const uint32_t* r0 = t.pixels + size_t(y) * t.pitch;
  const uint32_t* r1 = r0 + t.pitch;
  // Room for whole blocks of columns and the last block's loads.
  uint32_t row[kSpanChunk + 3 * kLanes];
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

// ---- Blocks from a window of texture rows ------------------------------------------------

// A turned span's block takes its texels from a few neighbouring texture
// rows and columns when the texture is drawn near its size or larger: the
// rows are loaded from the block's lowest column and each lane takes its
// texel by a permutation, which costs much less than a gather. A window is
// an image with power-of-two sides and a border: the texture, or its
// transposed copy for a span that walks down the texture's columns (so that
// it walks along the copy's rows).
struct Window {
  const uint32_t* pixels;
  uint32_t pitch, wmask, hmask;
};

// Rows a window may hold (the bilinear row below the last besides): with
// more, the permutations cost as much as the gathers they replace. A window
// whose rows fit one vector each may hold more on sixteen lanes, where two
// rows take one permutation and a magnified turned texture's blocks cross
// three or four rows.
constexpr int kWindowRows = 2;
constexpr int kNarrowWindowRows = kLanes == 16 ? 4 : kWindowRows;
constexpr int kLaneShift = kLanes == 16 ? 4 : 3;
static_assert(1 << kLaneShift == kLanes, "lanes are a power of two");

// The columns (or rows) n lanes take from fixed-point coordinate a in steps of
// da: the lowest, and how many from there.
struct WindowRange {
  int64_t first;
  int count;
  [[gnu::always_inline]] ZK5_SPAN_TARGET WindowRange(uint32_t a, uint32_t da, int n) {
    const int64_t from = int64_t(a), to = from + int64_t(int32_t(da)) * (n - 1);
    first = std::min(from, to) >> kTexelShift;
    count = int((std::max(from, to) >> kTexelShift) - first) + 1;
  }
  // Each lane's column from the lowest, lanes past n included (whatever they
  // hold, a permutation reads only its index's low bits).
  ZK5_SPAN_TARGET V local(V coordinates) const {
    return Vec::and_(Vec::sub32(Vec::shr32<kTexelShift>(coordinates), Vec::set1(uint32_t(first))), Vec::set1(0xFFFF));
  }
};

// Row k of a window from at, or its last one when k is past it.
inline const uint32_t* windowRowAt(const uint32_t* at, uint32_t pitch, int k, int last) {
  return at + size_t(std::min(k, last)) * pitch;
}

// Two vectors of a window row from p, the second as far as tail goes,
// permuted to each lane's texel (c0) and, bilinear, the one right of it (c1).
template <bool Bilinear>
[[gnu::always_inline]] ZK5_SPAN_TARGET inline void windowRow(const uint32_t* p, M tail, V dx, V dx1, V& c0, V& c1) {
  const V lo = Vec::load(p), hi = Vec::maskLoad(p + kLanes, tail);
  c0 = Vec::permute2(lo, hi, dx);
  if constexpr (Bilinear) c1 = Vec::permute2(lo, hi, dx1);
}

// The texels of a block of n lanes (n >= 1) at window coordinates a (along
// its rows, steps da) and b (down its columns, steps db), the lanes' own in va
// and vb: t00 at each lane's texel, bilinear t01 right of it, t10 below it
// and t11 below and right. False, setting nothing, when the block's texels
// do not fit a window: more rows than kWindowRows, more columns than two
// vectors hold, or wrapping round the texture's side inside the block.
template <bool Bilinear>
[[gnu::always_inline]] ZK5_SPAN_TARGET inline bool windowTexels(const Window& w, uint32_t a, uint32_t da, uint32_t b,
                                                                uint32_t db, int n, V va, V vb, V& t00, V& t01, V& t10,
                                                                V& t11) {
  constexpr int kNext = Bilinear ? 1 : 0;
  const WindowRange cols(a, da, n), rows(b, db, n);
  const bool narrow = cols.count + kNext <= kLanes;
  if (rows.count > (narrow ? kNarrowWindowRows : kWindowRows) || cols.count + kNext > 2 * kLanes) return false;
  const uint32_t col = uint32_t(cols.first) & w.wmask, row = uint32_t(rows.first) & w.hmask;
  // The second texels may be the border's.
  if (col + uint32_t(cols.count) > w.wmask + 1 || row + uint32_t(rows.count) > w.hmask + 1) return false;
  const V dx = cols.local(va), dy = rows.local(vb);
  const uint32_t* at = w.pixels + size_t(row) * w.pitch + col;
  // Rows from the window's first: the last one read (the row below the last
  // for bilinear) stands in for those past it.
  const int last = rows.count - 1 + kNext;
  if (narrow) {
    // One vector a row, two rows a permutation: bit kLaneShift of the index
    // picks the second, so that one permutation serves both rows. Four rows
    // are two such pairs, the lanes' row telling which.
    const V idx = Vec::add32(dx, Vec::shl32<kLaneShift>(Vec::and_(dy, Vec::set1(1))));
    const V idx1 = Vec::add32(idx, Vec::set1(1));
    static_assert(kWindowRows <= 2 && kNarrowWindowRows <= 4, "two permutations take the texels of four rows");
    const V r0 = Vec::load(windowRowAt(at, w.pitch, 0, last)), r1 = Vec::load(windowRowAt(at, w.pitch, 1, last));
    const V r2 = Vec::load(windowRowAt(at, w.pitch, 2, last));
    if (kNarrowWindowRows > 2 && rows.count > 2) {
      const V r3 = Vec::load(windowRowAt(at, w.pitch, 3, last));
      const V r4 = Vec::load(windowRowAt(at, w.pitch, 4, last));
      const M lower = Vec::greater(dy, Vec::set1(1));
      t00 = Vec::select(lower, Vec::permute2(r0, r1, idx), Vec::permute2(r2, r3, idx));
      if constexpr (Bilinear) {
        t01 = Vec::select(lower, Vec::permute2(r0, r1, idx1), Vec::permute2(r2, r3, idx1));
        t10 = Vec::select(lower, Vec::permute2(r1, r2, idx), Vec::permute2(r3, r4, idx));
        t11 = Vec::select(lower, Vec::permute2(r1, r2, idx1), Vec::permute2(r3, r4, idx1));
      }
      return true;
    }
    t00 = Vec::permute2(r0, r1, idx);
    if constexpr (Bilinear) {
      t01 = Vec::permute2(r0, r1, idx1);
      t10 = Vec::permute2(r1, r2, idx);
      t11 = Vec::permute2(r1, r2, idx1);
    }
    return true;
  }
  // Two vectors a row (the second read only as far as the columns go), one
  // row a permutation.
  const M tail = Vec::firstLanes(cols.count + kNext - kLanes);
  const V dx1 = Vec::add32(dx, Vec::set1(1));
  // Row k, for t00 where the lanes' row is k and for t10 where it is k - 1.
  V c0, c1;
  windowRow<Bilinear>(windowRowAt(at, w.pitch, 0, last), tail, dx, dx1, t00, t01);
  if constexpr (Bilinear) {
    windowRow<Bilinear>(windowRowAt(at, w.pitch, 1, last), tail, dx, dx1, c0, c1);
    t10 = c0;
    t11 = c1;
  }
  for (int k = 1; k < rows.count; ++k) {
    if constexpr (!Bilinear) windowRow<Bilinear>(windowRowAt(at, w.pitch, k, last), tail, dx, dx1, c0, c1);
    const M m = Vec::equal(dy, Vec::set1(uint32_t(k)));
    t00 = Vec::select(m, t00, c0);
    if constexpr (Bilinear) {
      t01 = Vec::select(m, t01, c1);
      windowRow<Bilinear>(windowRowAt(at, w.pitch, k + 1, last), tail, dx, dx1, c0, c1);
      t10 = Vec::select(m, t10, c0);
      t11 = Vec::select(m, t11, c1);
    }
  }
  return true;
}

// ---- Whole spans ---------------------------------------------------------------------------

inline uint32_t stepSize(uint32_t d) { return int32_t(d) < 0 ? 0u - d : d; }

// What a span's blocks sample from: the texture, and the window to take
// their texels from instead of gathering them.
struct SpanSource {
  const SoftTexView& t;
  Window window;
  // The window is the texture's transposed copy.
  bool down;
  // No block fits a window.
  bool steep;
};

// overTexels for a block of a draw whose pixels are all blended over the
// target (Stage::overAll), grey and plain as the stage is.
template <bool Modulate>
[[gnu::always_inline]] ZK5_SPAN_TARGET inline void overBlock(uint32_t* dst, V t00, V t01, V t10, V t11, V u, V v,
                                                             int left, const Stage& st) {
  if (left >= kLanes) [[likely]] {
    if (st.grey && st.plain) overTexels<true, true, Modulate, true>(dst, t00, t01, t10, t11, u, v, left, st);
    else if (st.grey) overTexels<true, false, Modulate, true>(dst, t00, t01, t10, t11, u, v, left, st);
    else if (st.plain) overTexels<false, true, Modulate, true>(dst, t00, t01, t10, t11, u, v, left, st);
    else overTexels<false, false, Modulate, true>(dst, t00, t01, t10, t11, u, v, left, st);
  } else {
    if (st.grey && st.plain) overTexels<true, true, Modulate, false>(dst, t00, t01, t10, t11, u, v, left, st);
    else if (st.grey) overTexels<true, false, Modulate, false>(dst, t00, t01, t10, t11, u, v, left, st);
    else if (st.plain) overTexels<false, true, Modulate, false>(dst, t00, t01, t10, t11, u, v, left, st);
    else overTexels<false, false, Modulate, false>(dst, t00, t01, t10, t11, u, v, left, st);
  }
}

// The block of lanes pixels (1 to kLanes) at u, v of a span in steps of du,
// dv, its lanes' own coordinates in vu and vv: its texels from a window where
// they fit one, else gathered, and drawn.
template <bool Bilinear, bool Modulate, bool Blend>
[[gnu::always_inline]] ZK5_SPAN_TARGET inline void sampleBlock(uint32_t* dst, const SpanSource& s, uint32_t u,
                                                               uint32_t v, uint32_t du, uint32_t dv, int lanes, V vu,
                                                               V vv, const Stage& st) {
  V t00, t01, t10, t11;
  // In the transposed copy the texel right of a texel is the one below it.
  const bool windowed = !s.steep && windowTexels<Bilinear>(s.window, s.down ? v : u, s.down ? dv : du, s.down ? u : v,
                                                           s.down ? du : dv, lanes, s.down ? vv : vu,
                                                           s.down ? vu : vv, t00, s.down ? t10 : t01,
                                                           s.down ? t01 : t10, t11);
  if (!windowed) {
    // Lanes past the span sample real texels too (indices wrap) and are not written.
    const V x = Vec::and_(Vec::shr32<kTexelShift>(vu), Vec::set1(s.t.wmask));
    const V y = Vec::and_(Vec::shr32<kTexelShift>(vv), Vec::set1(s.t.hmask));
    const V idx = Vec::add32(Vec::mul32(y, Vec::set1(s.t.pitch)), x);
    if constexpr (!Bilinear) {
      t00 = Vec::gather(s.t.pixels, idx);
    } else {
      // Each texel with its neighbour on the right as one 64-bit element:
      // half as many gathers as of single texels.
      const Vec::Pairs pairs = Vec::pairIndices(idx);
      Vec::gatherPairs(s.t.pixels, pairs, t00, t01);
      Vec::gatherPairs(s.t.pixels + s.t.pitch, pairs, t10, t11);
    }
  }
  // The transparent corners of a turned sprite write nothing.
  if (st.dropsClear && allClear<Bilinear>(t00, t01, t10, t11)) return;
  if constexpr (Bilinear && Blend) {
    if (st.overAll) {
      overBlock<Modulate>(dst, t00, t01, t10, t11, vu, vv, lanes, st);
      return;
    }
  }
  putTexels<Bilinear, Modulate, Blend>(dst, t00, t01, t10, t11, vu, vv, lanes, st);
}

// A turned span whose every block of kLanes pixels crosses at most two to
// four rows of its window and fewer than kLanes columns (the bilinear
// neighbours included), as a sprite drawn near its size or larger and a
// little turned has it: each block loads its rows from its lowest column and
// each lane takes its texels by permutations, and what windowTexels works out
// block by block holds for the whole span. The lowest column and row of a
// block are those of its lanes (past the span's end too); a block whose rows
// or columns run past the window's border row or column takes them round
// from the other side (wrappedRows).
struct RowWindowWalk {
  // Added to a block's first coordinate for its lowest (a decreasing one is
  // lowest in the last lane).
  uint32_t backA, backB;
  // The highest first column and row of a window that keeps a block's texels.
  uint32_t lastCol, lastRow;
  // The rows a block crosses at most, 2 to 4 (4 only where each row takes a
  // permutation of its own: with one for two rows, four cost as much as the
  // gathers); 0 where the walk does not fit.
  int rows;

  // Along the window's rows in steps of da, down them in steps of db.
  template <bool Bilinear>
  static RowWindowWalk of(const Window& w, uint32_t da, uint32_t db) {
    RowWindowWalk k{};
    const uint64_t across = uint64_t(stepSize(da)) * uint64_t(kLanes - 1);
    const uint64_t downward = uint64_t(stepSize(db)) * uint64_t(kLanes - 1);
    // The columns a block covers, at most.
    const uint64_t cols = (across + uint64_t(kTexelOne) - 1) / uint64_t(kTexelOne) + 1;
    const uint64_t next = Bilinear ? 1 : 0;
    if (cols + next > uint64_t(kLanes)) return k;
    k.rows = downward < uint64_t(kTexelOne)                               ? 2
             : downward < 2 * uint64_t(kTexelOne)                         ? 3
             : !Vec::kOnePermute2 && downward < 3 * uint64_t(kTexelOne) ? 4
                                                                          : 0;
    // A window narrower or lower than a block's texels has no place for them.
    if (k.rows == 0 || cols + next > uint64_t(w.wmask) + 2 || uint64_t(k.rows) + next > uint64_t(w.hmask) + 2) {
      k.rows = 0;
      return k;
    }
    k.backA = int32_t(da) < 0 ? da * uint32_t(kLanes - 1) : 0u;
    k.backB = int32_t(db) < 0 ? db * uint32_t(kLanes - 1) : 0u;
    // The block's columns and rows and the bilinear neighbours right of and
    // below them, up to the window's border column and row (copies of its
    // first).
    k.lastCol = w.wmask + 2 - uint32_t(cols + next);
    k.lastRow = w.hmask + 2 - uint32_t(k.rows) - uint32_t(next);
    return k;
  }
};

// The texel of each lane in rows r0, r1 and r2 of a window at index idx =
// its column + its row x kLanes (rows 0 and 1 by one permutation of the two,
// row 2 by one of its own), third the lanes of row 2.
template <int Rows>
[[gnu::always_inline]] ZK5_SPAN_TARGET inline V rowTexels(V r0, V r1, V r2, V idx, M third) {
  const V pair = Vec::permute2(r0, r1, idx);
  if constexpr (Rows == 2) return pair;
  else return Vec::select(third, pair, Vec::permute(r2, idx));
}

// The texel of each lane in rows p0, p1 and, with Rows 3 or 4, p2 and p3,
// already permuted to the lanes' columns: second the lanes of row 1 or
// below, third those of row 2 or below, fourth those of row 3.
template <int Rows>
[[gnu::always_inline]] ZK5_SPAN_TARGET inline V laneRow(V p0, V p1, V p2, V p3, M second, M third, M fourth) {
  const V upper = Vec::select(second, p0, p1);
  if constexpr (Rows == 2) return upper;
  const V middle = Vec::select(third, upper, p2);
  if constexpr (Rows == 3) return middle;
  else return Vec::select(fourth, middle, p3);
}

// Row row of a window (wrapped round its bottom) from column col on, the
// lanes of fromStart from its first column on, lane i there at wrapped[i].
[[gnu::always_inline]] ZK5_SPAN_TARGET inline V wrappedRow(const Window& w, uint32_t col, uint32_t row, M fromStart,
                                                          V wrapped) {
  const uint32_t* r = w.pixels + size_t(row & w.hmask) * w.pitch;
  return Vec::select(fromStart, Vec::load(r + col), Vec::permute(Vec::load(r), wrapped));
}

// The rows of a window (up to five) that a block at column col and row row
// (both in the window) takes its texels from, each from its column col on:
// the rows wrap round the window's bottom, and the columns after its border
// column (a copy of its first) come round from its side. Rows past Count
// are left as they are.
template <int Count>
[[gnu::always_inline]] ZK5_SPAN_TARGET inline void wrappedRows(const Window& w, uint32_t col, uint32_t row, V& r0,
                                                               V& r1, V& r2, V& r3, V& r4) {
  // Lanes up to `inRow` are the row's own from col on, the border column
  // the last of them; the lanes after it take the row's first columns.
  const uint32_t inRow = w.wmask + 1 - col;
  const M fromStart = Vec::greater(Vec::lanes(), Vec::set1(inRow));
  const V wrapped = Vec::sub32(Vec::lanes(), Vec::set1(inRow));
  r0 = wrappedRow(w, col, row, fromStart, wrapped);
  r1 = wrappedRow(w, col, row + 1, fromStart, wrapped);
  if constexpr (Count > 2) r2 = wrappedRow(w, col, row + 2, fromStart, wrapped);
  if constexpr (Count > 3) r3 = wrappedRow(w, col, row + 3, fromStart, wrapped);
  if constexpr (Count > 4) r4 = wrappedRow(w, col, row + 4, fromStart, wrapped);
}

// Down: the window is the texture's transposed copy, where the span goes
// along the rows (a along them is v, b down them u). Grey as putTexelsOf
// takes it, and Over (Stage::overAll, bilinear and blending) as overTexels
// does for whole blocks, chosen once for the spans of a draw, and Plain as
// overTexels takes it.
template <int Rows, bool Down, bool Grey, bool Over, bool Bilinear, bool Modulate, bool Blend, bool Plain = false>
[[gnu::always_inline]] ZK5_SPAN_TARGET inline void rowWindowSpan(uint32_t* dst, const SpanSource& s,
                                                                 const RowWindowWalk& k, uint32_t u, uint32_t v,
                                                                 uint32_t du, uint32_t dv, int n, const Stage& st) {
  static_assert(Rows >= 2 && Rows <= 4, "a block's rows are two to four");
  static_assert(Rows < 4 || !Vec::kOnePermute2, "four rows are taken by one permutation a row");
  // The rows a block reads: its own and, bilinear, the one below them.
  constexpr int kRead = Rows + (Bilinear ? 1 : 0);
  const uint32_t* const pixels = s.window.pixels;
  const size_t pitch = s.window.pitch;
  const uint32_t wmask = s.window.wmask, hmask = s.window.hmask;
  const uint32_t lastCol = k.lastCol, lastRow = k.lastRow;
  const bool dropsClear = st.dropsClear;
  // The block's lowest coordinates along and down the window, stepped from
  // block to block.
  uint32_t a = (Down ? v : u) + k.backA, b = (Down ? u : v) + k.backB;
  const uint32_t da = Down ? dv : du, db = Down ? du : dv;
  const uint32_t aBlock = da * uint32_t(kLanes), bBlock = db * uint32_t(kLanes);
  // Each lane's coordinates less the block's lowest, the same for every
  // block: a lane's coordinate less its block's lowest whole texel is the
  // lowest one's fraction plus these, modulo 2^32, and holds the lane's
  // column (or row) from that texel and its weight (the second byte, which
  // a whole texel leaves as it is).
  const V offA = Vec::sub32(Vec::mul32(Vec::lanes(), Vec::set1(da)), Vec::set1(k.backA));
  const V offB = Vec::sub32(Vec::mul32(Vec::lanes(), Vec::set1(db)), Vec::set1(k.backB));
  // The pixels from d on, left of them in the span.
  uint32_t* d = dst;
  for (int left = n; left > 0; left -= kLanes, d += kLanes, a += aBlock, b += bBlock) {
    const uint32_t colA = a >> kTexelShift, rowB = b >> kTexelShift;
    const uint32_t col = colA & wmask, row = rowB & hmask;
    // The block's rows and, bilinear, the one below them; the rows past
    // those are copies of the last.
    V r0, r1, r2, r3, r4;
    if (col <= lastCol && row <= lastRow) [[likely]] {
      const uint32_t* at = pixels + size_t(row) * pitch + col;
      r0 = Vec::load(at);
      r1 = Vec::load(at + pitch);
      if constexpr (kRead > 2) r2 = Vec::load(at + 2 * pitch);
      if constexpr (kRead > 3) r3 = Vec::load(at + 3 * pitch);
      if constexpr (kRead > 4) r4 = Vec::load(at + 4 * pitch);
    } else [[unlikely]] {
      // The block's rows or columns run past the window's border row or
      // column: they come round from the other side.
      wrappedRows<kRead>(s.window, col, row, r0, r1, r2, r3, r4);
    }
    if constexpr (kRead < 3) r2 = r1;
    if constexpr (kRead < 4) r3 = r2;
    if constexpr (kRead < 5) r4 = r3;
    // The clear parts of a turned sprite write nothing: where the block's
    // rows have alpha 0 in every column it reads, so have all its texels, and
    // it is left before they are permuted (a block whose texels are clear but
    // not all of its rows is drawn, and writes nothing either).
    if ((Over || dropsClear) && allClear<true>(kRead > 4 ? Vec::or_(r0, r4) : r0, r1, r2, r3)) continue;
    // Each lane's column and row from the block's lowest, counted on from
    // it modulo 2^16 (a coordinate may wrap round between lanes), and its
    // coordinates' weights, from the lanes' coordinates less the block's
    // lowest whole texels.
    const V fa = Vec::add32(Vec::set1(a & uint32_t(kTexelOne - 1)), offA);
    const V fb = Vec::add32(Vec::set1(b & uint32_t(kTexelOne - 1)), offB);
    const V vu = Down ? fb : fa, vv = Down ? fa : fb;
    const V dx = Vec::shr32<kTexelShift>(fa), dy = Vec::shr32<kTexelShift>(fb);
    V t00, t01, t10, t11, right, below;
    if constexpr (Vec::kOnePermute2) {
      // One permutation takes the texels of both of the first two rows.
      const V idx = Vec::add32(dx, Vec::shl32<kLaneShift>(dy));
      const M third = Vec::equal(dy, Vec::set1(2));
      t00 = rowTexels<Rows>(r0, r1, r2, idx, third);
      if constexpr (Bilinear) {
        const V idx1 = Vec::add32(idx, Vec::set1(1));
        right = rowTexels<Rows>(r0, r1, r2, idx1, third);
        below = rowTexels<Rows>(r1, r2, r3, idx, third);
        t11 = rowTexels<Rows>(r1, r2, r3, idx1, third);
      }
    } else {
      // Every row permuted to the lanes' columns (and, bilinear, to the
      // columns right of them), then each lane's row taken.
      const M second = Vec::greater(dy, Vec::zero()), third = Vec::greater(dy, Vec::set1(1));
      const M fourth = Vec::greater(dy, Vec::set1(2));
      const V p0 = Vec::permute(r0, dx), p1 = Vec::permute(r1, dx), p2 = Vec::permute(r2, dx);
      const V p3 = Rows >= 3 ? Vec::permute(r3, dx) : p2;
      t00 = laneRow<Rows>(p0, p1, p2, p3, second, third, fourth);
      if constexpr (Bilinear) {
        const V dx1 = Vec::add32(dx, Vec::set1(1));
        const V p4 = Rows == 4 ? Vec::permute(r4, dx) : p3;
        const V q0 = Vec::permute(r0, dx1), q1 = Vec::permute(r1, dx1), q2 = Vec::permute(r2, dx1);
        const V q3 = Rows >= 3 ? Vec::permute(r3, dx1) : q2;
        const V q4 = Rows == 4 ? Vec::permute(r4, dx1) : q3;
        right = laneRow<Rows>(q0, q1, q2, q3, second, third, fourth);
        below = laneRow<Rows>(p1, p2, p3, p4, second, third, fourth);
        t11 = laneRow<Rows>(q1, q2, q3, q4, second, third, fourth);
      }
    }
    if constexpr (Bilinear) {
      // In the transposed copy the texel right of a texel is the one below it.
      t01 = Down ? below : right;
      t10 = Down ? right : below;
    } else {
      t01 = t10 = t11 = t00;
    }
    if constexpr (Over) {
      static_assert(Bilinear && Blend, "a block is blended over the target");
      if (left >= kLanes) [[likely]] overTexels<Grey, Plain, Modulate, true>(d, t00, t01, t10, t11, vu, vv, left, st);
      else overTexels<Grey, Plain, Modulate, false>(d, t00, t01, t10, t11, vu, vv, left, st);
      continue;
    }
    putTexelsOf<Grey, Bilinear, Modulate, Blend>(d, t00, t01, t10, t11, vu, vv, left, st);
  }
}

// The row window walk for a span, when one fits.
template <bool Bilinear, bool Modulate, bool Blend>
ZK5_SPAN_TARGET bool rowWindowSpans(uint32_t* dst, const SpanSource& s, uint32_t u, uint32_t v, uint32_t du,
                                    uint32_t dv, int n, const Stage& st) {
  const RowWindowWalk k = RowWindowWalk::of<Bilinear>(s.window, s.down ? dv : du, s.down ? du : dv);
  if (k.rows == 0) return false;
  if (k.rows == 2) {
    if (s.down) rowWindowSpan<2, true, false, false, Bilinear, Modulate, Blend>(dst, s, k, u, v, du, dv, n, st);
    else rowWindowSpan<2, false, false, false, Bilinear, Modulate, Blend>(dst, s, k, u, v, du, dv, n, st);
  } else if (k.rows == 3) {
    if (s.down) rowWindowSpan<3, true, false, false, Bilinear, Modulate, Blend>(dst, s, k, u, v, du, dv, n, st);
    else rowWindowSpan<3, false, false, false, Bilinear, Modulate, Blend>(dst, s, k, u, v, du, dv, n, st);
  } else if constexpr (!Vec::kOnePermute2) {
    if (s.down) rowWindowSpan<4, true, false, false, Bilinear, Modulate, Blend>(dst, s, k, u, v, du, dv, n, st);
    else rowWindowSpan<4, false, false, false, Bilinear, Modulate, Blend>(dst, s, k, u, v, du, dv, n, st);
  }
  return true;
}

// A span that goes further down the texture than across it takes its
// windows from the transposed copy, where it goes along the rows.
inline bool walksDown(const SoftTexView& t, uint32_t du, uint32_t dv) {
  return t.transposed && stepSize(dv) > stepSize(du);
}
inline Window windowOf(const SoftTexView& t, bool down) {
  return down ? Window{t.transposed, t.transposedPitch, t.hmask, t.wmask} : Window{t.pixels, t.pitch, t.wmask, t.hmask};
}

template <bool Bilinear, bool Modulate, bool Blend>
ZK5_SPAN_TARGET void gatherSpan(uint32_t* dst, const SoftTexView& t, uint32_t u, uint32_t v, uint32_t du, uint32_t dv,
                                int n, const Stage& st) {
  const bool down = walksDown(t, du, dv);
  const Window window = windowOf(t, down);
  // Where a whole block (or a span shorter than one) crosses more texture
  // rows than a window holds, none fits one: every block gathers, the short
  // last one too (the same texels).
  const bool steep = uint64_t(stepSize(down ? du : dv)) * uint64_t(std::min(n, kLanes) - 1) >=
                     uint64_t(kNarrowWindowRows) * kTexelOne;
  const SpanSource s{t, window, down, steep};
  if (rowWindowSpans<Bilinear, Modulate, Blend>(dst, s, u, v, du, dv, n, st)) return;
  V vu = Vec::add32(Vec::set1(u), Vec::mul32(Vec::lanes(), Vec::set1(du)));
  V vv = Vec::add32(Vec::set1(v), Vec::mul32(Vec::lanes(), Vec::set1(dv)));
  const V duBlock = Vec::set1(du * uint32_t(kLanes)), dvBlock = Vec::set1(dv * uint32_t(kLanes));
  for (int i = 0; i < n; i += kLanes, vu = Vec::add32(vu, duBlock), vv = Vec::add32(vv, dvBlock)) {
    sampleBlock<Bilinear, Modulate, Blend>(dst + i, s, u + du * uint32_t(i), v + dv * uint32_t(i), du, dv,
                                           std::min(kLanes, n - i), vu, vv, st);
  }
}

// A sprite drawn at its size steps a little over or under one texel per
// pixel (its corners are rounded to the pixel grid): both go along the row.
inline bool alongRow(uint32_t u, uint32_t du, uint32_t dv, int n) {
  return dv == 0 && ((int32_t(du) < 0 ? 0u - du : du) <= uint32_t(kTexelOne) || unitColumns(u, du, n));
}

template <bool Bilinear, bool Modulate, bool Blend>
ZK5_SPAN_TARGET inline void span(uint32_t* dst, const SoftTexView& t, uint32_t u, uint32_t v, uint32_t du,
                                 uint32_t dv, int n, const Stage& st) {
  if (!alongRow(u, du, dv, n)) gatherSpan<Bilinear, Modulate, Blend>(dst, t, u, v, du, dv, n, st);
  else if constexpr (Bilinear) bilinearRowSpan<Modulate, Blend>(dst, t, u, v, du, n, st);
  else pointRowSpan<Modulate, Blend>(dst, t, u, v, du, n, st);
}

template <bool Bilinear, bool Modulate, bool Blend>
ZK5_SPAN_TARGET void textureSpan(uint32_t* dst, const SoftTexView& t, uint32_t u, uint32_t v, uint32_t du,
                                 uint32_t dv, int n, const SoftWriteParams& p) {
  span<Bilinear, Modulate, Blend>(dst, t, u, v, du, dv, n, stageOf<Modulate, Blend>(p, t.someOpaque, t.grey));
}

// A sprite's target rows are seldom in the cache (sprites land anywhere on
// the screen): the rows a few ahead are asked for while one is drawn.
constexpr int kRectPrefetchRows = 4;
// A turned polygon's spans ask for the rows as far ahead as the scan of an
// untextured polygon does.
constexpr int kRunPrefetchRows = 2;
// Inlined from the start: the compiler takes a function of nothing but
// prefetches for one without effects and drops its calls.
[[gnu::always_inline]] inline void prefetchRow(const uint32_t* row, int n) {
  for (int k = 0; k < n; k += 16) __builtin_prefetch(row + k, 1);
  __builtin_prefetch(row + n - 1, 1);
}

// Bilinear spans along texture rows with u the same on every row, as a
// screen-wide layer or an upright sprite has them: each piece of kSpanChunk
// pixels works out its blocks' columns and weights once and draws all rows
// from them, every row from its own mixed texture rows. A block takes its
// columns from one vector of the mixed row at most one texel per pixel (or
// where the columns follow each other, alongRow), and from two (Wide) at
// under two texels per pixel, as a sprite drawn smaller than its texture has
// them.
template <bool Wide, bool Modulate, bool Blend>
ZK5_SPAN_TARGET void bilinearRowRect(uint32_t* dst, uint32_t pitch, int rows, const SoftTexView& t, uint32_t u,
                                     uint32_t v, uint32_t du, uint32_t dvRow, int n, const Stage& st) {
  struct Block {
    V local, wx;
  };
  Block blocks[kSpanChunk / kLanes];
  uint32_t lowest[kSpanChunk / kLanes];
  // The mixed columns, and what the last block's loads reach past them.
  constexpr int kReach = Wide ? 2 * kLanes : kLanes + 1;
  uint32_t row[(Wide ? 2 : 1) * kSpanChunk + 2 * kLanes + kReach];
  for (int x = 0; x < n; x += kSpanChunk, u += du * uint32_t(kSpanChunk)) {
    const int m = std::min(kSpanChunk, n - x);
    const RowWalk w(u, du);
    const uint32_t base = w.base(m);
    const int count = w.columns(m) + 1;
    for (int i = 0; i < m; i += kLanes) {
      const V vu = w.coordinates(i);
      lowest[i / kLanes] = w.lowest(i, m, base);
      blocks[i / kLanes] = {w.local(vu, base, lowest[i / kLanes]), weights(vu)};
    }
    uint32_t* d = dst + x;
    uint32_t vr = v;
    for (int r = 0; r < rows; ++r, d += pitch, vr += dvRow) {
      const uint32_t* r0 = t.pixels + size_t((vr >> kTexelShift) & t.hmask) * t.pitch;
      mixRows(row, t, r0, r0 + t.pitch, weights(Vec::set1(vr)), base, count);
      if constexpr (Wide) Vec::store(row + count + kLanes, Vec::zero());
      for (int i = 0; i < m; i += kLanes) {
        const Block& b = blocks[i / kLanes];
        const uint32_t* c = row + lowest[i / kLanes];
        V c0, c1;
        if constexpr (Wide) {
          // Each lane's two columns lie in the block's first 2 x kLanes
          // columns: local + 1 stays below 2 x kLanes.
          const V lo = Vec::load(c), hi = Vec::load(c + kLanes);
          c0 = Vec::permute2(lo, hi, b.local);
          c1 = Vec::permute2(lo, hi, Vec::add32(b.local, Vec::set1(1)));
        } else {
          c0 = Vec::permute(Vec::load(c), b.local);
          c1 = Vec::permute(Vec::load(c + 1), b.local);
        }
        putLerp<Modulate, Blend>(d + i, c0, c1, b.wx, m - i, st);
      }
    }
  }
}

// The columns from base on of one texture row through the texture stage into
// row (count columns, then zeros), as mixRows takes them.
template <bool Modulate>
ZK5_SPAN_TARGET inline void shadeRow(uint32_t* row, const SoftTexView& t, const uint32_t* texRow, uint32_t base,
                                     int count, const Stage& st) {
  for (int j = 0; j < count;) {
    const uint32_t col = (base + uint32_t(j)) & t.wmask;
    const int run = std::min(count - j, int(t.width - col));
    for (int k = 0; k < run; k += kLanes) Vec::store(row + j + k, shade<Modulate>(Vec::load(texRow + col + k), st));
    j += run;
  }
  Vec::store(row + count, Vec::zero());
}

// Long point-sampled spans along texture rows with u the same on every row,
// as a screen-wide layer has them: each piece of kSpanChunk pixels works out
// its blocks' columns once, and puts each texture row it meets through the
// texture stage once, for all the target rows that take that texture row.
template <bool Modulate, bool Blend>
ZK5_SPAN_TARGET void pointRowRect(uint32_t* dst, uint32_t pitch, int rows, const SoftTexView& t, uint32_t u,
                                  uint32_t v, uint32_t du, uint32_t dvRow, int n, const Stage& st) {
  V local[kSpanChunk / kLanes];
  uint32_t lowest[kSpanChunk / kLanes];
  uint32_t row[kSpanChunk + 2 * kLanes];
  // The shaded columns only meet the alpha test and the blend.
  Stage written = st;
  written.orMask = Vec::zero();
  for (int x = 0; x < n; x += kSpanChunk, u += du * uint32_t(kSpanChunk)) {
    const int m = std::min(kSpanChunk, n - x);
    const RowWalk w(u, du);
    const uint32_t base = w.base(m);
    const int count = w.columns(m);
    for (int i = 0; i < m; i += kLanes) {
      lowest[i / kLanes] = w.lowest(i, m, base);
      local[i / kLanes] = w.local(w.coordinates(i), base, lowest[i / kLanes]);
    }
    uint32_t* d = dst + x;
    uint32_t vr = v, shaded = ~0u;  // the texture row in row
    for (int r = 0; r < rows; ++r, d += pitch, vr += dvRow) {
      const uint32_t y = (vr >> kTexelShift) & t.hmask;
      if (y != shaded) {
        shadeRow<Modulate>(row, t, t.pixels + size_t(y) * t.pitch, base, count, st);
        shaded = y;
      }
      for (int i = 0; i < m; i += kLanes) {
        put<false, Blend>(d + i, Vec::permute(Vec::load(row + lowest[i / kLanes]), local[i / kLanes]), m - i,
                          written);
      }
    }
  }
}

// Rows of the same columns, as a screen-aligned sprite has them: with u the
// same on every row of a short span along texture rows, the columns and the
// texels' place in the texture are worked out once for all rows.
template <bool Bilinear, bool Modulate, bool Blend>
ZK5_SPAN_TARGET void textureRect(uint32_t* dst, uint32_t pitch, int rows, const SoftTexView& t, uint32_t u,
                                 uint32_t v, uint32_t du, uint32_t dv, uint32_t duRow, uint32_t dvRow, int n,
                                 const SoftWriteParams& p) {
  const Stage st = stageOf<Modulate, Blend>(p, t.someOpaque, t.grey);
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
          bilinearShort<Modulate, Blend>(dst, r0, r0 + t.pitch, weights(Vec::set1(v)), w, base, unit, n, st);
        } else {
          pointColumns<Modulate, Blend>(dst, r0, w, base, unit, n, st);
        }
      }
      return;
    }
  }
  if (duRow == 0 && alongRow(u, du, dv, n)) {
    if constexpr (Bilinear) bilinearRowRect<false, Modulate, Blend>(dst, pitch, rows, t, u, v, du, dvRow, n, st);
    else pointRowRect<Modulate, Blend>(dst, pitch, rows, t, u, v, du, dvRow, n, st);
    return;
  }
  // An upright sprite drawn smaller than its texture, down to half its size.
  if (Bilinear && duRow == 0 && dv == 0 && stepSize(du) < 2 * uint32_t(kTexelOne)) {
    bilinearRowRect<true, Modulate, Blend>(dst, pitch, rows, t, u, v, du, dvRow, n, st);
    return;
  }
  for (int r = 0; r < rows; ++r, dst += pitch, u += duRow, v += dvRow)
    span<Bilinear, Modulate, Blend>(dst, t, u, v, du, dv, n, st);
}

// The spans of a polygon by a row window walk (Rows and Down as
// rowWindowSpan takes them), the target rows a few ahead asked for while one
// is drawn.
template <int Rows, bool Down, bool Grey, bool Over, bool Bilinear, bool Modulate, bool Blend, bool Plain = false>
ZK5_SPAN_TARGET void rowWindowRunsOf(const SoftSpanRun* runs, int count, const SpanSource& s, const RowWindowWalk& k,
                                     uint32_t du, uint32_t dv, const Stage& st) {
  // Copies of the walk and the stage, which the pixels written cannot
  // alias: read once for all the spans instead of again for each.
  const SpanSource source = s;
  const RowWindowWalk walk = k;
  const Stage stage = st;
  for (int r = 0; r < count; ++r) {
    if (r + kRunPrefetchRows < count) prefetchRow(runs[r + kRunPrefetchRows].dst, runs[r + kRunPrefetchRows].n);
    const SoftSpanRun& run = runs[r];
    rowWindowSpan<Rows, Down, Grey, Over, Bilinear, Modulate, Blend, Plain>(run.dst, source, walk, run.u, run.v, du, dv,
                                                                          run.n, stage);
  }
}

// The same, grey or not, blending every pixel over the target or not and,
// blending so, with forced channels or not, as the draw's stage is.
template <int Rows, bool Down, bool Bilinear, bool Modulate, bool Blend>
ZK5_SPAN_TARGET void rowWindowRuns(const SoftSpanRun* runs, int count, const SpanSource& s, const RowWindowWalk& k,
                                   uint32_t du, uint32_t dv, const Stage& st) {
  if constexpr (Bilinear && Blend) {
    if (st.overAll) {
      if (st.grey && st.plain) {
        rowWindowRunsOf<Rows, Down, true, true, Bilinear, Modulate, Blend, true>(runs, count, s, k, du, dv, st);
      } else if (st.grey) {
        rowWindowRunsOf<Rows, Down, true, true, Bilinear, Modulate, Blend>(runs, count, s, k, du, dv, st);
      } else if (st.plain) {
        rowWindowRunsOf<Rows, Down, false, true, Bilinear, Modulate, Blend, true>(runs, count, s, k, du, dv, st);
      } else {
        rowWindowRunsOf<Rows, Down, false, true, Bilinear, Modulate, Blend>(runs, count, s, k, du, dv, st);
      }
      return;
    }
  }
  if (Bilinear && st.grey) rowWindowRunsOf<Rows, Down, Bilinear, false, Bilinear, Modulate, Blend>(runs, count, s, k, du, dv, st);
  else rowWindowRunsOf<Rows, Down, false, false, Bilinear, Modulate, Blend>(runs, count, s, k, du, dv, st);
}

// A turned polygon's spans step alike: the texture stage and, where one
// fits, the row window walk are worked out once for all of them.
template <bool Bilinear, bool Modulate, bool Blend>
ZK5_SPAN_TARGET void textureRuns(const SoftSpanRun* runs, int count, const SoftTexView& t, uint32_t du, uint32_t dv,
                                 const SoftWriteParams& p) {
  const Stage st = stageOf<Modulate, Blend>(p, t.someOpaque, t.grey);
  // Spans along a texture row (alongRow) go by their own paths.
  if (dv != 0) {
    const bool down = walksDown(t, du, dv);
    const SpanSource s{t, windowOf(t, down), down, false};
    const RowWindowWalk k = RowWindowWalk::of<Bilinear>(s.window, down ? dv : du, down ? du : dv);
    if (k.rows == 2) {
      if (down) rowWindowRuns<2, true, Bilinear, Modulate, Blend>(runs, count, s, k, du, dv, st);
      else rowWindowRuns<2, false, Bilinear, Modulate, Blend>(runs, count, s, k, du, dv, st);
      return;
    }
    if (k.rows == 3) {
      if (down) rowWindowRuns<3, true, Bilinear, Modulate, Blend>(runs, count, s, k, du, dv, st);
      else rowWindowRuns<3, false, Bilinear, Modulate, Blend>(runs, count, s, k, du, dv, st);
      return;
    }
    if constexpr (!Vec::kOnePermute2) {
      if (k.rows == 4) {
        if (down) rowWindowRuns<4, true, Bilinear, Modulate, Blend>(runs, count, s, k, du, dv, st);
        else rowWindowRuns<4, false, Bilinear, Modulate, Blend>(runs, count, s, k, du, dv, st);
        return;
      }
    }
  }
  for (int r = 0; r < count; ++r) {
    if (r + kRunPrefetchRows < count) prefetchRow(runs[r + kRunPrefetchRows].dst, runs[r + kRunPrefetchRows].n);
    span<Bilinear, Modulate, Blend>(runs[r].dst, t, runs[r].u, runs[r].v, du, dv, runs[r].n, st);
  }
}

template <bool Modulate, bool Blend>
ZK5_SPAN_TARGET void write(uint32_t* dst, const uint32_t* src, int n, const SoftWriteParams& p) {
  const Stage st = stageOf<Modulate, Blend>(p);
  int i = 0;
  for (; i + kLanes <= n; i += kLanes) put<Modulate, Blend>(dst + i, Vec::load(src + i), kLanes, st);
  if (i < n) put<Modulate, Blend>(dst + i, Vec::loadFirst(src + i, n - i), n - i, st);
}

// One colour blended over a block of the target: the colour's part of each
// channel, with the rounding half, is worked out once for the span.
struct ConstantBlend {
  V sa, ia;

  ZK5_SPAN_TARGET explicit ConstantBlend(uint32_t colour) {
    const V s = Vec::unpackLow8(Vec::set1(colour), Vec::zero());
    ia = Vec::set16(int16_t(255 - (colour >> 24)));
    sa = Vec::add16(Vec::mul16(s, Vec::set16(int16_t(colour >> 24))), Vec::set16(128));
  }
  ZK5_SPAN_TARGET V over(V d) const {
    const V m257 = Vec::set16(257);
    const V lo = Vec::add16(sa, Vec::mul16(Vec::unpackLow8(d, Vec::zero()), ia));
    const V hi = Vec::add16(sa, Vec::mul16(Vec::unpackHigh8(d, Vec::zero()), ia));
    return Vec::packUnsigned16(Vec::mulHigh16(lo, m257), Vec::mulHigh16(hi, m257));
  }
};

template <bool Blend>
ZK5_SPAN_TARGET void writeConstant(uint32_t* dst, uint32_t colour, int n) {
  int i = 0;
  if constexpr (!Blend) {
    const V c = Vec::set1(colour);
    for (; i + kLanes <= n; i += kLanes) Vec::store(dst + i, c);
    if constexpr (Vec::kMaskedTails) {
      if (i < n) Vec::maskStore(dst + i, Vec::firstLanes(n - i), c);
    } else {
      for (; i < n; ++i) dst[i] = colour;
    }
  } else {
    const ConstantBlend b(colour);
    for (; i + kLanes <= n; i += kLanes) Vec::store(dst + i, b.over(Vec::load(dst + i)));
    if constexpr (Vec::kMaskedTails) {
      if (i < n) {
        const M tail = Vec::firstLanes(n - i);
        Vec::maskStore(dst + i, tail, b.over(Vec::maskLoad(dst + i, tail)));
      }
    } else {
      for (; i < n; ++i) dst[i] = blendPixel(colour, dst[i]);
    }
  }
}

// ---- Spans corrected for perspective ------------------------------------------------------

// A block's coordinates are worked out in doubles, on each lane exactly as
// the portable kernels work them out for one pixel, and its texels gathered.
using D = Dbl::D;
static_assert(2 * Dbl::kLanes == kLanes, "a block's coordinates are two vectors of doubles");

// A plane along one row: at(x) is SoftPlane::at on each lane, in its order
// (a + b x, then c y added), with c y worked out once.
struct RowPlane {
  D a, b, cy;
  ZK5_SPAN_TARGET RowPlane(const SoftPlane& p, double y)
      : a(Dbl::set1(p.a)), b(Dbl::set1(p.b)), cy(Dbl::set1(p.c * y)) {}
  [[gnu::always_inline]] ZK5_SPAN_TARGET D at(D x) const { return Dbl::add(Dbl::add(a, Dbl::mul(b, x)), cy); }
};

// toFixed on each lane, as a double 2^52 + 2^51 above the integer (which lies
// within 2^48 + 1 of zero): the double's low 32 bits are the integer's.
[[gnu::always_inline]] ZK5_SPAN_TARGET inline D toFixedBits(D x) {
  x = Dbl::min(Dbl::max(Dbl::zeroNaN(x), Dbl::set1(-4294967296.0)), Dbl::set1(4294967296.0));
  const D f = Dbl::floor(Dbl::add(Dbl::mul(x, Dbl::set1(double(kTexelOne))), Dbl::set1(0.5)));
  return Dbl::add(f, Dbl::set1(6755399441055744.0));
}

// The fixed-point texel coordinates (toFixedBits) of the pixels at x.
template <bool Bilinear>
[[gnu::always_inline]] ZK5_SPAN_TARGET inline void perspectiveHalf(const RowPlane& w, const RowPlane& uw,
                                                                   const RowPlane& vw, D x, D& u, D& v) {
  const D q = Dbl::div(Dbl::set1(1.0), w.at(x));
  D su = Dbl::mul(uw.at(x), q), sv = Dbl::mul(vw.at(x), q);
  if constexpr (Bilinear) {
    su = Dbl::sub(su, Dbl::set1(0.5));
    sv = Dbl::sub(sv, Dbl::set1(0.5));
  }
  u = toFixedBits(su);
  v = toFixedBits(sv);
}

// The fixed-point texel coordinates of a block of pixels, lane i at x[i]
// (the block's first half) and x[i] + Dbl::kLanes (its second).
template <bool Bilinear>
[[gnu::always_inline]] ZK5_SPAN_TARGET inline void perspectiveCoordinates(const RowPlane& w, const RowPlane& uw,
                                                                          const RowPlane& vw, D x, V& u, V& v) {
  D u0, v0, u1, v1;
  perspectiveHalf<Bilinear>(w, uw, vw, x, u0, v0);
  perspectiveHalf<Bilinear>(w, uw, vw, Dbl::add(x, Dbl::set1(double(Dbl::kLanes))), u1, v1);
  u = Dbl::lowWords(u0, u1);
  v = Dbl::lowWords(v0, v1);
}

// The texels of a block at coordinates u, v (wrapping), gathered: t00 at each
// lane's texel and, bilinear, t01 right of it, t10 below it and t11 below and
// right, from the wrap border past the texture's sides. Point sampling sets
// all four to t00.
template <bool Bilinear>
[[gnu::always_inline]] ZK5_SPAN_TARGET inline void gatherTexels(const SoftTexView& t, V u, V v, V& t00, V& t01,
                                                                V& t10, V& t11) {
  const V x = Vec::and_(Vec::shr32<kTexelShift>(u), Vec::set1(t.wmask));
  const V y = Vec::and_(Vec::shr32<kTexelShift>(v), Vec::set1(t.hmask));
  const V idx = Vec::add32(Vec::mul32(y, Vec::set1(t.pitch)), x);
  if constexpr (Bilinear) {
    const Vec::Pairs pairs = Vec::pairIndices(idx);
    Vec::gatherPairs(t.pixels, pairs, t00, t01);
    Vec::gatherPairs(t.pixels + t.pitch, pairs, t10, t11);
  } else {
    t00 = t01 = t10 = t11 = Vec::gather(t.pixels, idx);
  }
}

// Lanes past the span sample real texels too (their indices wrap) and are
// not written.
template <bool Bilinear, bool Modulate, bool Blend>
ZK5_SPAN_TARGET void perspectiveSpan(uint32_t* dst, const SoftTexView& t, const SoftPerspective& planes, int x0, int y,
                                     int n, const SoftWriteParams& p) {
  const Stage st = stageOf<Modulate, Blend>(p, t.someOpaque, t.grey);
  const RowPlane w(planes.w, y), uw(planes.uw, y), vw(planes.vw, y);
  const D block = Dbl::set1(double(kLanes));
  D x = Dbl::add(Dbl::set1(double(x0)), Dbl::lanes());
  for (int i = 0; i < n; i += kLanes, x = Dbl::add(x, block)) {
    V u, v, t00, t01, t10, t11;
    perspectiveCoordinates<Bilinear>(w, uw, vw, x, u, v);
    gatherTexels<Bilinear>(t, u, v, t00, t01, t10, t11);
    // What the alpha test or blending drops is not written.
    if (st.dropsClear && allClear<Bilinear>(t00, t01, t10, t11)) continue;
    putTexels<Bilinear, Modulate, Blend>(dst + i, t00, t01, t10, t11, u, v, n - i, st);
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

const SoftSpanKernels kVectorKernels = softKernelTable<Kernels>();
