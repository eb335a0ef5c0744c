#pragma once
// An engine state whose graphics service draws on a windowless device through
// a recording device, a screen with a default camera as the current view, and
// a skin that draws a textured quad the way picture skins do. The state and
// the screen are the test program's: the drawing tests' small state (GfxCore)
// and their own screens, or the engine object and its screens.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "base/ErrorManager.h"
#include "base/LogicalScreen.h"
#include "base/Owned.h"
#include "gfx/Camera.h"
#include "gfx/MemoryImageFile.h"
#include "gfx/QelGraphics.h"
#include "gfx/Renderable.h"
#include "gfx/ScreenView.h"
#include "gfx/Skin.h"
#include "gfx/Texture.h"
#include "gfx/VertexBuffer.h"
#include "support/EngineTestSupport.h"
#include "support/gfx/GfxCore.h"
#include "support/gfx/GfxTestKit.h"
#include "support/gfx/RecordingDevice.h"
#include "support/gfx/TestScreen.h"

namespace gfxtest {

// A rectangle of width x height skin units centred on the skin's zero point,
// textured with the whole texture (v downward), drawn as a triangle strip
// tinted by the object's colour.
class QuadSkin : public Skin {
 public:
  QuadSkin(float w, float h, Texture* t) : texture(t) {
    width = w;
    height = h;
    vertexBuffer.setVertexCount(4);
    const float x = w / 2, y = h / 2;
    vertexBuffer.pVertices[0] = Vertex{-x, y, 0, 0xFFFFFFFF, 0, 0};
    vertexBuffer.pVertices[1] = Vertex{x, y, 0, 0xFFFFFFFF, 1, 0};
    vertexBuffer.pVertices[2] = Vertex{-x, -y, 0, 0xFFFFFFFF, 0, 1};
    vertexBuffer.pVertices[3] = Vertex{x, -y, 0, 0xFFFFFFFF, 1, 1};
    vertexBuffer.upload();
  }
  void draw(Renderable* r) override {
    vertexBuffer.setColour(r->color, false);
    vertexBuffer.draw(texture, PRIMITIVE_TRIANGLESTRIP, 0, -1);
  }
  Texture* texture;
};

// The back buffer is width x height pixels (160 x 96 unless told).
template <class Engine, class Screen, uint32_t Width = 160, uint32_t Height = 96>
class DrawingTest : public ::testing::Test {
 protected:
  static constexpr uint32_t kWidth = Width, kHeight = Height;

  void SetUp() override {
    engine = std::make_unique<Engine>();
    QelGraphics& g = *engine->pQelGraphics;
    // The recording device stands in for the service's own, which waits in
    // standby and comes back at the end; the crash step that would release the
    // device is not run.
    standby = std::move(recording);
    g.dxDevice.swap(standby);
    ErrorManager::setBeforeMessageBoxHook(nullptr);
    g.viewportWidth = int32_t(kWidth);
    g.viewportHeight = int32_t(kHeight);
    g.viewportAspect = float(kHeight) / float(kWidth);
    g.pixelScale = ::V3(float(kLogicalScreenWidth) / kWidth, float(kLogicalScreenHeight) / kHeight, 1.0f);
    // Textures are as large as the tests ask.
    g.bSimulate256x256TextureHW = false;
    kit.engineStates(false);
    screen = std::make_unique<Screen>();
    camera = screen->camera;
    ScreenView::current = screen.get();
  }

  void TearDown() override {
    ScreenView::current = nullptr;
    screen.reset();
    camera = nullptr;
    engine->pQelGraphics->dxDevice.swap(standby);
    engine.reset();
  }

  int32_t counter(FrameCounter c) const { return engine->FrameCounters[c]; }
  void resetCounters() {
    for (int32_t& c : engine->FrameCounters) c = 0;
  }

  // An empty texture of w x h texels (powers of two) filled with the texels.
  // Making it counts no frame statistics.
  std::unique_ptr<Texture> texture(uint32_t w, uint32_t h, const std::vector<uint32_t>& texels, bool bAlpha = true) {
    int32_t saved[COUNTER_COUNT];
    std::copy(std::begin(engine->FrameCounters), std::end(engine->FrameCounters), saved);
    auto t = std::make_unique<Texture>(int(w), int(h), 0);
    EXPECT_EQ(t->realWidth, int32_t(w));
    EXPECT_EQ(t->realHeight, int32_t(h));
    MemoryImageFile image{int(w), int(h)};
    std::copy(texels.begin(), texels.end(), image.pImageData);
    t->copyImageData(&image, nullptr, nullptr);
    t->bHasAlpha = bAlpha;
    std::copy(saved, saved + COUNTER_COUNT, engine->FrameCounters);
    return t;
  }

  // The texels of a device texture, rows from the top.
  static std::vector<uint32_t> texels(const Texture& t) {
    EXPECT_TRUE(t.dxTexture);
    if (!t.dxTexture) return {};
    std::vector<uint32_t> out(size_t(t.realWidth) * size_t(t.realHeight));
    plat::GfxLockedRect r;
    EXPECT_EQ(t.dxTexture->lockRect(0, r, nullptr, plat::GFXLOCK_READONLY), plat::GFX_OK);
    for (int y = 0; y < t.realHeight; ++y)
      std::memcpy(&out[size_t(y) * size_t(t.realWidth)], static_cast<const char*>(r.bits) + size_t(y) * size_t(r.pitch),
                  size_t(t.realWidth) * 4);
    t.dxTexture->unlockRect(0);
    return out;
  }

  // The camera at `distance` in front of the origin, looking straight at it,
  // over the back buffer cleared to `background`; then what is drawn.
  template <class Drawn>
  void renderFacingOrigin(Drawn& what, float distance, uint32_t background) {
    camera->eye = ::V3(0, 0, -distance);
    camera->target = ::V3(0, 0, 0);
    camera->tick(0, 0);
    kit.clear(background);
    camera->apply();
    what.render();
  }

  TestDataFolder data;
  FakeClock clock{50.0};
  Kit kit{kWidth, kHeight};
  std::unique_ptr<RecordingDevice> recording = std::make_unique<RecordingDevice>(kit.device());
  RecordingDevice& recorder = *recording;
  // The service's own device during a test, the recorder before and after.
  Owned<plat::GfxDevice> standby;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<Screen> screen;
  // The screen's own camera.
  Camera* camera = nullptr;
};

// The drawing tests below the engine: the small state and a test screen.
using GfxEngineTest = DrawingTest<GfxCore, TestScreen>;

} // namespace gfxtest
