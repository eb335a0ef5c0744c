// The five fonts as the loading screen builds them from the generated glyph
// pages and symbol sheets beside the program, drawing a pangram, accented
// letters and the symbols of the control code points.
#include <gtest/gtest.h>
#include "support/TestsFolder.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "audio/QelAudio.h"
#include "base/LogicalScreen.h"
#include "base/SystemUtils.h"
#include "engine/Context.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "file/FileManager.h"
#include "fonts/FontQuad.h"
#include "gfx/QelGraphics.h"
#include "session/Loader.h"
#include "session/MyGlobal.h"
#include "support/EngineTestSupport.h"
#include "support/GoldenImage.h"
#include "support/TgaImage.h"

namespace GeneratedFontsPictureTest {

namespace {

std::string goldenFolder() { return zk5test::goldenFolderOf("game"); }

// A screen that draws each font's lines, top to bottom, from the left edge:
// a pangram, accented letters of code page 1252 and the symbols of the
// control code points (the tiny font has the ASCII letters only, and the
// symbols of its two sheets). The large font breaks its lines to fit.
class FontSampleScreen : public Context {
 public:
  void renderContents() override {
    static constexpr const char16_t* kPangram = u"Sphinx of black quartz, judge my vow!";
    static constexpr const char16_t* kAccents =
        u"\u00E0\u00E9\u00EE\u00F5\u00FC\u00E7\u00F1 \u00C0\u00C9\u00CE\u00D5\u00DC\u00C7\u00D1 "
        u"\u00DF\u00ED\u00EF \u0160\u017D\u0152\u00C5";
    static constexpr const char16_t* kSymbols = u"\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0C\x0D\x0E\x0F";
    const struct {
      FontQuad* font;
      std::vector<UString> lines;
    } rows[] = {
        {theGlobal->fontTiny, {kPangram, UString(u"Symbols ") + kSymbols + u" \x80\x81\x82\x83"}},
        {theGlobal->fontSmall, {kPangram, UString(kAccents) + u" " + kSymbols}},
        {theGlobal->fontSmallOutline, {kPangram, UString(kAccents) + u" " + kSymbols}},
        {theGlobal->fontMedium, {kPangram, UString(kAccents) + u" " + kSymbols}},
        {theGlobal->fontLarge, {u"Sphinx of black quartz,", u"judge my vow! \u00E0\u00E9\u00EE\u00F5\u00FC\u00E7\u00F1",
                                UString(u"\u00C0\u00C9\u00CE\u00D5\u00DC\u00C7\u00D1 \u00DF\u00ED ") + kSymbols}},
    };
    const float left = float(-kLogicalScreenWidth / 2 + 4);
    float y = float(kLogicalScreenHeight / 2 - 4);
    for (const auto& row : rows) {
      for (const UString& line : row.lines) {
        row.font->drawTextAt(left, y, 0, 0xffffffff, FontQuad::FLAG_NO_CACHE, line);
        y -= float(row.font->fontHeightRaw);
      }
      y -= 4;
    }
  }
};

// The top rows of the back buffer (those the sample reaches), opaque.
TgaImage corner(QelGraphics& graphics, uint32_t width, uint32_t height) {
  TgaImage img;
  std::shared_ptr<plat::GfxSurface> surface;
  EXPECT_EQ(graphics.dxDevice->getBackBuffer(0, surface), plat::GFX_OK);
  if (!surface) return img;
  plat::GfxLockedRect r;
  EXPECT_EQ(surface->lockRect(r, nullptr, plat::GFXLOCK_READONLY), plat::GFX_OK);
  img.width = width;
  img.height = height;
  img.pixels.resize(size_t(width) * height);
  for (uint32_t y = 0; y < height; ++y)
    std::memcpy(img.pixels.data() + size_t(y) * width, static_cast<char*>(r.bits) + size_t(y) * r.pitch, width * 4);
  surface->unlockRect();
  for (uint32_t& p : img.pixels) p |= 0xFF000000u;
  return img;
}

TEST(GeneratedFontsPicture, TheFiveFontsDrawTheGeneratedPagesThroughTheLoader) {
  TestDataFolder data;
  FakeClock clock{20.0};
  // A window of the logical screen's size: one unit to the pixel.
  std::filesystem::create_directories(data.path());
  std::ofstream(data.path() + "ZK5.cfg", std::ios::binary)
      << "\xEF\xBB\xBF[QelGraphics]\r\nbFullScreen=No\r\nvideoModeWidth=800\r\nvideoModeHeight=480\r\n";
  auto engine = std::make_unique<Qel>();
  qel->pQelAudio->bNoAudio = true;
  auto root = std::make_unique<MyGlobal>();
  root->initPreLoader();
  auto* loader = static_cast<Loader*>(root->contextManager->pFirstChild);
  while (loader->currentStep < 440) loader->loadStuff(false);
  ASSERT_NE(root->fontLarge, nullptr);
  EXPECT_TRUE(FileManager::current()->existsWad(getProgramFolder() + u"ZK5.dat.1252"))
      << "English mounts the glyph pages beside the program";

  QelGraphics& graphics = *qel->pQelGraphics;
  ASSERT_EQ(graphics.viewportWidth, kLogicalScreenWidth);
  ASSERT_EQ(graphics.viewportHeight, kLogicalScreenHeight);
  graphics.setGlobalRenderState();
  graphics.beginFrame();
  {
    FontSampleScreen screen;
    screen.clearColour = 0xff304060;
    screen.doRender();
  }
  EXPECT_TRUE(matchesGolden(goldenFolder(), "fonts_generated", corner(graphics, kLogicalScreenWidth, 324)));
  root.reset();
  engine.reset();
}

} // namespace

}  // namespace GeneratedFontsPictureTest
