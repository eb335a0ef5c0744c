/*
 * Keeps the state of a software graphics device and turns draw calls into work on a back buffer in
 * memory. Setters mostly just store values; drawPrimitive reduces them to a SoftDrawState, carries
 * the vertices through the combined matrix into clip_, and has the rasteriser record the draw in
 * frame_ or draw it at once. Recorded work has to be finished before anyone reads the pixels,
 * which is why present, flush, device loss and work on a locked back buffer call frame_->finish().
 * The back buffer first exists after a successful start, and each successful reset puts all states
 * back to their defaults.
 */
#include "soft/SoftDevice.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <new>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "plat/System.h"
#include "soft/SoftCaps.h"
#include "soft/SoftSurface.h"
#include "soft/SoftTexture.h"
#include "soft/SoftVertexBuffer.h"

namespace plat {

namespace {

// 512 MiB, or 536870912 bytes: small enough that what getAvailableTextureMem has left fits its
// 32-bit result even when nothing is used.
constexpr uint64_t kTextureBudget = uint64_t(512) << 20;
constexpr uint32_t kMaxSurfaceSize = 16384;

// v & (v - 1) drops the lowest set bit: 64 & 63 is 0, but 96 & 95 leaves 64. Zero would pass that
// test too, so it is ruled out first.
bool isPow2(uint32_t v) { return v != 0 && (v & (v - 1)) == 0; }

bool backBufferFormat(GfxFormat f) { return f == GfxFormat::X8R8G8B8 || f == GfxFormat::A8R8G8B8; }

// Number of vertices that many primitives take; 0 for an unknown type.
uint64_t vertexCount(GfxPrimitiveType type, uint32_t primitives) {
  // Widened before multiplying: 0x55555556 triangles of a list need 0x100000002 vertices, which in
  // 32 bits would wrap to 2 and slip through drawPrimitive's range check.
  const uint64_t n = primitives;
  switch (type) {
    case GfxPrimitiveType::PointList: return n;
    case GfxPrimitiveType::LineList: return 2 * n;
    case GfxPrimitiveType::LineStrip: return n + 1;
    case GfxPrimitiveType::TriangleList: return 3 * n;
    case GfxPrimitiveType::TriangleStrip:
    case GfxPrimitiveType::TriangleFan: return n + 2;
  }
  return 0;
}

// x, y, z, w times the rows of m: x m0 + y m1 + z m2 + w m3, added in that
// order for each column (the vector form adds the same products in the same
// order, so both give the same floats).
inline void rowTimes(const float (*m)[4], float x, float y, float z, float w, float* out) {
#if defined(__SSE2__)
  // Unaligned loads and stores, because matrix rows and the callers' float arrays come with no
  // promise of 16-byte alignment.
  __m128 r = _mm_mul_ps(_mm_set1_ps(x), _mm_loadu_ps(m[0]));
  r = _mm_add_ps(r, _mm_mul_ps(_mm_set1_ps(y), _mm_loadu_ps(m[1])));
  r = _mm_add_ps(r, _mm_mul_ps(_mm_set1_ps(z), _mm_loadu_ps(m[2])));
  r = _mm_add_ps(r, _mm_mul_ps(_mm_set1_ps(w), _mm_loadu_ps(m[3])));
  _mm_storeu_ps(out, r);
#else
  for (int j = 0; j < 4; ++j) out[j] = x * m[0][j] + y * m[1][j] + z * m[2][j] + w * m[3][j];
#endif
}

// Textures up to this many texels (border included) get a transposed copy
// when drawn turned.
constexpr uint64_t kTransposedTexels = uint64_t(1) << 18;

// Whether one of a triangle draw's triangles, on the screen, goes further
// down the texture's columns than across its rows along a pixel row: its
// spans then sample faster from the texture's transposed copy. Every
// triangle is looked at, since a ring or a fan turns its triangles every way.
// Only the gradients' direction counts, so clip coordinates over w do.
bool walksDownColumns(GfxPrimitiveType type, const std::vector<SoftClipVertex>& v, const SoftImage& texture) {
  if (type != GfxPrimitiveType::TriangleList && type != GfxPrimitiveType::TriangleStrip &&
      type != GfxPrimitiveType::TriangleFan)
    return false;
  // A list moves on by whole triangles, a strip or fan by one vertex. A fan of five vertices gives
  // (0,1,2), (0,2,3) and (0,3,4).
  const size_t step = type == GfxPrimitiveType::TriangleList ? 3 : 1;
  for (size_t i = 0; i + 2 < v.size(); i += step) {
    const SoftClipVertex& a = type == GfxPrimitiveType::TriangleFan ? v[0] : v[i];
    const SoftClipVertex& b = v[i + 1];
    const SoftClipVertex& c = v[i + 2];
    // A corner with w of zero or less has no usable place on the screen after the division, so the
    // triangle has no say. Written as a negation, the test also skips NaN.
    if (!(a.w > 0 && b.w > 0 && c.w > 0)) continue;
    const double ya = double(a.y) / a.w, y1 = double(b.y) / b.w - ya, y2 = double(c.y) / c.w - ya;
    // d/dx of u and v, in texels, but for the triangle's area and the view's scale.
    const double du = ((double(b.u) - a.u) * y2 - (double(c.u) - a.u) * y1) * texture.width;
    // With corners at (0,0), (1,0), (0,1), y1 is 0 and y2 is 1. If v rises by 1 towards the second
    // corner and u towards the third, du is 0 and dv is the height: the spans run down columns.
    // The factors left out are common to both, so the comparison holds without them.
    const double dv = ((double(b.v) - a.v) * y2 - (double(c.v) - a.v) * y1) * texture.height;
    if (std::fabs(dv) > std::fabs(du)) return true;
  }
  return false;
}

// The four bytes of a colour (blue, green, red, alpha) as floats.
inline void channels(uint32_t colour, float* out) {
#if defined(__SSE2__)
  // Widens each byte with zeros to 16 and then 32 bits, since the conversion to float takes signed
  // 32-bit integers. 0x80FF4020 gives 32, 64, 255, 128.
  const __m128i zero = _mm_setzero_si128();
  const __m128i bytes = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int(colour)), zero), zero);
  _mm_storeu_ps(out, _mm_cvtepi32_ps(bytes));
#else
  for (int k = 0; k < 4; ++k) out[k] = float((colour >> (8 * k)) & 0xFF);
#endif
}

// Each row of a goes through b, so a row vector times the result is the vector taken through a
// first and b second. The order of the arguments matters.
GfxMatrix multiply(const GfxMatrix& a, const GfxMatrix& b) {
  GfxMatrix r;
  for (int i = 0; i < 4; ++i) rowTimes(b.m, a.m[i][0], a.m[i][1], a.m[i][2], a.m[i][3], r.m[i]);
  return r;
}

// Which of texel and texture factor a stage operation takes.
struct StageUse {
  bool texel = false, factor = false;
};

// The default branch covers Disable and unknown values, which take the plain texel. For the colour
// operation buildDrawState has dealt with Disable before it asks.
StageUse stageUse(uint32_t op, uint32_t arg1, uint32_t arg2) {
  StageUse u;
  auto take = [&u](uint32_t arg) {
    if (arg == GfxTextureArg::Texture) u.texel = true;
    else u.factor = true;  // any other argument is read as the texture factor
  };
  switch (op) {
    case GfxTextureOp::SelectArg1: take(arg1); break;
    case GfxTextureOp::SelectArg2: take(arg2); break;
    case GfxTextureOp::Modulate: take(arg1); take(arg2); break;
    default: u.texel = true; break;
  }
  return u;
}

// Only validateDevice applies this. Drawing goes by stageUse, where Current, the default second
// argument, counts as the texture factor.
bool argSupported(uint32_t arg) { return arg == GfxTextureArg::Texture || arg == GfxTextureArg::TFactor; }

// The arguments an operation reads are ones the device has; Modulate takes one of each.
bool argsSupported(uint32_t op, uint32_t arg1, uint32_t arg2) {
  switch (op) {
    case GfxTextureOp::SelectArg1: return argSupported(arg1);
    case GfxTextureOp::SelectArg2: return argSupported(arg2);
    case GfxTextureOp::Modulate: return argSupported(arg1) && argSupported(arg2) && arg1 != arg2;
    default: return true;
  }
}

bool filterSupported(uint32_t f) { return f == GfxTextureFilter::Point || f == GfxTextureFilter::Linear; }

constexpr uint32_t kDefaultMaxThreads = 8, kMaxThreads = 64;

// ZK5_DRAW_THREADS when it is a number from 1 to 64, else 0.
uint32_t askedDrawThreads() {
  const std::string value = environment("ZK5_DRAW_THREADS");
  // These checks keep std::stoul from throwing: the text has digits only, is not empty and is too
  // short to overflow. "08" gives 8; "65" parses but is over the limit, and "100" fails on length,
  // so both count as not asked.
  if (!value.empty() && value.size() <= 2 &&
      std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    const uint32_t n = uint32_t(std::stoul(value));
    if (n >= 1 && n <= kMaxThreads) return n;
  }
  return 0;
}

// The threads asked for, else the processors this process may use, at most eight.
uint32_t drawThreads() {
  if (const uint32_t asked = askedDrawThreads()) return asked;
  // The lower bound turns a count of 0 into one thread; 16 processors give 8. A number asked for
  // through the environment skips this cap and may go up to 64.
  const uint32_t cores = usableProcessorCount();
  return std::clamp<uint32_t>(cores, 1, kDefaultMaxThreads);
}

// steady_clock never runs backwards, so setting the system time cannot upset a frame's measured
// time.
double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

// No back buffer is made here; start does that. threadChoice_ is initialised from frame_, and
// members are initialised in the order the class declares them, so frame_ must stay declared
// before it. The presenter may be null, and is tested before each use.
SoftDevice::SoftDevice(std::unique_ptr<SoftPresenter> presenter)
    : presenter_(std::move(presenter)), textureBytes_(std::make_shared<std::atomic<uint64_t>>(0)),
      frame_(std::make_shared<SoftFrame>(drawThreads())),
      // A thread count of the device's own choice follows the frames' times.
      threadChoice_(askedDrawThreads() == 0 && frame_->threads() > 1) {
  // The straight ramp: times 257 spreads 0 to 255 over the full 16 bits, so 128 becomes 32896 and
  // 255 becomes 65535.
  for (int i = 0; i < 256; ++i) gamma_.red[i] = gamma_.green[i] = gamma_.blue[i] = uint16_t(i * 257);
  setDefaultStates();
}

// A surface of the back buffer may outlive the device: it sees the whole frame.
SoftDevice::~SoftDevice() { frame_->finish(); }

GfxResult SoftDevice::start(GfxPresentParameters& params) { return applyParameters(params); }

// Run by the constructor and by each successful applyParameters. It also unbinds texture and
// stream, clears the vertex format and closes the scene, so after a reset a caller must set all of
// these again before drawing. The viewport and gamma ramp are not touched.
void SoftDevice::setDefaultStates() {
  using R = GfxRenderState;
  auto set = [this](R s, uint32_t v) { renderStates_[size_t(s)] = v; };
  set(R::Lighting, 1);
  set(R::DitherEnable, 0);
  set(R::AlphaBlendEnable, 0);
  set(R::SrcBlend, GfxBlend::One);
  set(R::DestBlend, GfxBlend::Zero);
  set(R::AlphaRef, 0);
  set(R::AlphaTestEnable, 0);
  set(R::AlphaFunc, GfxCmp::Always);
  set(R::CullMode, GfxCull::Ccw);
  set(R::TextureFactor, 0xFFFFFFFF);
  using T = GfxTextureStageState;
  auto stage = [this](T s, uint32_t v) { stageStates_[size_t(s)] = v; };
  stage(T::ColorOp, GfxTextureOp::Modulate);
  stage(T::ColorArg1, GfxTextureArg::Texture);
  // Drawing reads Current as the texture factor, which is white by default, so the default
  // Modulate shows the texel's colour unchanged.
  stage(T::ColorArg2, GfxTextureArg::Current);
  stage(T::AlphaOp, GfxTextureOp::SelectArg1);
  stage(T::AlphaArg1, GfxTextureArg::Texture);
  stage(T::AlphaArg2, GfxTextureArg::Current);
  stage(T::AddressU, GfxTextureAddress::Wrap);
  stage(T::AddressV, GfxTextureAddress::Wrap);
  stage(T::MagFilter, GfxTextureFilter::Point);
  stage(T::MinFilter, GfxTextureFilter::Point);
  stage(T::MipFilter, GfxTextureFilter::None);
  for (GfxMatrix& m : transforms_) m = GfxMatrix();
  combinedDirty_ = true;
  texture_.reset();
  stream_.reset();
  stride_ = 0;
  fvf_ = 0;
  inScene_ = false;
}

// Shared by start and reset. Parameters are checked before anything changes, so a refused call
// leaves the old back buffer and states as they were. On success the size and buffer count
// actually used are written back into params.
GfxResult SoftDevice::applyParameters(GfxPresentParameters& params) {
  if (params.multiSampleType != 0 || params.backBufferCount > 1 || params.enableAutoDepthStencil ||
      !backBufferFormat(params.backBufferFormat))
    return GFXERR_INVALIDCALL;
  uint32_t width = params.backBufferWidth, height = params.backBufferHeight;
  // Only a side given as 0 is taken from the window: 0 x 480 keeps its 480. In full screen, or
  // without a presenter, a zero side stays zero and is refused below.
  if ((width == 0 || height == 0) && params.windowed && presenter_) {
    uint32_t ww = 0, wh = 0;
    if (presenter_->windowSize(ww, wh)) {
      if (width == 0) width = ww;
      if (height == 0) height = wh;
    }
  }
  if (width == 0 || height == 0 || width > kSoftMaxBackBufferSize || height > kSoftMaxBackBufferSize)
    return GFXERR_INVALIDCALL;
  // A back buffer that only the device and its frame hold (no surface of it
  // is out) and whose storage takes the new size is cleared in place: a reset,
  // such as leaving full screen at the end, then reuses the pages it has
  // rather than faulting in a whole new buffer's.
  const size_t count = size_t(width) * height;
  if (backBuffer_ && backBuffer_.use_count() == 2 && !backBuffer_->locked &&
      backBuffer_->pixels.capacity() >= count) {
    // Draws already recorded write to this buffer's pixels, so they must be done before its
    // storage is taken away.
    frame_->finish();
    SoftImage fresh(0, 0, false, 0xFF000000u);
    fresh.pixels.swap(backBuffer_->pixels);
    // The capacity was checked above, so assign fills the storage it has without allocating. Going
    // from 1920 x 1080 to 800 x 600 writes 480000 pixels where 2073600 fitted.
    fresh.pixels.assign(count, 0xFF000000u);
    fresh.width = width;
    fresh.height = height;
    fresh.pitch = width;
    *backBuffer_ = std::move(fresh);
  } else {
    try {
      // The member is assigned only once the new image exists, so running out of memory leaves the
      // old back buffer in place.
      backBuffer_ = std::make_shared<SoftImage>(width, height, false, 0xFF000000u);
    } catch (const std::bad_alloc&) {
      return GFXERR_OUTOFMEMORY;
    }
  }
  // Gives the frame its own hold on the buffer, the second of the two owners that the reuse test
  // above counts on.
  frame_->setTarget(backBuffer_);
  params.backBufferWidth = width;
  params.backBufferHeight = height;
  params.backBufferCount = 1;
  params_ = params;
  if (presenter_) {
    presenter_->setMode(!params.windowed, width, height, params.fullScreenRefreshRateInHz,
                        !params.windowed && params.fullScreenPresentationInterval == GFXPRESENT_INTERVAL_ONE);
    // The ramp goes to the presenter in full screen only. gamma_ keeps one set while windowed, and
    // it is sent here on the change.
    if (!params.windowed) presenter_->setGammaRamp(gamma_);
  }
  setDefaultStates();
  // An old viewport could reach past a smaller buffer, and target() clips by the viewport alone,
  // so it starts again as the whole new buffer.
  viewport_ = GfxViewport();
  viewport_.width = width;
  viewport_.height = height;
  return GFX_OK;
}

// Loss goes from Lost, where reset is refused, to NotReset, where reset is awaited, and back to
// None when a reset succeeds. Callers poll this to learn when to try.
GfxResult SoftDevice::testCooperativeLevel() {
  switch (loss_) {
    case Loss::Lost: return GFXERR_DEVICELOST;
    case Loss::NotReset: return GFXERR_DEVICENOTRESET;
    case Loss::None: break;
  }
  return GFX_OK;
}

// A failed reset leaves the device in NotReset even if it was working before, so present fails and
// draws do nothing until one succeeds.
GfxResult SoftDevice::reset(GfxPresentParameters& params) {
  if (loss_ == Loss::Lost) return GFXERR_DEVICELOST;
  const GfxResult r = applyParameters(params);
  loss_ = gfxSucceeded(r) ? Loss::None : Loss::NotReset;
  return r;
}

GfxResult SoftDevice::present() {
  if (loss_ != Loss::None) return GFXERR_DEVICELOST;
  if (inScene_) return GFXERR_INVALIDCALL;
  // The presenter is given the raw pixels below, so recorded drawing must be complete. It also
  // comes before the clock is read, so that the frame's time includes the drawing threads' work.
  frame_->finish();
  if (sceneTimed_) {
    sceneTimed_ = false;
    threadChoice_.frameDrawn(secondsSince(sceneStart_));
    // The choice for the next frame is made here, right after finish, when no recorded draw is
    // waiting.
    frame_->setRecording(threadChoice_.onThreads());
  }
  // The image's pitch counts pixels of four bytes and the presenter is passed bytes: 640 becomes
  // 2560. Without a presenter the frame is finished and the call succeeds.
  if (presenter_ &&
      !presenter_->present(backBuffer_->pixels.data(), backBuffer_->width, backBuffer_->height,
                           backBuffer_->pitch * 4))
    return GFXERR_NOTAVAILABLE;
  return GFX_OK;
}

GfxResult SoftDevice::flush() {
  frame_->finish();
  return GFX_OK;
}

// Scenes cannot nest, and present refuses while one is open. Draws and clears do not ask for an
// open scene.
GfxResult SoftDevice::beginScene() {
  if (inScene_) return GFXERR_INVALIDCALL;
  inScene_ = true;
  // A frame is timed from its first scene to its present.
  if (!sceneTimed_) {
    sceneTimed_ = true;
    sceneStart_ = std::chrono::steady_clock::now();
  }
  return GFX_OK;
}

GfxResult SoftDevice::endScene() {
  if (!inScene_) return GFXERR_INVALIDCALL;
  inScene_ = false;
  return GFX_OK;
}

// Clears the viewport, or the parts of the rectangles inside it. Bad arguments are reported even
// on a lost device; only then does a loss turn the call into a successful no-op.
GfxResult SoftDevice::clear(uint32_t rectCount, const GfxRect* rects, uint32_t flags, uint32_t color, float,
                            uint32_t) {
  if (flags & (GFXCLEAR_ZBUFFER | GFXCLEAR_STENCIL)) return GFXERR_INVALIDCALL;  // no depth buffer
  if (rectCount > 0 && !rects) return GFXERR_INVALIDCALL;
  if (loss_ != Loss::None || !(flags & GFXCLEAR_TARGET)) return GFX_OK;
  // setViewport keeps the viewport inside the back buffer, whose sides are at most 8192, so these
  // sums fit signed 32 bits.
  const int32_t vl = int32_t(viewport_.x), vt = int32_t(viewport_.y);
  const int32_t vr = vl + int32_t(viewport_.width), vb = vt + int32_t(viewport_.height);
  auto fill = [this, color](int32_t l, int32_t t, int32_t r, int32_t b) { frame_->addClear(l, t, r, b, color); };
  if (rectCount == 0) {
    fill(vl, vt, vr, vb);
  } else {
    for (uint32_t i = 0; i < rectCount; ++i) {
      // With a viewport from 100 to 300, a rectangle from 50 to 200 is cut to 100 to 200. One
      // wholly outside ends with its left at or past its right and is skipped.
      const int32_t l = std::max(rects[i].left, vl), t = std::max(rects[i].top, vt);
      const int32_t r = std::min(rects[i].right, vr), b = std::min(rects[i].bottom, vb);
      if (l < r && t < b) fill(l, t, r, b);
    }
  }
  // Whoever holds the lock reads the pixels directly, so the clear cannot wait for the end of the
  // frame.
  if (backBuffer_->locked) frame_->finish();
  return GFX_OK;
}

GfxResult SoftDevice::setViewport(const GfxViewport& v) {
  // Summed in 64 bits: x of 0xFFFFFFFF with width 2 would wrap to 1 in 32 bits and pass. Drawing
  // relies on the viewport lying inside the buffer.
  if (v.width == 0 || v.height == 0 || uint64_t(v.x) + v.width > backBuffer_->width ||
      uint64_t(v.y) + v.height > backBuffer_->height)
    return GFXERR_INVALIDCALL;
  viewport_ = v;
  return GFX_OK;
}

GfxResult SoftDevice::getViewport(GfxViewport& out) {
  out = viewport_;
  return GFX_OK;
}

GfxResult SoftDevice::setTransform(GfxTransform which, const GfxMatrix& m) {
  if (uint32_t(which) > uint32_t(GfxTransform::Projection)) return GFXERR_INVALIDCALL;
  transforms_[size_t(which)] = m;
  // The product is rebuilt by the next draw, so setting several matrices in a row costs one
  // rebuild.
  combinedDirty_ = true;
  return GFX_OK;
}

GfxResult SoftDevice::getTransform(GfxTransform which, GfxMatrix& out) {
  if (uint32_t(which) > uint32_t(GfxTransform::Projection)) return GFXERR_INVALIDCALL;
  out = transforms_[size_t(which)];
  return GFX_OK;
}

// Any value is stored, supported or not. validateDevice reports unsupported combinations, while
// buildDrawState falls back to something it can draw.
GfxResult SoftDevice::setRenderState(GfxRenderState state, uint32_t value) {
  if (uint32_t(state) >= uint32_t(GfxRenderState::Count)) return GFXERR_INVALIDCALL;
  renderStates_[size_t(state)] = value;
  return GFX_OK;
}

GfxResult SoftDevice::getRenderState(GfxRenderState state, uint32_t& out) {
  if (uint32_t(state) >= uint32_t(GfxRenderState::Count)) return GFXERR_INVALIDCALL;
  out = renderStates_[size_t(state)];
  return GFX_OK;
}

// There is one texture stage, so any other number is refused.
GfxResult SoftDevice::setTextureStageState(uint32_t stage, GfxTextureStageState state, uint32_t value) {
  if (stage != 0 || uint32_t(state) >= uint32_t(GfxTextureStageState::Count)) return GFXERR_INVALIDCALL;
  stageStates_[size_t(state)] = value;
  return GFX_OK;
}

GfxResult SoftDevice::getTextureStageState(uint32_t stage, GfxTextureStageState state, uint32_t& out) {
  if (stage != 0 || uint32_t(state) >= uint32_t(GfxTextureStageState::Count)) return GFXERR_INVALIDCALL;
  out = stageStates_[size_t(state)];
  return GFX_OK;
}

GfxResult SoftDevice::setTexture(uint32_t stage, const std::shared_ptr<GfxTexture>& texture) {
  if (stage != 0) return GFXERR_INVALIDCALL;
  if (!texture) {
    texture_.reset();
    return GFX_OK;
  }
  if (texture.get() == texture_.get()) return GFX_OK;  // most draws keep the texture
  // A texture of another implementation fails the cast, and the one bound before stays bound.
  auto soft = std::dynamic_pointer_cast<SoftTexture>(texture);
  if (!soft) return GFXERR_INVALIDCALL;
  texture_ = std::move(soft);
  return GFX_OK;
}

// One vertex layout is accepted. fvf_ is 0 after a reset, and drawPrimitive refuses to draw until
// this has been called again.
GfxResult SoftDevice::setVertexShader(uint32_t fvf) {
  if (fvf != GFXFVF_VERTEX) return GFXERR_INVALIDCALL;
  fvf_ = fvf;
  return GFX_OK;
}

GfxResult SoftDevice::setStreamSource(uint32_t stream, const std::shared_ptr<GfxVertexBuffer>& buffer,
                                      uint32_t stride) {
  if (stream != 0) return GFXERR_INVALIDCALL;
  // A null buffer unbinds the stream whatever stride comes with it; drawPrimitive then reports an
  // invalid call.
  if (!buffer) {
    stream_.reset();
    stride_ = 0;
    return GFX_OK;
  }
  if (buffer.get() == stream_.get() && stride == stride_) return GFX_OK;
  auto soft = std::dynamic_pointer_cast<SoftVertexBuffer>(buffer);
  if (!soft || stride != sizeof(GfxVertex)) return GFXERR_INVALIDCALL;
  stream_ = std::move(soft);
  stride_ = stride;
  return GFX_OK;
}

// Reduces the render and stage states to what the rasteriser needs. False means that no pixel
// could pass the alpha test, so the draw can be dropped.
bool SoftDevice::buildDrawState(SoftDrawState& s) const {
  using R = GfxRenderState;
  using T = GfxTextureStageState;
  // One and Zero together just replace the target, so they count as no blending. Any other pair
  // counts as blending.
  s.blend = rs(R::AlphaBlendEnable) != 0 &&
            !(rs(R::SrcBlend) == GfxBlend::One && rs(R::DestBlend) == GfxBlend::Zero);
  // A pixel passes when its alpha is above ref, so -1 lets all through. GreaterEqual 128 becomes
  // ref 127: 128 passes and 127 fails.
  int32_t ref = -1;
  if (rs(R::AlphaTestEnable)) {
    const int32_t value = int32_t(rs(R::AlphaRef) & 0xFF);
    switch (rs(R::AlphaFunc)) {
      case GfxCmp::Never: return false;
      case GfxCmp::Greater: ref = value; break;
      case GfxCmp::GreaterEqual: ref = value - 1; break;
      default: break;
    }
  }
  s.write = SoftWriteParams();
  s.write.alphaRef = ref;
  if (!texture_ || ts(T::ColorOp) == GfxTextureOp::Disable) {
    s.source = SoftDrawState::Source::VertexColour;
    return true;
  }
  const StageUse colour = stageUse(ts(T::ColorOp), ts(T::ColorArg1), ts(T::ColorArg2));
  const StageUse alpha = stageUse(ts(T::AlphaOp), ts(T::AlphaArg1), ts(T::AlphaArg2));
  // One formula, (texel | orMask) times factor, serves every mix: an input not used is set to 255,
  // which changes nothing in a product. Colour from a factor of 0x80402010 with alpha from the
  // texel gives orMask 0x00FFFFFF and factor 0xFF402010.
  uint32_t factor = rs(R::TextureFactor), orMask = 0;
  if (!colour.texel) orMask |= 0x00FFFFFF;
  if (!colour.factor) factor |= 0x00FFFFFF;
  if (!alpha.texel) orMask |= 0xFF000000;
  if (!alpha.factor) factor |= 0xFF000000;
  if (orMask == 0xFFFFFFFF) {  // the factor alone
    s.source = SoftDrawState::Source::Constant;
    s.constant = factor;
    // Every pixel has the same alpha, so the alpha test is settled once here: alpha 64 against ref
    // 127 drops the whole draw.
    return int32_t(factor >> 24) > ref;
  }
  s.source = SoftDrawState::Source::Texture;
  // A plain pointer that owns nothing; drawPrimitive passes the shared image along when the draw
  // is recorded.
  s.texture = &texture_->image();
  s.bilinear = ts(T::MagFilter) == GfxTextureFilter::Linear;
  s.modulate = factor != 0xFFFFFFFF;
  s.write.orMask = orMask;
  s.write.factor = factor;
  return true;
}

// The right and bottom clip edges are one past the last pixel: x 10 and width 20 give 30, with 29
// the last column drawn. The pixel pointer holds until the back buffer is replaced.
SoftTarget SoftDevice::target() const {
  SoftTarget t;
  t.pixels = backBuffer_->pixels.data();
  t.pitch = backBuffer_->pitch;
  t.clipLeft = int32_t(viewport_.x);
  t.clipTop = int32_t(viewport_.y);
  t.clipRight = int32_t(viewport_.x + viewport_.width);
  t.clipBottom = int32_t(viewport_.y + viewport_.height);
  t.vpX = viewport_.x;
  t.vpY = viewport_.y;
  t.vpWidth = viewport_.width;
  t.vpHeight = viewport_.height;
  return t;
}

// Checks the call, settles the states, transforms the vertices, then records or draws. GFX_OK does
// not mean pixels changed: a lost device or an alpha test that never passes also returns it.
GfxResult SoftDevice::drawPrimitive(GfxPrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) {
  if (loss_ != Loss::None) return GFX_OK;  // a lost device draws nothing
  const uint64_t count = vertexCount(type, primitiveCount);
  if (count == 0 || !stream_ || fvf_ != GFXFVF_VERTEX) return GFXERR_INVALIDCALL;
  if (uint64_t(startVertex) + count > stream_->vertexCount()) return GFXERR_INVALIDCALL;
  SoftDrawState state;
  if (!buildDrawState(state)) return GFX_OK;
  if (combinedDirty_) {
    // Vertices are row vectors, so they go through transform 0 first and transform 2 last.
    combined_ = multiply(multiply(transforms_[0], transforms_[1]), transforms_[2]);
    combinedDirty_ = false;
  }
  const float(*m)[4] = combined_.m;
  // clip_ is a member so that its storage is reused from draw to draw.
  clip_.resize(size_t(count));
  const GfxVertex* in = stream_->vertices() + startVertex;
  for (size_t i = 0; i < clip_.size(); ++i) {
    GfxVertex v;
    std::memcpy(&v, in + i, sizeof v);
    SoftClipVertex& c = clip_[i];
    // The point (x, y, z, 1): the fourth row comes in times 1, which is exact.
    float p[4];
    rowTimes(m, v.x, v.y, v.z, 1.0f, p);
    c.x = p[0];
    c.y = p[1];
    c.z = p[2];
    c.w = p[3];
    c.u = v.u;
    c.v = v.v;
    channels(v.diffuse, c.c);
  }
  // A locked texture may still be changing, so no copy is made from it. The limit is 262144 texels
  // with the border: 512 x 256 fits with 513 x 257 = 131841, while 512 x 512 comes to 263169 and
  // does not. The walk over all triangles comes last because it costs the most.
  if (state.source == SoftDrawState::Source::Texture && !state.texture->locked &&
      uint64_t(state.texture->width + 1) * (state.texture->height + 1) <= kTransposedTexels &&
      walksDownColumns(type, clip_, *state.texture))
    state.transposed = texture_->transposedImage();
  if (state.source == SoftDrawState::Source::Texture && !state.texture->locked && state.clearLeavesTarget())
    state.cover = texture_->alphaCover();
  if (frame_->recording()) {
    // Referred to, not copied: the texture's count of owners sits beside what
    // the drawing threads read of it.
    static const std::shared_ptr<SoftImage> none;
    rasteriser_.record(type, clip_.data(), uint32_t(count), state, target(),
                       state.texture ? texture_->sharedImage() : none, *frame_);
    // A lock in progress sees the draw, or its texture as it is now.
    if (backBuffer_->locked || (state.texture && state.texture->locked)) frame_->finish();
  } else {
    rasteriser_.draw(type, clip_.data(), uint32_t(count), state, target(), *frame_);
  }
  return GFX_OK;
}

// Returns the first problem found. Nothing in drawPrimitive calls this, so a state refused here
// can still be drawn with.
GfxResult SoftDevice::validateDevice(uint32_t& passes) {
  using R = GfxRenderState;
  using T = GfxTextureStageState;
  passes = 1;
  // Drawing reads neither state, so only the values that ask for no lighting and no culling are
  // honest. The defaults ask for both and must be changed first.
  if (rs(R::Lighting) || rs(R::CullMode) != GfxCull::None) return GFXERR_CONFLICTINGRENDERSTATE;
  if (rs(R::AlphaBlendEnable) &&
      !((rs(R::SrcBlend) == GfxBlend::SrcAlpha && rs(R::DestBlend) == GfxBlend::InvSrcAlpha) ||
        (rs(R::SrcBlend) == GfxBlend::One && rs(R::DestBlend) == GfxBlend::Zero)))
    return GFXERR_CONFLICTINGRENDERSTATE;
  if (rs(R::AlphaTestEnable)) {
    const uint32_t f = rs(R::AlphaFunc);
    if (f != GfxCmp::Never && f != GfxCmp::Greater && f != GfxCmp::GreaterEqual && f != GfxCmp::Always)
      return GFXERR_CONFLICTINGRENDERSTATE;
  }
  const uint32_t colourOp = ts(T::ColorOp), alphaOp = ts(T::AlphaOp);
  if (colourOp < GfxTextureOp::Disable || colourOp > GfxTextureOp::Modulate)
    return GFXERR_UNSUPPORTEDCOLOROPERATION;
  if (!argsSupported(colourOp, ts(T::ColorArg1), ts(T::ColorArg2))) return GFXERR_UNSUPPORTEDCOLORARG;
  // With the colour operation disabled, drawing uses the vertex colour and ignores the alpha
  // operation, so that is not checked.
  if (colourOp != GfxTextureOp::Disable) {
    if (alphaOp < GfxTextureOp::SelectArg1 || alphaOp > GfxTextureOp::Modulate)
      return GFXERR_UNSUPPORTEDALPHAOPERATION;
    if (!argsSupported(alphaOp, ts(T::AlphaArg1), ts(T::AlphaArg2))) return GFXERR_UNSUPPORTEDALPHAARG;
  }
  if (!filterSupported(ts(T::MagFilter)) || !filterSupported(ts(T::MinFilter)) ||
      ts(T::MipFilter) > GfxTextureFilter::Linear)
    return GFXERR_UNSUPPORTEDTEXTUREFILTER;
  if (ts(T::AddressU) != GfxTextureAddress::Wrap || ts(T::AddressV) != GfxTextureAddress::Wrap)
    return GFXERR_CONFLICTINGRENDERSTATE;
  return GFX_OK;
}

// The length is in bytes and must hold at least one vertex. Usage and pool have no effect.
GfxResult SoftDevice::createVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, GfxPool,
                                         std::shared_ptr<GfxVertexBuffer>& out) {
  (void)usage;
  if (length < sizeof(GfxVertex) || (fvf != 0 && fvf != GFXFVF_VERTEX)) return GFXERR_INVALIDCALL;
  try {
    out = std::make_shared<SoftVertexBuffer>(length);
  } catch (const std::bad_alloc&) {
    return GFXERR_OUTOFMEMORY;
  }
  return GFX_OK;
}

// Takes power-of-two sides up to 4096, each free of the other, and a level count of 0 or 1. The
// shared byte counter is handed to the texture, and getAvailableTextureMem reads it.
GfxResult SoftDevice::createTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                                    GfxFormat format, GfxPool pool, std::shared_ptr<GfxTexture>& out) {
  if (!isPow2(width) || !isPow2(height) || width > kSoftMaxTextureSize || height > kSoftMaxTextureSize ||
      levels > 1 || format != GfxFormat::A8R8G8B8 || pool != GfxPool::Managed)
    return GFXERR_INVALIDCALL;
  try {
    out = std::make_shared<SoftTexture>(width, height, usage, textureBytes_);
  } catch (const std::bad_alloc&) {
    return GFXERR_OUTOFVIDEOMEMORY;
  }
  return GFX_OK;
}

// The surface owns an image of its own, starting as all zero. At the largest size it needs 1 GiB,
// so the out-of-memory path is a real one.
GfxResult SoftDevice::createImageSurface(uint32_t width, uint32_t height, GfxFormat format,
                                         std::shared_ptr<GfxSurface>& out) {
  if (width == 0 || height == 0 || width > kMaxSurfaceSize || height > kMaxSurfaceSize ||
      !backBufferFormat(format))
    return GFXERR_INVALIDCALL;
  try {
    out = std::make_shared<SoftSurface>(std::make_shared<SoftImage>(width, height, false, 0u), format,
                                        GfxPool::SystemMem, 0);
  } catch (const std::bad_alloc&) {
    return GFXERR_OUTOFMEMORY;
  }
  return GFX_OK;
}

// The surface shares the back buffer. While it lives, a reset finds a third owner and makes a new
// buffer, and the surface keeps the old one.
GfxResult SoftDevice::getBackBuffer(uint32_t index, std::shared_ptr<GfxSurface>& out) {
  if (index != 0) return GFXERR_INVALIDCALL;
  out = std::make_shared<SoftSurface>(backBuffer_, params_.backBufferFormat, GfxPool::Default, 0);
  return GFX_OK;
}

uint32_t SoftDevice::getAvailableTextureMem() {
  const uint64_t used = textureBytes_->load();
  // Compared before subtracting, as unsigned values would wrap: 100 MiB used leaves 412 MiB, and
  // 600 MiB used reports 0.
  return used >= kTextureBudget ? 0u : uint32_t(kTextureBudget - used);
}

// In a window the ramp is only remembered; applyParameters sends it on when full screen begins.
void SoftDevice::setGammaRamp(uint32_t, const GfxGammaRamp& ramp) {
  gamma_ = ramp;
  if (presenter_ && !params_.windowed) presenter_->setGammaRamp(gamma_);
}

void SoftDevice::getGammaRamp(GfxGammaRamp& out) { out = gamma_; }

// What was drawn before the loss stays in the back buffer.
void SoftDevice::testLoseDevice() {
  frame_->finish();
  loss_ = Loss::Lost;
}

void SoftDevice::testEndDeviceLoss() {
  // Only a lost device moves on, and only as far as NotReset: the caller still has to reset it.
  if (loss_ == Loss::Lost) loss_ = Loss::NotReset;
}

} // namespace plat
