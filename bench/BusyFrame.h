#pragma once
// The busy frame of the drawing benchmarks, drawn through the engine's own
// path: the engine object's graphics service on the software drawing device,
// its frame steps and render states, the default camera, textures and vertex
// buffers. Four full-screen textured layers (the first without alpha, so drawn
// unblended; two of the others tinted) and alpha-blended 32 x 32 pixel
// sprites, each with its own world transform and tint; and the median of
// timed frames.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BenchEngine.h"
#include "base/LogicalScreen.h"
#include "gfx/Camera.h"
#include "gfx/MemoryImageFile.h"
#include "gfx/QelGraphics.h"
#include "gfx/Texture.h"
#include "gfx/VertexBuffer.h"
#include "plat/Gfx.h"

inline constexpr float kScreenW = float(kLogicalScreenWidth), kScreenH = float(kLogicalScreenHeight);

// What a frame holds.
struct FrameKind {
  int32_t width, height;
  int sprites;
  bool wave;  // the wave's sprites, else the busy frame's
};
inline constexpr FrameKind kBusy{1280, 768, 2000, false};
inline constexpr FrameKind kWave{1920, 1080, 3000, true};

// Sets ZK5_DRAW_THREADS for devices made while it lives; 0 removes it.
class DrawThreads {
 public:
  explicit DrawThreads(int threads) {
    if (const char* old = std::getenv("ZK5_DRAW_THREADS")) old_ = old;
    if (threads > 0) setenv("ZK5_DRAW_THREADS", std::to_string(threads).c_str(), 1);
    else unsetenv("ZK5_DRAW_THREADS");
  }
  ~DrawThreads() {
    if (old_.empty()) unsetenv("ZK5_DRAW_THREADS");
    else setenv("ZK5_DRAW_THREADS", old_.c_str(), 1);
  }
  DrawThreads(const DrawThreads&) = delete;
  DrawThreads& operator=(const DrawThreads&) = delete;

 private:
  std::string old_;
};

inline plat::GfxMatrix placement(float x, float y, float angle) {
  plat::GfxMatrix m;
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
  BusyFrame(const FrameKind& kind, bool bilinear, int threads = 1)
      : threads_(threads), engine_(kind.width, kind.height, kind.width >= 1920, bilinear) {
    QelGraphics& g = engine_.graphics();
    if (g.backBufferWidth != kind.width || g.backBufferHeight != kind.height) std::abort();
    std::mt19937 rng(5);
    for (int i = 0; i < 4; ++i) layers_.push_back(makeTexture(256, 256, i, rng));
    spriteTexture_ = makeSpriteTexture();
    for (int i = 0; i < 4; ++i)
      layerQuads_.push_back(makeQuad(-kScreenW / 2, kScreenH / 2, kScreenW, kScreenH, 0.37f * float(i),
                                     0.21f * float(i), kScreenW / 256, kScreenH / 256,
                                     i >= 2 ? 0xE0C0D0FF : 0xFFFFFFFF));
    const float units = 32.0f * kScreenW / float(kind.width);  // 32 back-buffer pixels
    spriteQuad_ = makeQuad(-units / 2, units / 2, units, units, 0, 0, 1, 1, 0xFFFFFFFF);
    std::uniform_real_distribution<float> x(-kScreenW / 2, kScreenW / 2), y(-kScreenH / 2, kScreenH / 2);
    for (int i = 0; i < kind.sprites; ++i) {
      if (!kind.wave) {
        const uint32_t tint = (i % 4 == 0) ? 0xC0FF8040u : (i % 7 == 0) ? 0xFF80FFC0u : 0xFFFFFFFFu;
        sprites_.push_back({x(rng), y(rng), (i % 5 == 0) ? 0.3f * float(i % 11) : 0.0f, tint});
        continue;
      }
      // Every fifteenth turned (200 of 3,000); two in five tinted: faded,
      // coloured, or both.
      const uint32_t tints[3] = {0xA0FFFFFFu, 0xFFFF9060u, 0xC080C0FFu};
      const uint32_t tint = (i % 5 < 2) ? tints[i % 3] : 0xFFFFFFFFu;
      sprites_.push_back({x(rng), y(rng), (i % 15 == 7) ? 0.2f + 0.37f * float(i % 13) : 0.0f, tint});
    }
  }

  int threads() const { return threads_; }

  // The frame's clear of the whole back buffer, then the game viewport; done
  // at once (a device may hold a clear for later).
  void clear() {
    engine_.graphics().beginFrame();
    engine_.graphics().dxDevice->flush();
  }

  // parts: 1 the layers, 2 the sprites, 3 both.
  void draw(int parts = 3) {
    QelGraphics& g = engine_.graphics();
    plat::GfxDevice& d = *g.dxDevice;
    d.beginScene();
    g.beginFrame();
    camera_.apply();
    for (int i = 0; i < ((parts & 1) ? 4 : 0); ++i) {
      d.setTransform(plat::GfxTransform::World, plat::GfxMatrix());
      layerQuads_[size_t(i)]->draw(layers_[size_t(i)].get(), PRIMITIVE_TRIANGLESTRIP, 0, -1);
    }
    for (const Sprite& s : sprites_) {
      if (!(parts & 2)) break;
      d.setTransform(plat::GfxTransform::World, placement(s.x, s.y, s.angle));
      spriteQuad_->setColour(s.colour, false);
      spriteQuad_->draw(spriteTexture_.get(), PRIMITIVE_TRIANGLESTRIP, 0, -1);
    }
    d.endScene();
    g.flip();
  }

 private:
  static std::unique_ptr<VertexBuffer> makeQuad(float left, float top, float w, float h, float u0, float v0,
                                                float du, float dv, uint32_t colour) {
    auto vb = std::make_unique<VertexBuffer>(4);
    vb->pVertices[0] = Vertex{left, top, 0, colour, u0, v0};
    vb->pVertices[1] = Vertex{left + w, top, 0, colour, u0 + du, v0};
    vb->pVertices[2] = Vertex{left, top - h, 0, colour, u0, v0 + dv};
    vb->pVertices[3] = Vertex{left + w, top - h, 0, colour, u0 + du, v0 + dv};
    vb->upload();
    return vb;
  }

  static std::unique_ptr<Texture> fill(int w, int h, const std::vector<uint32_t>& texels, bool bAlpha) {
    auto t = std::make_unique<Texture>(w, h, 0);
    MemoryImageFile image{w, h};
    std::copy(texels.begin(), texels.end(), image.pImageData);
    t->copyImageData(&image, nullptr, nullptr);
    t->bHasAlpha = bAlpha;
    return t;
  }

  // Noise in each layer's own colour; layers after the first have alphas from
  // 0 (a quarter of the texels) to 255.
  static std::unique_ptr<Texture> makeTexture(int w, int h, int layer, std::mt19937& rng) {
    std::vector<uint32_t> t(size_t(w) * size_t(h));
    std::uniform_int_distribution<uint32_t> byte(0, 255);
    for (uint32_t& p : t) {
      const uint32_t a = layer == 0 ? 255 : (byte(rng) < 64 ? 0 : byte(rng));
      p = a << 24 | (byte(rng) >> layer) << 16 | byte(rng) << 8 | byte(rng);
    }
    return fill(w, h, t, layer > 0);
  }

  // A round sprite with a soft edge, transparent outside.
  static std::unique_ptr<Texture> makeSpriteTexture() {
    std::vector<uint32_t> t(32 * 32);
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        const float d = std::hypot(float(x) - 15.5f, float(y) - 15.5f);
        const float a = std::fmin(1.0f, std::fmax(0.0f, (15.5f - d) / 3.0f));
        t[size_t(y) * 32 + size_t(x)] = uint32_t(a * 255.0f) << 24 | uint32_t(x * 8) << 16 | uint32_t(y * 8) << 8 | 0x80;
      }
    }
    return fill(32, 32, t, true);
  }

  // Set while the engine makes its device.
  int threads_;
  DrawThreads drawThreads_{threads_};
  BenchEngine engine_;
  // The default camera: the eye half a screen width before the plane, pixel-aligned.
  Camera camera_;
  std::vector<std::unique_ptr<Texture>> layers_;
  std::vector<std::unique_ptr<VertexBuffer>> layerQuads_;
  std::unique_ptr<Texture> spriteTexture_;
  std::unique_ptr<VertexBuffer> spriteQuad_;
  std::vector<Sprite> sprites_;
};

// The median of timed steps, in milliseconds: a step another process
// interrupted (the machine may be busy) does not move it.
class StepTimes {
 public:
  template <class Step>
  void time(Step&& step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    times_.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  double median() {
    if (times_.empty()) return 0;
    std::nth_element(times_.begin(), times_.begin() + std::ptrdiff_t(times_.size() / 2), times_.end());
    return times_[times_.size() / 2];
  }
  // The fastest step: what the code takes when nothing else gets in its way.
  double fastest() const { return times_.empty() ? 0 : *std::min_element(times_.begin(), times_.end()); }

 private:
  std::vector<double> times_;
};

inline double clearMilliseconds(BusyFrame& frame) {
  StepTimes t;
  for (int i = 0; i < 200; ++i) t.time([&] { frame.clear(); });
  return t.median();
}

inline double frameMilliseconds(BusyFrame& frame, int runs) {
  frame.draw();
  StepTimes t;
  for (int i = 0; i < runs; ++i) t.time([&] { frame.draw(); });
  return t.median();
}
