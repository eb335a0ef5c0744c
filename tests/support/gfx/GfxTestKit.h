#pragma once
// A drawing device without a window for tests, with the render states the
// engine sets for its frames and helpers to draw vertex lists and read the
// back buffer.

#include <gtest/gtest.h>
#include "support/TestsFolder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gfx/GlobalRenderState.h"
#include "plat/Gfx.h"
#include "support/TgaImage.h"

namespace gfxtest {

using namespace plat;

inline std::string goldenFolder() {
  return zk5test::goldenFolderOf("gfx");
}

inline GfxVertex vtx(float x, float y, uint32_t colour = 0xFFFFFFFF, float u = 0, float v = 0, float z = 0) {
  return GfxVertex{x, y, z, colour, u, v};
}

struct V3 {
  float x, y, z;
};
inline V3 sub(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline V3 cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline float dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline V3 normalise(V3 a) {
  const float l = std::sqrt(dot(a, a));
  return {a.x / l, a.y / l, a.z / l};
}

// Left-handed perspective whose view half-extents at distance 1 are w/2, h/2 scaled by near.
inline GfxMatrix perspectiveLH(float w, float h, float zn, float zf) {
  GfxMatrix m;
  m.m[0][0] = 2 * zn / w;
  m.m[1][1] = 2 * zn / h;
  m.m[2][2] = zf / (zf - zn);
  m.m[2][3] = 1;
  m.m[3][2] = zn * zf / (zn - zf);
  m.m[3][3] = 0;
  return m;
}

inline GfxMatrix lookAtLH(V3 eye, V3 at, V3 up) {
  const V3 z = normalise(sub(at, eye));
  const V3 x = normalise(cross(up, z));
  const V3 y = cross(z, x);
  GfxMatrix m;
  m.m[0][0] = x.x; m.m[0][1] = y.x; m.m[0][2] = z.x;
  m.m[1][0] = x.y; m.m[1][1] = y.y; m.m[1][2] = z.y;
  m.m[2][0] = x.z; m.m[2][1] = y.z; m.m[2][2] = z.z;
  m.m[3][0] = -dot(x, eye); m.m[3][1] = -dot(y, eye); m.m[3][2] = -dot(z, eye);
  return m;
}

class Kit {
 public:
  Kit(uint32_t width, uint32_t height) : width_(width), height_(height) {
    gfx_ = Gfx::create(GFX_SDK_VERSION);
    EXPECT_TRUE(gfx_);
    GfxPresentParameters p;
    p.backBufferWidth = width;
    p.backBufferHeight = height;
    p.backBufferFormat = GfxFormat::X8R8G8B8;
    EXPECT_EQ(gfx_->createDevice(GfxDeviceType::Hal, nullptr, GFXCREATE_SOFTWARE_VERTEXPROCESSING, p, device_),
              GFX_OK);
  }

  GfxDevice& device() { return *device_; }
  uint32_t width() const { return width_; }
  uint32_t height() const { return height_; }

  // The states the engine sets for its frames: blending, alpha test "greater
  // than 0", texture x factor, wrap addressing, no culling.
  void engineStates(bool bilinear) { applyGlobalRenderState(*device_, bilinear, false); }

  // A projection that puts vertex (x, y) at screen position (x, y), y downward.
  void pixelSpace() {
    GfxMatrix m;
    m.m[0][0] = 2.0f / float(width_);
    m.m[1][1] = -2.0f / float(height_);
    m.m[3][0] = -1.0f;
    m.m[3][1] = 1.0f;
    device_->setTransform(GfxTransform::World, GfxMatrix());
    device_->setTransform(GfxTransform::View, GfxMatrix());
    device_->setTransform(GfxTransform::Projection, m);
  }

  std::shared_ptr<GfxTexture> texture(uint32_t w, uint32_t h, const std::vector<uint32_t>& texels) {
    std::shared_ptr<GfxTexture> t;
    EXPECT_EQ(device_->createTexture(w, h, 1, 0, GfxFormat::A8R8G8B8, GfxPool::Managed, t), GFX_OK);
    if (!t) return t;
    GfxLockedRect r;
    EXPECT_EQ(t->lockRect(0, r, nullptr, 0), GFX_OK);
    for (uint32_t y = 0; y < h; ++y)
      std::memcpy(static_cast<char*>(r.bits) + size_t(y) * r.pitch, texels.data() + size_t(y) * w, w * 4);
    EXPECT_EQ(t->unlockRect(0), GFX_OK);
    return t;
  }

  GfxResult draw(GfxPrimitiveType type, const std::vector<GfxVertex>& v, uint32_t primitives) {
    std::shared_ptr<GfxVertexBuffer> vb;
    EXPECT_EQ(device_->createVertexBuffer(uint32_t(v.size() * sizeof(GfxVertex)), GFXUSAGE_WRITEONLY,
                                          GFXFVF_VERTEX, GfxPool::Managed, vb),
              GFX_OK);
    void* data = nullptr;
    EXPECT_EQ(vb->lock(0, 0, &data, GFXLOCK_DISCARD), GFX_OK);
    std::memcpy(data, v.data(), v.size() * sizeof(GfxVertex));
    vb->unlock();
    device_->setStreamSource(0, vb, sizeof(GfxVertex));
    return device_->drawPrimitive(type, 0, primitives);
  }

  // A screen-aligned quad from (x0, y0) to (x1, y1) with texture coordinates
  // (u0, v0) to (u1, v1), as a triangle strip.
  GfxResult quad(float x0, float y0, float x1, float y1, float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1,
                 uint32_t colour = 0xFFFFFFFF) {
    return draw(GfxPrimitiveType::TriangleStrip,
                {vtx(x0, y0, colour, u0, v0), vtx(x1, y0, colour, u1, v0), vtx(x0, y1, colour, u0, v1),
                 vtx(x1, y1, colour, u1, v1)},
                2);
  }

  void clear(uint32_t colour) { device_->clear(0, nullptr, GFXCLEAR_TARGET, colour, 1.0f, 0); }

  TgaImage backBuffer() {
    TgaImage img;
    std::shared_ptr<GfxSurface> s;
    EXPECT_EQ(device_->getBackBuffer(0, s), GFX_OK);
    GfxSurfaceDesc desc;
    s->getDesc(desc);
    img.width = desc.width;
    img.height = desc.height;
    img.pixels.resize(size_t(img.width) * img.height);
    GfxLockedRect r;
    EXPECT_EQ(s->lockRect(r, nullptr, GFXLOCK_READONLY), GFX_OK);
    for (uint32_t y = 0; y < img.height; ++y)
      std::memcpy(img.pixels.data() + size_t(y) * img.width, static_cast<char*>(r.bits) + size_t(y) * r.pitch,
                  img.width * 4);
    s->unlockRect();
    return img;
  }

 private:
  uint32_t width_, height_;
  std::unique_ptr<Gfx> gfx_;
  std::unique_ptr<GfxDevice> device_;
};

// The software device's vector kernel sets this processor runs: every set
// but the portable one.
inline std::vector<std::string> vectorKernelSets() {
  std::vector<std::string> sets = gfxTestRasteriserKernels();
  sets.erase(std::remove(sets.begin(), sets.end(), "portable"), sets.end());
  return sets;
}

// What draw returns with the named kernel set drawing; the default set draws
// again afterwards.
template <class Draw>
auto withKernels(const std::string& set, Draw&& draw) {
  EXPECT_TRUE(gfxTestUseRasteriserKernels(set)) << set;
  auto result = draw();
  gfxTestUseRasteriserKernels("");
  return result;
}

// Draws a picture (each time on a kit of its own) with the portable kernels
// and with every vector set, and expects the same pixels from each: a set
// that differs fails with its name, what, and its first few differing pixels.
inline void expectEveryKernelSetDrawsAsPortable(const std::string& what, uint32_t width, uint32_t height,
                                                const std::function<TgaImage(Kit&)>& draw) {
  auto drawWith = [&](const std::string& set) {
    return withKernels(set, [&] {
      Kit k(width, height);
      return draw(k);
    });
  };
  const TgaImage expected = drawWith("portable");
  for (const std::string& set : vectorKernelSets()) {
    const TgaImage actual = drawWith(set);
    size_t differing = 0;
    for (size_t i = 0; i < expected.pixels.size(); ++i) {
      if (actual.pixels[i] != expected.pixels[i] && differing++ < 3) {
        ADD_FAILURE() << set << ", " << what << " at " << i % width << "," << i / width << ": portable " << std::hex
                      << expected.pixels[i] << ", " << set << " " << actual.pixels[i] << std::dec;
      }
    }
    EXPECT_EQ(differing, 0u) << set << " against portable, " << what;
  }
}

} // namespace gfxtest
