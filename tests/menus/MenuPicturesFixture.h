#pragma once
// Pictures of menu screens drawn on a small software device: the frame
// sheets and the glyph pages are painted by the test (flat fields in a few
// colours, every glyph a solid block), so the pictures show placement and
// tint only.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/LogicalScreen.h"
#include "base/Owned.h"
#include "engine/ResourceManager.h"
#include "gfx/QelGraphics.h"
#include "gfx/Texture.h"
#include "menus/MenuFixture.h"
#include "support/TgaImage.h"
#include "support/gfx/GfxTestKit.h"
#include "support/gfx/RecordingDevice.h"

namespace menutest {

class MenuPicturesFixture : public MenuFixture {
 protected:
  static constexpr uint32_t kWidth = 400, kHeight = 240;

  void SetUp() override {
    MenuFixture::SetUp();
    QelGraphics& g = *qel->pQelGraphics;
    standby = new gfxtest::RecordingDevice(kit.device());
    g.dxDevice.swap(standby);
    g.viewportWidth = int32_t(kWidth);
    g.viewportHeight = int32_t(kHeight);
    g.viewportAspect = float(kHeight) / float(kWidth);
    g.pixelScale = V3(float(kLogicalScreenWidth) / kWidth, float(kLogicalScreenHeight) / kHeight, 1.0f);
    g.bEnableFontCache = false;
    g.bTextShadows = false;
    kit.engineStates(false);
    // Frames: the plain skin's ends dark, its middle light; the glow a
    // translucent warm field. Panels: one colour per skin with a dark border.
    paintSheet(u"gui-game-button", 256, 64, [](int x, int y, int w, int h) {
      if (y >= h / 2) return 0x80FFC040u;
      return x < 25 || x >= w - 25 ? 0xFF204060u : 0xFF4080C0u;
    });
    paintSheet(u"gui-game-editbox", 256, 64, [](int x, int y, int w, int h) {
      if (y >= h / 2) return 0x80FFFF80u;
      return x < 25 || x >= w - 25 ? 0xFF403020u : 0xFF806040u;
    });
    paintSheet(u"gui-game-panel", 192, 64, [](int x, int y, int, int) {
      const int skin = x / 64, lx = x % 64;
      const bool edge = lx < 4 || lx >= 60 || y < 4 || y >= 60;
      const uint32_t fills[] = {0xFF305030u, 0xFF503030u, 0xFF303060u};
      return edge ? 0xFF101010u : fills[skin % 3];
    });
    for (const char16_t* page : {u"fontSmallTex1", u"fontMediumTex1", u"fontLargeTex1"})
      paintSheet(page, 512, 512, [](int, int, int, int) { return 0xFFFFFFFFu; });
  }
  void TearDown() override {
    qel->pQelGraphics->dxDevice.swap(standby);
    MenuFixture::TearDown();
  }

  template <class Paint>
  void paintSheet(const char16_t* name, int sheetWidth, int sheetHeight, Paint paint) {
    auto* sheet = dynamic_cast<Texture*>(qel->pResourceManager->find(true, name));
    ASSERT_NE(sheet, nullptr);
    // The texture may be larger than the sheet: the paint covers the sheet's
    // pixels (its size in the manifest), the rest stays clear.
    const int w = sheet->realWidth, h = sheet->realHeight;
    std::vector<uint32_t> texels(size_t(w) * size_t(h));
    for (int y = 0; y < std::min(h, sheetHeight); ++y)
      for (int x = 0; x < std::min(w, sheetWidth); ++x)
        texels[size_t(y) * size_t(w) + size_t(x)] = paint(x, y, sheetWidth, sheetHeight);
    sheet->dxTexture = kit.texture(uint32_t(w), uint32_t(h), texels);
  }

  // The back buffer's pixel under a world point of the menu (the logical
  // screen at half size, y up).
  static uint32_t pixelAt(const TgaImage& image, float x, float y) {
    return image.at(uint32_t((x + float(kLogicalScreenWidth) / 2) * kWidth / kLogicalScreenWidth),
                    uint32_t((float(kLogicalScreenHeight) / 2 - y) * kHeight / kLogicalScreenHeight)) & 0xFFFFFFu;
  }

  TgaImage draw(Context& screen, uint32_t background = 0xFF000000u) {
    kit.clear(background);
    screen.doRender();
    return kit.backBuffer();
  }

  gfxtest::Kit kit{kWidth, kHeight};
  Owned<plat::GfxDevice> standby;
};

} // namespace menutest
