// A busy frame of the software drawing device, drawn the way the engine draws:
// a 1280 x 768 back buffer showing the 800 x 480 logical screen through the
// default camera, four full-screen textured layers (the first opaque, the
// others blended, two of them tinted) and 2,000 alpha-blended 32 x 32 pixel
// sprites, each with its own world transform, texture-stage set-up and tint.
// Reported per frame, and as a ratio to clearing the back buffer once, measured
// in the same run; also drawn by the portable code, and in parts.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "plat/Gfx.h"

namespace {

using namespace plat;

constexpr uint32_t kWidth = 1280, kHeight = 768;
constexpr float kScreenW = 800, kScreenH = 480;
constexpr int kSprites = 2000;
constexpr float kSpriteUnits = 32.0f * kScreenW / float(kWidth);  // 32 back-buffer pixels

GfxMatrix translation(float x, float y, float angle) {
  GfxMatrix m;
  const float c = std::cos(angle), s = std::sin(angle);
  m.m[0][0] = c;
  m.m[0][1] = s;
  m.m[1][0] = -s;
  m.m[1][1] = c;
  m.m[3][0] = x;
  m.m[3][1] = y;
  return m;
}

struct Sprite {
  float x, y, angle;
  uint32_t colour;
};

class BusyFrame {
 public:
  explicit BusyFrame(bool bilinear) : bilinear_(bilinear) {
    gfx_ = Gfx::create(GFX_SDK_VERSION);
    GfxPresentParameters p;
    p.backBufferWidth = kWidth;
    p.backBufferHeight = kHeight;
    p.backBufferFormat = GfxFormat::X8R8G8B8;
    gfx_->createDevice(GfxDeviceType::Hal, nullptr, GFXCREATE_HARDWARE_VERTEXPROCESSING, p, device_);
    std::mt19937 rng(5);
    for (int i = 0; i < 4; ++i) layers_.push_back(makeTexture(256, 256, i, rng));
    spriteTexture_ = makeSpriteTexture();
    for (int i = 0; i < 4; ++i) layerQuads_.push_back(makeQuad(-kScreenW / 2, kScreenH / 2, kScreenW, kScreenH,
                                                                0.37f * float(i), 0.21f * float(i), kScreenW / 256,
                                                                kScreenH / 256));
    spriteQuad_ = makeQuad(-kSpriteUnits / 2, kSpriteUnits / 2, kSpriteUnits, kSpriteUnits, 0, 0, 1, 1);
    std::uniform_real_distribution<float> x(-kScreenW / 2, kScreenW / 2), y(-kScreenH / 2, kScreenH / 2);
    for (int i = 0; i < kSprites; ++i) {
      const uint32_t tint = (i % 4 == 0) ? 0xC0FF8040u : (i % 7 == 0) ? 0xFF80FFC0u : 0xFFFFFFFFu;
      sprites_.push_back({x(rng), y(rng), (i % 5 == 0) ? 0.3f * float(i % 11) : 0.0f, tint});
    }
  }

  GfxDevice& device() { return *device_; }

  void clear() {
    GfxDevice& d = *device_;
    d.setViewport(GfxViewport{0, 0, kWidth, kHeight, 0, 1});
    d.clear(0, nullptr, GFXCLEAR_TARGET, 0xFF000000, 1.0f, 0);
  }

  // parts: 1 the layers, 2 the sprites, 3 both.
  void draw(int parts = 3) {
    GfxDevice& d = *device_;
    d.beginScene();
    clear();
    globalStates();
    camera();
    for (int i = 0; i < ((parts & 1) ? 4 : 0); ++i) {
      d.setTransform(GfxTransform::World, GfxMatrix());
      // The first layer's picture has no alpha channel: it is drawn without blending.
      drawQuad(layerQuads_[size_t(i)], layers_[size_t(i)], i >= 2 ? 0xE0C0D0FF : 0xFFFFFFFF, i > 0);
    }
    for (const Sprite& s : sprites_) {
      if (!(parts & 2)) break;
      d.setTransform(GfxTransform::World, translation(s.x, s.y, s.angle));
      drawQuad(spriteQuad_, spriteTexture_, s.colour, true);
    }
    d.endScene();
    d.present();
  }

 private:
  // The engine's global render states.
  void globalStates() {
    using R = GfxRenderState;
    using T = GfxTextureStageState;
    GfxDevice& d = *device_;
    d.setRenderState(R::Lighting, 0);
    d.setRenderState(R::AlphaBlendEnable, 1);
    d.setRenderState(R::SrcBlend, GfxBlend::SrcAlpha);
    d.setRenderState(R::DestBlend, GfxBlend::InvSrcAlpha);
    d.setRenderState(R::AlphaRef, 0);
    d.setRenderState(R::AlphaTestEnable, 1);
    d.setRenderState(R::AlphaFunc, GfxCmp::Greater);
    d.setRenderState(R::CullMode, GfxCull::None);
    d.setTextureStageState(0, T::ColorArg1, GfxTextureArg::Texture);
    d.setTextureStageState(0, T::ColorArg2, GfxTextureArg::TFactor);
    d.setTextureStageState(0, T::AlphaArg1, GfxTextureArg::Texture);
    d.setTextureStageState(0, T::AlphaArg2, GfxTextureArg::TFactor);
    const uint32_t f = bilinear_ ? GfxTextureFilter::Linear : GfxTextureFilter::Point;
    d.setTextureStageState(0, T::MagFilter, f);
    d.setTextureStageState(0, T::MinFilter, f);
    d.setTextureStageState(0, T::MipFilter, f);
    d.setVertexShader(GFXFVF_VERTEX);
  }

  // The default camera: eye 400 units before the plane, pixel-aligned.
  void camera() {
    const float ox = 0.5f * kScreenW / float(kWidth), oy = -0.5f * kScreenH / float(kHeight);
    GfxMatrix view;  // looking along +z from (ox, oy, -400)
    view.m[3][0] = -ox;
    view.m[3][1] = -oy;
    view.m[3][2] = kScreenW / 2;
    GfxMatrix proj;
    const float zn = 1.0f, zf = 1048576.0f;
    proj.m[0][0] = 2 * zn / 2.0f;
    proj.m[1][1] = 2 * zn / (2.0f * kScreenH / kScreenW);
    proj.m[2][2] = zf / (zf - zn);
    proj.m[2][3] = 1;
    proj.m[3][2] = zn * zf / (zn - zf);
    proj.m[3][3] = 0;
    device_->setTransform(GfxTransform::View, view);
    device_->setTransform(GfxTransform::Projection, proj);
  }

  void drawQuad(const std::shared_ptr<GfxVertexBuffer>& vb, const std::shared_ptr<GfxTexture>& tex,
                uint32_t colour, bool blend) {
    using T = GfxTextureStageState;
    GfxDevice& d = *device_;
    d.setTextureStageState(0, T::ColorOp, (colour & 0xFFFFFF) == 0xFFFFFF ? GfxTextureOp::SelectArg1
                                                                            : GfxTextureOp::Modulate);
    d.setTextureStageState(0, T::AlphaOp, (colour >> 24) == 0xFF ? GfxTextureOp::SelectArg1
                                                                   : GfxTextureOp::Modulate);
    d.setTexture(0, tex);
    if (!blend) d.setRenderState(GfxRenderState::AlphaBlendEnable, 0);
    d.setRenderState(GfxRenderState::TextureFactor, colour);
    d.setStreamSource(0, vb, sizeof(GfxVertex));
    d.drawPrimitive(GfxPrimitiveType::TriangleStrip, 0, 2);
    if (!blend) d.setRenderState(GfxRenderState::AlphaBlendEnable, 1);
  }

  std::shared_ptr<GfxVertexBuffer> makeQuad(float left, float top, float w, float h, float u0, float v0, float du,
                                            float dv) {
    const GfxVertex v[4] = {{left, top, 0, 0xFFFFFFFF, u0, v0},
                            {left + w, top, 0, 0xFFFFFFFF, u0 + du, v0},
                            {left, top - h, 0, 0xFFFFFFFF, u0, v0 + dv},
                            {left + w, top - h, 0, 0xFFFFFFFF, u0 + du, v0 + dv}};
    std::shared_ptr<GfxVertexBuffer> vb;
    device_->createVertexBuffer(sizeof v, GFXUSAGE_WRITEONLY, GFXFVF_VERTEX, GfxPool::Managed, vb);
    void* data = nullptr;
    vb->lock(0, 0, &data, GFXLOCK_DISCARD);
    std::memcpy(data, v, sizeof v);
    vb->unlock();
    return vb;
  }

  std::shared_ptr<GfxTexture> fill(uint32_t w, uint32_t h, const std::vector<uint32_t>& texels) {
    std::shared_ptr<GfxTexture> t;
    device_->createTexture(w, h, 1, 0, GfxFormat::A8R8G8B8, GfxPool::Managed, t);
    GfxLockedRect r;
    t->lockRect(0, r, nullptr, 0);
    for (uint32_t y = 0; y < h; ++y)
      std::memcpy(static_cast<char*>(r.bits) + size_t(y) * r.pitch, texels.data() + size_t(y) * w, w * 4);
    t->unlockRect(0);
    return t;
  }

  // Noise in each layer's own colour; layers after the first have alphas from
  // 0 (a quarter of the texels) to 255.
  std::shared_ptr<GfxTexture> makeTexture(uint32_t w, uint32_t h, int layer, std::mt19937& rng) {
    std::vector<uint32_t> t(size_t(w) * h);
    std::uniform_int_distribution<uint32_t> byte(0, 255);
    for (uint32_t& p : t) {
      const uint32_t a = layer == 0 ? 255 : (byte(rng) < 64 ? 0 : byte(rng));
      p = a << 24 | (byte(rng) >> layer) << 16 | byte(rng) << 8 | byte(rng);
    }
    return fill(w, h, t);
  }

  // A round sprite with a soft edge, transparent outside.
  std::shared_ptr<GfxTexture> makeSpriteTexture() {
    std::vector<uint32_t> t(32 * 32);
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        const float d = std::hypot(float(x) - 15.5f, float(y) - 15.5f);
        const float a = std::fmin(1.0f, std::fmax(0.0f, (15.5f - d) / 3.0f));
        t[size_t(y) * 32 + size_t(x)] = uint32_t(a * 255.0f) << 24 | uint32_t(x * 8) << 16 | uint32_t(y * 8) << 8 | 0x80;
      }
    }
    return fill(32, 32, t);
  }

  bool bilinear_;
  std::unique_ptr<Gfx> gfx_;
  std::unique_ptr<GfxDevice> device_;
  std::vector<std::shared_ptr<GfxTexture>> layers_;
  std::vector<std::shared_ptr<GfxVertexBuffer>> layerQuads_;
  std::shared_ptr<GfxTexture> spriteTexture_;
  std::shared_ptr<GfxVertexBuffer> spriteQuad_;
  std::vector<Sprite> sprites_;
};

double clearMilliseconds(BusyFrame& frame) {
  constexpr int kRuns = 200;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRuns; ++i) frame.clear();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / kRuns;
}

void BM_ClearBaseline(benchmark::State& state) {
  BusyFrame frame(false);
  for (auto _ : state) frame.clear();
}
BENCHMARK(BM_ClearBaseline)->Unit(benchmark::kMillisecond);

void BM_BusyFrame(benchmark::State& state) {
  BusyFrame frame(state.range(0) != 0);
  const double baseline = clearMilliseconds(frame);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) frame.draw();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
                    double(state.iterations());
  state.counters["clear_ms"] = baseline;
  state.counters["x_clear"] = ms / baseline;
}
BENCHMARK(BM_BusyFrame)->ArgName("bilinear")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The same frame drawn by the portable code, as on processors without AVX2.
void BM_BusyFramePortable(benchmark::State& state) {
  BusyFrame frame(state.range(0) != 0);
  gfxTestForcePortableRasteriser(true);
  for (auto _ : state) frame.draw();
  gfxTestForcePortableRasteriser(false);
}
BENCHMARK(BM_BusyFramePortable)->ArgName("bilinear")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Where a frame's time goes: the four layers alone, the sprites alone.
void BM_FramePart(benchmark::State& state) {
  BusyFrame frame(state.range(0) != 0);
  const int parts = int(state.range(1));
  for (auto _ : state) frame.draw(parts);
}
BENCHMARK(BM_FramePart)->ArgNames({"bilinear", "part"})->ArgsProduct({{1, 0}, {1, 2}})->Unit(benchmark::kMillisecond);

} // namespace
