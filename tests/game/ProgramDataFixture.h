#pragma once
// The engine and the game root over the program's own generated archives
// beside the test program, loaded through the loader's steps up to the
// fonts, on a headless window of the logical screen's size (one unit to the
// pixel), sound off. Pictures of whole screens read the back buffer.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "audio/QelAudio.h"
#include "base/LogicalScreen.h"
#include "engine/Context.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "gfx/QelGraphics.h"
#include "session/Loader.h"
#include "session/MyGlobal.h"
#include "support/EngineTestSupport.h"
#include "support/ScopedEnv.h"
#include "support/TgaImage.h"

namespace programdata {

class ProgramDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(data.path());
    std::ofstream(data.path() + "ZK5.cfg", std::ios::binary)
        << "\xEF\xBB\xBF[QelGraphics]\r\nbFullScreen=No\r\nvideoModeWidth=800\r\nvideoModeHeight=480\r\n";
    engine = std::make_unique<Qel>();
    qel->pQelAudio->bNoAudio = true;
    root = std::make_unique<MyGlobal>();
    root->initPreLoader();
    auto* loader = static_cast<Loader*>(root->contextManager->pFirstChild);
    while (loader->currentStep < 440) loader->loadStuff(false);
    ASSERT_NE(root->fontLarge, nullptr);
  }
  void TearDown() override {
    root.reset();
    engine.reset();
  }

  // The screen drawn over a clear colour, as the back buffer shows it (opaque).
  TgaImage picture(Context& screen, UColor clear) {
    QelGraphics& graphics = *qel->pQelGraphics;
    graphics.setGlobalRenderState();
    graphics.beginFrame();
    const UColor kept = screen.clearColour;
    screen.clearColour = clear;
    screen.doRender();
    screen.clearColour = kept;
    return backBuffer();
  }

  static TgaImage backBuffer() {
    TgaImage img;
    std::shared_ptr<plat::GfxSurface> surface;
    EXPECT_EQ(qel->pQelGraphics->dxDevice->getBackBuffer(0, surface), plat::GFX_OK);
    if (!surface) return img;
    plat::GfxLockedRect r;
    EXPECT_EQ(surface->lockRect(r, nullptr, plat::GFXLOCK_READONLY), plat::GFX_OK);
    img.width = kLogicalScreenWidth;
    img.height = kLogicalScreenHeight;
    img.pixels.resize(size_t(img.width) * img.height);
    for (uint32_t y = 0; y < img.height; ++y)
      std::memcpy(img.pixels.data() + size_t(y) * img.width, static_cast<char*>(r.bits) + size_t(y) * r.pitch,
                  img.width * 4);
    surface->unlockRect();
    for (uint32_t& p : img.pixels) p |= 0xFF000000u;
    return img;
  }

  TestDataFolder data;
  ScopedEnv headless{"ZK5_HEADLESS", "1"};
  FakeClock clock{20.0};
  std::unique_ptr<Qel> engine;
  std::unique_ptr<MyGlobal> root;
};

}  // namespace programdata
