#pragma once
// The loaded game root drawing on a small software device, with the picture
// sheets of the in-game overlays painted by the test (flat fields, every
// glyph a solid block), so that the pictures show placement and tint only.
// Also one tick of a screen with the keys and the character of that frame.

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "base/LogicalScreen.h"
#include "base/Owned.h"
#include "engine/ResourceManager.h"
#include "gfx/QelGraphics.h"
#include "gfx/Texture.h"
#include "menus/MenuFixture.h"
#include "support/GoldenImage.h"
#include "support/gfx/GfxTestKit.h"
#include "support/gfx/RecordingDevice.h"

namespace overlaytest {

class OverlayPictureFixture : public menutest::MenuFixture {
 protected:
  static constexpr uint32_t kWidth = 400, kHeight = 240;
  // The engine step of tickScreen.
  static constexpr double kTick = 0.025;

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
    // Frames with dark ends and a light middle; glows translucent.
    paintSheet(u"gui-game-button", 256, 64, [](int x, int y, int w, int h) {
      if (y >= h / 2) return 0x80FFC040u;
      return x < 25 || x >= w - 25 ? 0xFF204060u : 0xFF4080C0u;
    });
    paintSheet(u"gui-game-editbox", 256, 64, [](int x, int y, int w, int h) {
      if (y >= h / 2) return 0x80FFFF80u;
      return x < 25 || x >= w - 25 ? 0xFF403020u : 0xFF806040u;
    });
    paintSheet(u"gui-game-panel", 192, 64, [](int x, int y, int, int) {
      const int lx = x % 64;
      const bool edge = lx < 4 || lx >= 60 || y < 4 || y >= 60;
      return edge ? 0xFF101010u : 0xFF305030u;
    });
    // Four bubble frames, each with its own fill and a dark rim.
    paintSheet(u"gui-game-speechBubble", 256, 64, [](int x, int y, int, int) {
      const int lx = x % 64;
      const bool edge = lx < 3 || lx >= 61 || y < 3 || y >= 61;
      const uint32_t fills[] = {0xFFF0F0E0u, 0xFFE0F0F0u, 0xFFF0E0F0u, 0xFFE0E0E0u};
      return edge ? 0xFF202020u : fills[x / 64];
    });
    paintSheet(u"mousePointer", 64, 32, [](int x, int y, int, int) {
      return x % 32 < 12 && y < 16 && x % 32 <= y ? 0xFFFFFF00u : 0u;
    });
    for (const char16_t* page : {u"fontSmallTex1", u"fontMediumTex1", u"fontLargeTex1"})
      paintSheet(page, 512, 512, [](int, int, int, int) { return 0xFFFFFFFFu; });
  }
  void TearDown() override {
    qel->pQelGraphics->dxDevice.swap(standby);
    MenuFixture::TearDown();
  }

  static std::string goldenFolder() {
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "game" / "golden").string();
  }

  template <class Paint>
  void paintSheet(const char16_t* name, int sheetWidth, int sheetHeight, Paint paint) {
    auto* sheet = dynamic_cast<Texture*>(qel->pResourceManager->find(true, name));
    ASSERT_NE(sheet, nullptr);
    const int w = sheet->realWidth, h = sheet->realHeight;
    std::vector<uint32_t> texels(size_t(w) * size_t(h));
    for (int y = 0; y < std::min(h, sheetHeight); ++y)
      for (int x = 0; x < std::min(w, sheetWidth); ++x)
        texels[size_t(y) * size_t(w) + size_t(x)] = paint(x, y, sheetWidth, sheetHeight);
    sheet->dxTexture = kit.texture(uint32_t(w), uint32_t(h), texels);
  }

  TgaImage draw(Context& screen, uint32_t background = 0xFF000000u) {
    kit.clear(background);
    screen.doRender();
    return kit.backBuffer();
  }

  // One tick of the screen at the engine step: the keys held now (the input's
  // previous table is the last tick's) and the character typed in it.
  void tickScreen(Context& screen, std::initializer_list<int> held = {}, char16_t typed = 0) {
    QelInput& in = input();
    in.poll();
    std::fill(std::begin(in.keyState), std::end(in.keyState), uint8_t(0));
    for (int k : held) in.keyState[k] = 0x80;
    in.typedChar = typed;
    ++qel->frameNumber;
    qel->frameTimer.previousTime = 0.0;
    qel->frameTimer.currentTime = kTick;
    screen.doTick(0.0, 0.0);
    in.typedChar = 0;
  }

  gfxtest::Kit kit{kWidth, kHeight};
  Owned<plat::GfxDevice> standby;
};

} // namespace overlaytest
