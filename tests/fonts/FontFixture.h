#pragma once
// The fonts' world without the engine object: an engine state with the real
// graphics service on a windowless software device of 200 x 120 pixels, a
// language table, named resources, and a screen whose camera shows one world
// unit per pixel (origin at the picture's centre, y upward). Glyph pages are
// the tests' own (support/gfx/GlyphPages.h).

#include <gtest/gtest.h>
#include "support/TestsFolder.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/DataBuffer.h"
#include "file/MemoryIniFile.h"
#include "fonts/FontQuad.h"
#include "gfx/Camera.h"
#include "gfx/MemoryImageFile.h"
#include "gfx/QelGraphics.h"
#include "gfx/Quad.h"
#include "gfx/ScreenView.h"
#include "gfx/Texture.h"
#include "gfx/VertexBuffer.h"
#include "object/EngineHooks.h"
#include "object/LiveObjectList.h"
#include "object/QelCore.h"
#include "plat/Gfx.h"
#include "support/EngineTestSupport.h"
#include "support/gfx/GlyphPages.h"
#include "support/TgaImage.h"

namespace fonttest {

constexpr int32_t kWidth = 200, kHeight = 120;

inline std::string goldenFolder() { return zk5test::goldenFolderOf("fonts"); }
constexpr UColor kBackground = 0xFF102030;

// Glyph geometry of the fixture pages.
using testglyphs::glyphHeight;
using testglyphs::glyphWidth;
using testglyphs::isAccent;
using testglyphs::isDescender;
using testglyphs::isSmallLetter;
using testglyphs::kLowercaseLine;

// The engine state the services read; no engine object, no clock.
class FontCore : public QelCore {
 public:
  double getTime() const override { return 0.0; }
  double getTimeStep() const override { return 0.0; }
};

class FontView : public ScreenView {
 public:
  void doRender() override {}
};

class FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core = std::make_unique<FontCore>();
    LiveObjectList::setCurrent(&core->liveObjects);
    DataBuffer none;
    MemoryIniFile* config = new MemoryIniFile(none);
    config->setBool(false, u"QelGraphics", u"bFullScreen");
    config->setBool(false, u"QelGraphics", u"bBilinearFilter");
    config->setBool(false, u"QelGraphics", u"bSimulate256x256TextureHW");
    config->setInt(kWidth, u"QelGraphics", u"videoModeWidth");
    config->setInt(kHeight, u"QelGraphics", u"videoModeHeight");
    core->pUserConfig = config;
    core->pQelGraphics = new QelGraphics();
    QelGraphics& g = *core->pQelGraphics;
    ASSERT_EQ(g.viewportWidth, kWidth);
    ASSERT_EQ(g.viewportHeight, kHeight);
    // A logical screen of the viewport's size: the default camera then shows
    // one unit per pixel, shifted by half a pixel onto the pixel centres.
    g.screenWidth = kWidth;
    g.screenHeight = kHeight;
    g.screenAspect = float(kHeight) / float(kWidth);

    view = std::make_unique<FontView>();
    camera = std::make_unique<Camera>();
    view->camera = camera.get();
    ScreenView::current = view.get();

    languageTable = &language;
    EngineHooks::languageText = &languageText;
    resourceTable = &resources;
    EngineHooks::findResource = &findResource;
  }

  void TearDown() override {
    EngineHooks::findResource = nullptr;
    EngineHooks::languageText = nullptr;
    resourceTable = nullptr;
    languageTable = nullptr;
    ScreenView::current = nullptr;
    view.reset();
    camera.reset();
    fonts.clear();
    pages.clear();
    core->pQelGraphics = nullptr;
    core->pUserConfig = nullptr;
    LiveObjectList::setCurrent(nullptr);
    core.reset();
  }

  QelGraphics& graphics() { return *core->pQelGraphics; }

  // A page of count skins for the glyph numbers first .. first + count - 1,
  // drawn by the rule of the glyph pages (tall: every glyph that many pixels tall).
  Texture* page(int first, int count, int tall = 0) {
    pages.push_back(testglyphs::glyphPage(first, count, tall));
    return pages.back().get();
  }

  // A font with the fixture's lines and spacing, the code-page glyphs 0 to 255
  // from one page (code page of the language table) unless bPages is false.
  FontQuad* font(int32_t glyphSpacing = 1, bool bPages = true) {
    auto f = std::make_unique<FontQuad>();
    f->glyphSpacing = glyphSpacing;
    f->spaceWidth = 4;
    f->fontUppercaseLineRaw = 0;
    f->fontLowercaseLineRaw = kLowercaseLine;
    if (bPages) f->addSourceTexture(page(0, 256), 0, false);
    fonts.push_back(std::move(f));
    return fonts.back().get();
  }

  // Clears the picture, sets up the camera and the render states.
  void beginPicture() {
    graphics().setGlobalRenderState();
    graphics().clear(kBackground);
    camera->tick(0, 0);
    camera->apply();
  }

  // A line in world units, in the colour (a marker for reference pictures).
  void drawLine(float x0, float y0, float x1, float y1, UColor colour) {
    VertexBuffer line(2);
    line.pVertices[0] = Vertex{x0, y0, 0.0f, colour, 0.0f, 0.0f};
    line.pVertices[1] = Vertex{x1, y1, 0.0f, colour, 0.0f, 0.0f};
    line.upload();
    graphics().dxDevice->setTransform(plat::GfxTransform::World, plat::GfxMatrix());
    line.draw(nullptr, PRIMITIVE_LINELIST, 0, -1);
  }

  TgaImage picture() {
    TgaImage img;
    std::shared_ptr<plat::GfxSurface> s;
    EXPECT_EQ(graphics().dxDevice->getBackBuffer(0, s), plat::GFX_OK);
    if (!s) return img;
    plat::GfxSurfaceDesc desc;
    s->getDesc(desc);
    img.width = desc.width;
    img.height = desc.height;
    img.pixels.resize(size_t(img.width) * img.height);
    plat::GfxLockedRect r;
    EXPECT_EQ(s->lockRect(r, nullptr, plat::GFXLOCK_READONLY), plat::GFX_OK);
    for (uint32_t y = 0; y < img.height; ++y)
      std::memcpy(img.pixels.data() + size_t(y) * img.width, static_cast<char*>(r.bits) + size_t(y) * r.pitch,
                  img.width * 4);
    s->unlockRect();
    // The back buffer has no alpha channel.
    for (uint32_t& p : img.pixels) p |= 0xFF000000u;
    return img;
  }

  // The picture's column and row of world point (x, y): the pixel whose
  // centre lies half a pixel right of and below it.
  static int column(float x) { return int(x) + kWidth / 2; }
  static int row(float y) { return kHeight / 2 - int(y); }

  // The columns of the row that are not background, as a string of '#' and '.'.
  static std::string inkRow(const TgaImage& img, int y) {
    std::string s;
    for (uint32_t x = 0; x < img.width; ++x) s += img.at(x, uint32_t(y)) == kBackground ? '.' : '#';
    return s;
  }

  void addResource(const std::string& name, QelBase* object) {
    resources[UString(name.begin(), name.end())] = object;
  }

  TestDataFolder data;
  std::unique_ptr<FontCore> core;
  std::unique_ptr<FontView> view;
  std::unique_ptr<Camera> camera;
  // The texts of the language keys the fonts read, English's unless a test
  // gives another.
  struct LanguageTexts {
    std::map<UString, UString> texts{
        {u"LANGUAGECODEPAGE", u"1252"}, {u"LANGUAGECOMPOSITECHARS", u"Yes"}, {u"LANGUAGEREADINGORDER", u"LTR"}};
    void setText(const UString& key, const UString& text) { texts[key] = text; }
    UString getText(const UString& key) const {
      const auto it = texts.find(key);
      return it == texts.end() ? UString() : it->second;
    }
  };
  LanguageTexts language;
  std::map<UString, QelBase*> resources;
  std::vector<std::unique_ptr<Texture>> pages;
  std::vector<std::unique_ptr<FontQuad>> fonts;

 private:
  static inline LanguageTexts* languageTable = nullptr;
  static inline std::map<UString, QelBase*>* resourceTable = nullptr;
  static UString languageText(const UString& key) { return languageTable->getText(key); }
  static QelBase* findResource(const UString& name) {
    const auto it = resourceTable->find(name);
    return it == resourceTable->end() ? nullptr : it->second;
  }
};

} // namespace fonttest
