// Frames drawn in horizontal bands on several threads: the back buffer holds
// the same bytes as when one thread draws every primitive at once, for every
// band height, at every read-back, through lost devices and the device's end.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "SoftScenes.h"
#include "support/ScopedEnv.h"
#include "support/gfx/GfxTestKit.h"

namespace BandedFrameTest {

namespace {

using namespace gfxtest;
using namespace softscenes;

// A kit whose device draws on that many threads.
std::unique_ptr<Kit> kitWith(uint32_t threads, uint32_t width, uint32_t height) {
  ScopedEnv env("ZK5_DRAW_THREADS", std::to_string(threads).c_str());
  return std::make_unique<Kit>(width, height);
}

// Frames finished while it lives are drawn in bands of that many rows.
class BandRows {
 public:
  explicit BandRows(uint32_t rows) { gfxTestSetBandRows(rows); }
  ~BandRows() { gfxTestSetBandRows(0); }
  BandRows(const BandRows&) = delete;
  BandRows& operator=(const BandRows&) = delete;
};

// While it lives, recorded work goes to the threads after that many commands
// (1: at every draw), while the frame is still being recorded.
class ChunkCommands {
 public:
  explicit ChunkCommands(uint32_t commands) { gfxTestSetChunkCommands(commands); }
  ~ChunkCommands() { gfxTestSetChunkCommands(0); }
  ChunkCommands(const ChunkCommands&) = delete;
  ChunkCommands& operator=(const ChunkCommands&) = delete;
};

// The number of pixels that differ, and the first one in the message.
::testing::AssertionResult samePixels(const TgaImage& actual, const TgaImage& expected) {
  if (actual.width != expected.width || actual.height != expected.height)
    return ::testing::AssertionFailure() << "size " << actual.width << "x" << actual.height;
  size_t differing = 0, first = 0;
  for (size_t i = 0; i < actual.pixels.size(); ++i) {
    if (actual.pixels[i] != expected.pixels[i] && differing++ == 0) first = i;
  }
  if (differing == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << differing << " pixels differ, first at (" << first % actual.width << ", "
                                       << first / actual.width << "): " << std::hex << actual.pixels[first]
                                       << " against " << expected.pixels[first];
}

TEST(BandedFrame, GoldenScenesGiveTheSameBytesWithEveryBandHeight) {
  for (const Scene& s : scenes()) {
    const TgaImage expected = s.draw(*kitWith(1, s.width, s.height));
    for (uint32_t threads : {2u, 3u, 8u}) {
      // One device of that many threads draws the scene at every band height:
      // 0, the height the device chooses, to one past the scene, a single band.
      const std::unique_ptr<Kit> kit = kitWith(threads, s.width, s.height);
      for (uint32_t rows = 0; rows <= s.height + 1; ++rows) {
        BandRows bands(rows);
        EXPECT_TRUE(samePixels(s.draw(*kit), expected))
            << s.name << ", " << threads << " threads, bands of " << rows << " rows";
      }
    }
    // Every draw handed to the threads as it is recorded.
    ChunkCommands chunks(1);
    for (uint32_t rows : {0u, 1u, 5u}) {
      BandRows bands(rows);
      EXPECT_TRUE(samePixels(s.draw(*kitWith(3, s.width, s.height)), expected))
          << s.name << ", draws handed over one by one, bands of " << rows << " rows";
    }
  }
}

// ---- A random scene ----------------------------------------------------------------------

// Every kind of draw the device has, at random: textured quads (turned or
// not, texel-aligned or not, either filter, tinted or not, blended or not,
// every stage operation and alpha test), vertex-coloured and flat triangles,
// fans, lines, points, perspective and near-plane-clipped draws, clears of
// rectangles, viewports, and textures rewritten between draws. The vertices
// go through one vertex buffer, rewritten for every draw.
class RandomScene {
 public:
  RandomScene(Kit& kit, uint32_t seed) : k_(kit), d_(kit.device()), rng_(seed) {
    const uint32_t sizes[][2] = {{32, 16}, {8, 8}, {1, 1}, {64, 64}};
    for (const auto& size : sizes) {
      std::vector<uint32_t> texels(size_t(size[0]) * size[1]);
      for (uint32_t& t : texels) t = texel();
      textures_.push_back(k_.texture(size[0], size[1], texels));
      sizes_.push_back({size[0], size[1]});
    }
    EXPECT_EQ(d_.createVertexBuffer(64 * sizeof(GfxVertex), GFXUSAGE_WRITEONLY, GFXFVF_VERTEX, GfxPool::Managed, vb_),
              GFX_OK);
  }

  // Draws that many draws; every readEvery draws (0: never) and at the end
  // the back buffer is read.
  std::vector<TgaImage> draw(int draws, int readEvery) {
    std::vector<TgaImage> reads;
    k_.engineStates(false);
    k_.pixelSpace();
    k_.clear(0xFF102030);
    for (int i = 0; i < draws; ++i) {
      step();
      if (readEvery > 0 && i % readEvery == readEvery - 1) reads.push_back(k_.backBuffer());
    }
    reads.push_back(k_.backBuffer());
    return reads;
  }

 private:
  float unit() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(rng_); }
  uint32_t below(uint32_t n) { return rng_() % n; }

  // A quarter transparent, a quarter opaque, the rest any alpha.
  uint32_t texel() {
    const uint32_t c = rng_() & 0xFFFFFF, kind = below(4);
    return (kind == 0 ? 0u : kind == 1 ? 255u : below(256)) << 24 | c;
  }

  void states() {
    using R = GfxRenderState;
    using T = GfxTextureStageState;
    k_.engineStates(below(2) == 0);
    d_.setRenderState(R::AlphaBlendEnable, below(4) != 0);
    switch (below(6)) {
      case 0: d_.setRenderState(R::AlphaTestEnable, 0); break;
      case 1: d_.setRenderState(R::AlphaRef, below(256)); break;
      case 2:
        d_.setRenderState(R::AlphaFunc, GfxCmp::GreaterEqual);
        d_.setRenderState(R::AlphaRef, below(256));
        break;
      default: break;
    }
    const uint32_t factor = below(3) == 0 ? 0xFFFFFFFF : below(2) ? (rng_() | 0x00FFFFFF) : rng_();
    d_.setRenderState(R::TextureFactor, factor);
    d_.setTextureStageState(0, T::ColorOp, below(8) == 0 ? GfxTextureOp::Disable : GfxTextureOp::SelectArg1 + below(3));
    d_.setTextureStageState(0, T::AlphaOp, GfxTextureOp::SelectArg1 + below(3));
    const size_t t = below(uint32_t(textures_.size()));
    texture_ = t;
    d_.setTexture(0, below(6) == 0 ? nullptr : textures_[t]);
  }

  void put(GfxPrimitiveType type, const std::vector<GfxVertex>& v, uint32_t primitives) {
    void* data = nullptr;
    ASSERT_EQ(vb_->lock(0, 0, &data, GFXLOCK_DISCARD), GFX_OK);
    std::memcpy(data, v.data(), v.size() * sizeof(GfxVertex));
    vb_->unlock();
    d_.setStreamSource(0, vb_, sizeof(GfxVertex));
    EXPECT_EQ(d_.drawPrimitive(type, 0, primitives), GFX_OK);
  }

  uint32_t colour() { return below(3) == 0 ? (rng_() | 0xFF000000) : rng_(); }

  void quad() {
    const float w = float(k_.width()), h = float(k_.height());
    const float cx = unit() * (w + 40) - 20, cy = unit() * (h + 40) - 20;
    const float sx = 1 + unit() * (below(8) == 0 ? 160 : 40), sy = below(2) ? sx : 1 + unit() * 40;
    const float angle = below(3) == 0 ? unit() * 6.3f : 0.0f;
    const float c = std::cos(angle), s = std::sin(angle);
    auto at = [&](float x, float y) { return std::pair<float, float>{cx + x * c - y * s, cy + x * s + y * c}; };
    const auto [tw, th] = sizes_[texture_];
    float u0, v0, u1, v1;
    if (below(2)) {  // one texel per pixel from a texel corner
      u0 = float(below(tw)) / float(tw);
      v0 = float(below(th)) / float(th);
      u1 = u0 + std::round(sx) / float(tw);
      v1 = v0 + std::round(sy) / float(th);
    } else {
      u0 = unit() * 8 - 4;
      v0 = unit() * 8 - 4;
      u1 = u0 + unit() * 6 - 3;
      v1 = v0 + unit() * 6 - 3;
    }
    const uint32_t col = below(4) == 0 ? colour() : 0xFFFFFFFF;
    const auto p0 = at(-sx / 2, -sy / 2), p1 = at(sx / 2, -sy / 2), p2 = at(-sx / 2, sy / 2), p3 = at(sx / 2, sy / 2);
    put(GfxPrimitiveType::TriangleStrip,
        {vtx(p0.first, p0.second, col, u0, v0), vtx(p1.first, p1.second, col, u1, v0),
         vtx(p2.first, p2.second, col, u0, v1), vtx(p3.first, p3.second, col, u1, v1)},
        2);
  }

  GfxVertex point() {
    const float w = float(k_.width()), h = float(k_.height());
    return vtx(unit() * (w + 60) - 30, unit() * (h + 60) - 30, colour(), unit() * 4 - 2, unit() * 4 - 2);
  }

  void triangles(GfxPrimitiveType type, uint32_t primitives, uint32_t vertices, bool flat) {
    std::vector<GfxVertex> v;
    const uint32_t c = colour();
    for (uint32_t i = 0; i < vertices; ++i) {
      v.push_back(point());
      if (flat) v.back().diffuse = c;
    }
    put(type, v, primitives);
  }

  void perspective(bool behind) {
    perspectiveCamera(k_);
    const float z0 = behind ? -60 : 10 + unit() * 50, y = -5 - unit() * 10;
    const float x = unit() * 40 - 20;
    put(GfxPrimitiveType::TriangleStrip,
        {vtx(x - 30, y, colour(), 0, 0, z0), vtx(x + 30, y, colour(), 1, 0, z0), vtx(x - 30, y, colour(), 0, 2, -30),
         vtx(x + 30, y, colour(), 1, 2, -30)},
        2);
    k_.pixelSpace();
  }

  void clearSomething() {
    const int32_t w = int32_t(k_.width()), h = int32_t(k_.height());
    if (below(3) == 0) {
      k_.clear(colour());
      return;
    }
    const int32_t l = int32_t(below(uint32_t(w))) - 5, t = int32_t(below(uint32_t(h))) - 5;
    const GfxRect r{l, t, l + 1 + int32_t(below(80)), t + 1 + int32_t(below(60))};
    d_.clear(1, &r, GFXCLEAR_TARGET, colour(), 1.0f, 0);
  }

  void viewport() {
    const uint32_t w = k_.width(), h = k_.height();
    GfxViewport v{0, 0, w, h, 0, 1};
    if (below(3) != 0) {
      v.x = below(w / 2);
      v.y = below(h / 2);
      v.width = 1 + below(w - v.x);
      v.height = 1 + below(h - v.y);
    }
    d_.setViewport(v);
    k_.pixelSpace();
  }

  void rewriteTexture() {
    const size_t t = below(uint32_t(textures_.size()));
    GfxLockedRect r;
    ASSERT_EQ(textures_[t]->lockRect(0, r, nullptr, 0), GFX_OK);
    const auto [tw, th] = sizes_[t];
    for (uint32_t y = 0; y < th; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<char*>(r.bits) + size_t(y) * size_t(r.pitch));
      for (uint32_t x = 0; x < tw; ++x) {
        if (below(3) == 0) row[x] = texel();
      }
    }
    textures_[t]->unlockRect(0);
  }

  void step() {
    const uint32_t kind = below(40);
    if (kind < 36) states();
    if (kind < 22) quad();
    else if (kind < 25) triangles(GfxPrimitiveType::TriangleList, 2, 6, kind == 24);
    else if (kind < 27) triangles(GfxPrimitiveType::TriangleFan, 4, 6, kind == 26);
    else if (kind < 29) triangles(GfxPrimitiveType::TriangleStrip, 4, 6, false);
    else if (kind == 29) triangles(GfxPrimitiveType::LineList, 3, 6, false);
    else if (kind == 30) triangles(GfxPrimitiveType::LineStrip, 5, 6, false);
    else if (kind == 31) triangles(GfxPrimitiveType::PointList, 6, 6, false);
    else if (kind < 34) perspective(kind == 33);
    else if (kind < 36) clearSomething();
    else if (kind < 38) viewport();
    else rewriteTexture();
  }

  Kit& k_;
  GfxDevice& d_;
  std::mt19937 rng_;
  std::vector<std::shared_ptr<GfxTexture>> textures_;
  std::vector<std::pair<uint32_t, uint32_t>> sizes_;
  size_t texture_ = 0;
  std::shared_ptr<GfxVertexBuffer> vb_;
};

constexpr uint32_t kSceneWidth = 197, kSceneHeight = 151;
constexpr int kRandomDraws = 5000, kReadEvery = 1250;

std::vector<TgaImage> randomFrame(uint32_t threads, uint32_t seed) {
  auto k = kitWith(threads, kSceneWidth, kSceneHeight);
  RandomScene scene(*k, seed);
  return scene.draw(kRandomDraws, kReadEvery);
}

TEST(BandedFrame, RandomSceneGivesTheSameBytesAtEveryReadBack) {
  const uint32_t seed = 20240611;
  const std::vector<TgaImage> expected = randomFrame(1, seed);
  ASSERT_EQ(expected.size(), size_t(kRandomDraws / kReadEvery + 1));
  // Chunks of 0: the usual size; 1: every draw handed over as it is recorded
  // (and a frame of more chunks than the device holds, finished when they are
  // full).
  for (uint32_t chunk : {0u, 1u}) {
    ChunkCommands chunks(chunk);
    for (uint32_t threads : {2u, 3u, 8u}) {
      for (uint32_t rows : {0u, 1u, 7u, 16u, 64u, kSceneHeight, 1000u}) {
        if (chunk == 1 && rows != 0 && rows != 7) continue;
        BandRows bands(rows);
        const std::vector<TgaImage> actual = randomFrame(threads, seed);
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < actual.size(); ++i)
          EXPECT_TRUE(samePixels(actual[i], expected[i])) << threads << " threads, bands of " << rows
                                                          << " rows, chunks of " << chunk << ", read-back " << i;
      }
    }
  }
}

// Every vector kernel set draws the random scene as the portable kernels do,
// banded too.
TEST(BandedFrame, RandomSceneDrawnByThePortableKernels) {
  const uint32_t seed = 77;
  const std::vector<TgaImage> expected = withKernels("portable", [&] { return randomFrame(1, seed); });
  for (const std::string& set : vectorKernelSets()) {
    const std::vector<TgaImage> single = withKernels(set, [&] { return randomFrame(1, seed); });
    const std::vector<TgaImage> banded = withKernels(set, [&] { return randomFrame(3, seed); });
    ASSERT_EQ(single.size(), expected.size()) << set;
    ASSERT_EQ(banded.size(), expected.size()) << set;
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_TRUE(samePixels(single[i], expected[i])) << set << ", read-back " << i;
      EXPECT_TRUE(samePixels(banded[i], expected[i])) << set << ", banded, read-back " << i;
    }
  }
}

// ---- Clears -------------------------------------------------------------------------------

// Clears of overlapping rectangles in a row, with nothing drawn between: a
// later clear replaces only what it covers of the earlier ones.
TEST(BandedFrame, OverlappingClearsLeaveWhatALaterClearDoesNotCover) {
  std::mt19937 rng(5);
  for (uint32_t threads : {1u, 4u}) {
    for (int round = 0; round < 40; ++round) {
      auto k = kitWith(threads, 40, 30);
      std::vector<uint32_t> model(40 * 30, 0xFF000000);
      const int clears = 1 + int(rng() % 8);
      for (int i = 0; i < clears; ++i) {
        const int32_t l = int32_t(rng() % 44) - 2, t = int32_t(rng() % 34) - 2;
        const GfxRect r{l, t, l + int32_t(rng() % 30), t + int32_t(rng() % 25)};
        const uint32_t c = rng();
        k->device().clear(1, &r, GFXCLEAR_TARGET, c, 1.0f, 0);
        for (int32_t y = std::max(r.top, 0); y < std::min(r.bottom, 30); ++y)
          for (int32_t x = std::max(r.left, 0); x < std::min(r.right, 40); ++x) model[size_t(y) * 40 + size_t(x)] = c;
      }
      const TgaImage img = k->backBuffer();
      EXPECT_EQ(img.pixels, model) << threads << " threads, round " << round;
    }
  }
}

// A clear that the frame's first polygon paints over (an opaque backdrop, not
// blended, every pixel passing the alpha test, covering every pixel of the
// clear) is dropped; otherwise it is drawn. The pixels are those of drawing
// the clear, on one thread and on several.
TEST(BandedFrame, AClearUnderAnOpaqueBackdropIsDropped) {
  constexpr uint32_t kClear = 0xFF102030, kSide = 16;
  std::vector<uint32_t> opaque(kSide * kSide), holed;
  for (uint32_t i = 0; i < opaque.size(); ++i) opaque[i] = 0xFF000000 | (i * 2654435761u >> 8);
  holed = opaque;
  holed[5 * kSide + 7] &= 0x00FFFFFF;  // one texel of alpha 0
  const struct {
    const char* what;
    const std::vector<uint32_t>& texels;
    bool blend, alphaTest;
    float right;  // of the quad; 15.5 reaches the last column's centres
    bool dropped;
  } cases[] = {
      {"opaque", opaque, false, true, 15.5f, true},
      {"a transparent texel under the alpha test", holed, false, true, 15.5f, false},
      {"a transparent texel without the alpha test", holed, false, false, 15.5f, true},
      {"blended", opaque, true, true, 15.5f, false},
      {"a column short", opaque, false, true, 15.0f, false},
  };
  for (uint32_t threads : {1u, 4u}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << ", " << threads << " threads");
      auto k = kitWith(threads, kSide, kSide);
      k->engineStates(false);
      k->pixelSpace();
      k->device().setRenderState(GfxRenderState::AlphaBlendEnable, c.blend ? 1 : 0);
      k->device().setRenderState(GfxRenderState::AlphaTestEnable, c.alphaTest ? 1 : 0);
      k->device().setTexture(0, k->texture(kSide, kSide, c.texels));
      const uint64_t before = gfxTestClearedPixels();
      k->clear(kClear);
      k->quad(-0.5f, -0.5f, c.right, 15.5f);
      const TgaImage img = k->backBuffer();
      EXPECT_EQ(gfxTestClearedPixels() - before, c.dropped ? 0u : uint64_t(kSide * kSide));
      for (uint32_t y = 0; y < kSide; ++y) {
        for (uint32_t x = 0; x < kSide; ++x) {
          const uint32_t texel = c.texels[y * kSide + x];
          const bool written = (c.right > 15.25f || x < kSide - 1) && (!c.alphaTest || (texel >> 24) != 0);
          ASSERT_EQ(img.at(x, y), written ? texel : kClear) << "at (" << x << ", " << y << ")";
        }
      }
    }
  }
}

// Letterboxed: the bars' clears stay, the viewport's clear under the backdrop goes.
TEST(BandedFrame, ABackdropOverTheViewportLeavesTheBarsCleared) {
  constexpr uint32_t kBars = 0xFF000000, kScreen = 0xFF336699, kSide = 16;
  const std::vector<uint32_t> texels(kSide * kSide, 0xFFC08040);
  for (uint32_t threads : {1u, 4u}) {
    SCOPED_TRACE(testing::Message() << threads << " threads");
    auto k = kitWith(threads, kSide, kSide);
    k->engineStates(false);
    k->pixelSpace();
    k->device().setRenderState(GfxRenderState::AlphaBlendEnable, 0);
    k->device().setTexture(0, k->texture(kSide, kSide, texels));
    const uint64_t before = gfxTestClearedPixels();
    k->clear(kBars);
    GfxViewport viewport;
    viewport.y = 4;
    viewport.width = kSide;
    viewport.height = 8;
    k->device().setViewport(viewport);
    k->clear(kScreen);
    k->quad(-0.5f, -0.5f, 15.5f, 15.5f);
    const TgaImage img = k->backBuffer();
    EXPECT_EQ(gfxTestClearedPixels() - before, uint64_t(kSide * 8));
    for (uint32_t y = 0; y < kSide; ++y) {
      ASSERT_EQ(img.at(3, y), y >= 4 && y < 12 ? 0xFFC08040u : kBars) << "row " << y;
    }
  }
}

// ---- The threads and their ends -------------------------------------------------------------

// The process's threads, as the kernel counts them.
int processThreads() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8));
  }
  return -1;
}

// The count once it is `expected`, or after two seconds: a joined thread may
// leave the kernel's count a moment after the join returns.
int threadsSettlingAt(int expected) {
  int n = processThreads();
  for (int i = 0; i < 200 && n != expected; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    n = processThreads();
  }
  return n;
}

// A frame of the random scene's kind that is not finished yet.
void drawUnfinished(Kit& k, uint32_t seed, int draws) {
  RandomScene scene(k, seed);
  k.engineStates(false);
  k.pixelSpace();
  k.clear(0xFF405060);
  for (int i = 0; i < draws; ++i) {
    k.quad(float(i % 40) * 2.5f, float(i % 29) * 3.1f, float(i % 40) * 2.5f + 17.3f, float(i % 29) * 3.1f + 13.7f,
           0, 0, 1.5f, 1.25f, 0x80FFFFFF | uint32_t(i) * 2654435761u);
  }
}

TEST(BandedFrame, DeviceOwnsItsWorkersAndStopsThemAtItsEnd) {
  // A sanitizer's runtime may start a thread of its own with the process's
  // second: have it started before counting.
  const int initial = processThreads();
  std::thread([] {}).join();
  const int before = threadsSettlingAt(initial);
  ASSERT_GT(before, 0);
  for (uint32_t threads : {1u, 3u, 8u}) {
    {
      auto k = kitWith(threads, 120, 90);
      drawUnfinished(*k, 1, 50);
      k->device().present();
      EXPECT_EQ(threadsSettlingAt(before + int(threads) - 1), before + int(threads) - 1) << threads << " threads";
    }
    EXPECT_EQ(threadsSettlingAt(before), before) << "after the device with " << threads << " threads";
  }
}

// A frame handed to the threads in more chunks than the device holds is
// drawn up to there when they are full, and goes on.
TEST(BandedFrame, AFrameOfMoreChunksThanTheDeviceHolds) {
  // 2,500 draws of a square of two by two pixels each, every one in a
  // colour and a place of its own.
  auto run = [](uint32_t threads) {
    auto k = kitWith(threads, 120, 90);
    k->engineStates(false);
    k->pixelSpace();
    k->clear(0xFF000000);
    for (uint32_t i = 0; i < 2500; ++i) {
      const float x = float(i % 60) * 2 - 0.5f, y = float(i / 60) * 2 - 0.5f;
      k->quad(x, y, x + 2, y + 2, 0, 0, 1, 1, 0xFF000000 | (i * 2654435761u >> 8));
    }
    return k->backBuffer();
  };
  const TgaImage expected = run(1);
  ChunkCommands chunks(1);
  EXPECT_TRUE(samePixels(run(3), expected));
}

// A device lost in the middle of a banded frame keeps what was drawn before
// the loss and draws nothing after it; reset, it draws again.
TEST(BandedFrame, DeviceLostDuringABandedFrame) {
  auto run = [](uint32_t threads) {
    auto k = kitWith(threads, 120, 90);
    GfxDevice& d = k->device();
    drawUnfinished(*k, 2, 60);
    d.testLoseDevice();
    EXPECT_EQ(d.testCooperativeLevel(), GFXERR_DEVICELOST);
    k->quad(0, 0, 120, 90);
    EXPECT_EQ(d.present(), GFXERR_DEVICELOST);
    std::vector<TgaImage> pictures{k->backBuffer()};
    d.testEndDeviceLoss();
    GfxPresentParameters p;
    p.backBufferWidth = 120;
    p.backBufferHeight = 90;
    p.backBufferFormat = GfxFormat::X8R8G8B8;
    EXPECT_EQ(d.reset(p), GFX_OK);
    drawUnfinished(*k, 3, 40);
    EXPECT_EQ(d.present(), GFX_OK);
    pictures.push_back(k->backBuffer());
    return pictures;
  };
  const std::vector<TgaImage> expected = run(1);
  BandRows bands(5);
  const std::vector<TgaImage> actual = run(4);
  EXPECT_TRUE(samePixels(actual[0], expected[0])) << "the picture of the lost device";
  EXPECT_TRUE(samePixels(actual[1], expected[1])) << "the picture after the reset";
  EXPECT_NE(actual[0].pixels, actual[1].pixels);
}

// A surface of the back buffer taken before a frame, locked in its middle and
// after the device has gone, sees every draw made until then.
TEST(BandedFrame, ReadBackMidFrameAndAfterTheDeviceEnds) {
  auto read = [](GfxSurface& s, uint32_t w, uint32_t h) {
    GfxLockedRect r;
    EXPECT_EQ(s.lockRect(r, nullptr, GFXLOCK_READONLY), GFX_OK);
    std::vector<uint32_t> pixels(size_t(w) * h);
    for (uint32_t y = 0; y < h; ++y)
      std::memcpy(&pixels[size_t(y) * w], static_cast<char*>(r.bits) + size_t(y) * size_t(r.pitch), w * 4);
    s.unlockRect();
    return pixels;
  };
  auto run = [&](uint32_t threads) {
    auto k = kitWith(threads, 100, 70);
    std::shared_ptr<GfxSurface> back;
    EXPECT_EQ(k->device().getBackBuffer(0, back), GFX_OK);
    drawUnfinished(*k, 4, 30);
    std::vector<std::vector<uint32_t>> reads{read(*back, 100, 70)};
    drawUnfinished(*k, 5, 30);
    k.reset();  // with the frame in flight
    reads.push_back(read(*back, 100, 70));
    return reads;
  };
  const auto expected = run(1);
  BandRows bands(3);
  const auto actual = run(8);
  EXPECT_EQ(actual[0], expected[0]) << "in the middle of the frame";
  EXPECT_EQ(actual[1], expected[1]) << "after the device ended with the frame unfinished";
}

// A texture rewritten after a draw that samples it: the draw keeps the texels
// it had, the next draw takes the new ones.
TEST(BandedFrame, TextureRewrittenBetweenDrawsOfAFrame) {
  auto run = [](uint32_t threads) {
    auto k = kitWith(threads, 64, 48);
    k->engineStates(false);
    k->pixelSpace();
    k->clear(0xFF000000);
    auto tex = k->texture(2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x80FFFFFF});
    k->device().setTexture(0, tex);
    k->quad(-0.5f, -0.5f, 40.5f, 30.5f);
    GfxLockedRect r;
    EXPECT_EQ(tex->lockRect(0, r, nullptr, 0), GFX_OK);
    static_cast<uint32_t*>(r.bits)[0] = 0xFFFFFF00;
    tex->unlockRect(0);
    k->quad(20.5f, 10.5f, 63.5f, 47.5f);
    return k->backBuffer();
  };
  const TgaImage expected = run(1);
  BandRows bands(4);
  const TgaImage actual = run(3);
  EXPECT_TRUE(samePixels(actual, expected));
  EXPECT_EQ(actual.at(2, 2), 0xFFFF0000u) << "the first quad's texel, drawn before the change";
  EXPECT_EQ(actual.at(30, 20), 0xFFFFFF00u) << "the second quad's texel, drawn after it";
}

} // namespace

}  // namespace BandedFrameTest
