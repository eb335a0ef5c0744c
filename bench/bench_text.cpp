// Texts drawn with a bitmap font, glyph by glyph: 100 texts of 40 glyphs per
// frame on the software device (an 800 x 480 back buffer showing the logical
// screen), against the same 4,000 glyph quads drawn straight through their
// vertex buffers with precomputed transforms, measured in the same run and
// reported as a ratio of the best batches (x_quads). Both draw the same pixels; the run stops with
// an error when they do not.
//
// Text layout: a 600-character text with colour marks wrapped into a block 300
// wide, and a 120-letter text shown letter by letter in a message area (each
// should take well under 0.2 ms).
//
// The same texts drawn from the font's cache, one row each, against glyph by
// glyph in the same run (x_cached: how many times faster the cache is; the
// pixels must again be the same), and a system font rasterising a new text of
// 40 characters into its cache (milliseconds per text).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <memory>
#include <vector>

#include "BenchCatalogue.h"
#include "base/DataBuffer.h"
#include "base/Matrix4.h"
#include "file/MemoryIniFile.h"
#include "fonts/EffectGroup.h"
#include "fonts/FontCache.h"
#include "fonts/FontGDI.h"
#include "fonts/FontQuad.h"
#include "fonts/FontSymbol.h"
#include "fonts/TextLine.h"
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

namespace bench_text {

namespace {

constexpr int kTexts = 100, kGlyphs = 40;
constexpr UColor kColour = 0xFFFFE0A0;

class BenchCore : public QelCore {
 public:
  double getTime() const override { return 0.0; }
  double getTimeStep() const override { return 0.0; }
};

class BenchView : public ScreenView {
 public:
  void doRender() override {}
};

// The language keys the fonts read: code page 1252, left to right.
UString languageText(const UString& key) {
  if (key == u"LANGUAGECODEPAGE") return u"1252";
  if (key == u"LANGUAGECOMPOSITECHARS") return u"Yes";
  if (key == u"LANGUAGEREADINGORDER") return u"LTR";
  return key;
}

class TextScene {
 public:
  TextScene() {
    LiveObjectList::setCurrent(&core.liveObjects);
    DataBuffer none;
    MemoryIniFile* config = new MemoryIniFile(none);
    config->setBool(false, u"QelGraphics", u"bFullScreen");
    config->setBool(false, u"QelGraphics", u"bBilinearFilter");
    config->setBool(false, u"QelGraphics", u"bSimulate256x256TextureHW");
    config->setInt(800, u"QelGraphics", u"videoModeWidth");
    core.pUserConfig = config;
    core.pQelGraphics = new QelGraphics();
    EngineHooks::languageText = &languageText;

    camera = std::make_unique<Camera>();
    view.camera = camera.get();
    ScreenView::current = &view;

    font = std::make_unique<FontQuad>();
    font->fontLowercaseLineRaw = 3;
    page = makePage();
    font->addSourceTexture(page.get(), 0, false);
    core.pQelGraphics->bEnableFontCache = true;
    font->bUseFontCache = true;
    font->createCache();

    for (int k = 0; k < kTexts; ++k) {
      UString text;
      for (int i = 0; i < kGlyphs; ++i) text.push_back(char16_t((i * 7 + k) % 2 ? u'a' + (i + k) % 26 : u'A' + (i * 3 + k) % 26));
      texts.push_back(text);
      xs.push_back(k % 2 ? 10.0f : -390.0f);
      ys.push_back(235.0f - float(k / 2) * 9.0f);
    }
    // The glyph quads and the world transforms at which the font puts them.
    for (int k = 0; k < kTexts; ++k) {
      float x = 0;
      for (const char16_t c : texts[size_t(k)]) {
        const FontSymbol& s = *font->getSymbol(c);
        Quad* q = static_cast<Quad*>(s.pBaseQuad);
        quads.push_back(q);
        Matrix4 m;
        m.addTranslation(V3(xs[size_t(k)] + x - q->origin.x, ys[size_t(k)] - q->origin.y, 0.0f));
        transforms.push_back(std::bit_cast<plat::GfxMatrix>(m));
        x += float(font->getAdvance(s, true));
      }
    }
  }

  ~TextScene() {
    ScreenView::current = nullptr;
    EngineHooks::languageText = nullptr;
    font.reset();
    page.reset();
    camera.reset();
    core.pQelGraphics = nullptr;
    core.pUserConfig = nullptr;
    LiveObjectList::setCurrent(nullptr);
  }

  FontQuad& textFont() { return *font; }

  void begin() {
    QelGraphics& g = *core.pQelGraphics;
    g.setGlobalRenderState();
    g.clear(0xFF000000);
    camera->tick(0, 0);
    camera->apply();
  }

  // Glyph by glyph, or from the font's cache.
  void drawTexts(bool bCached = false) {
    begin();
    const uint32_t flags = bCached ? 0u : uint32_t(FontQuad::FLAG_NO_CACHE);
    for (int k = 0; k < kTexts; ++k) font->drawTextAt(xs[size_t(k)], ys[size_t(k)], 0, kColour, flags, texts[size_t(k)]);
    // Each frame its own number, as the engine counts them: the cache keeps
    // rows drawn in the last frames.
    ++core.frameNumber;
  }

  void drawQuads() {
    begin();
    plat::GfxDevice& d = *core.pQelGraphics->dxDevice;
    using T = plat::GfxTextureStageState;
    d.setTextureStageState(0, T::ColorOp, plat::GfxTextureOp::Modulate);
    d.setTextureStageState(0, T::AlphaOp, plat::GfxTextureOp::SelectArg1);
    for (size_t i = 0; i < quads.size(); ++i) {
      d.setTransform(plat::GfxTransform::World, transforms[i]);
      quads[i]->vertexBuffer.setColour(kColour, false);
      quads[i]->vertexBuffer.draw(page.get(), PRIMITIVE_TRIANGLESTRIP, 0, -1);
    }
  }

  int32_t& frame() { return core.frameNumber; }

  std::vector<uint32_t> backBuffer() {
    std::unique_ptr<MemoryImageFile> image = core.pQelGraphics->grabBackBuffer();
    return std::vector<uint32_t>(image->pImageData, image->pImageData + size_t(image->width) * size_t(image->height));
  }

 private:
  // 256 glyphs, (3 + g % 5) x 8 pixels (10 for descenders), an outline and a
  // pattern inside, on a 256 x 128 page.
  std::unique_ptr<Texture> makePage() {
    MemoryImageFile image{256, 128};
    std::fill(image.pImageData, image.pImageData + 256 * 128, 0u);
    // The picture is kept: the font's cache copies glyphs from it.
    auto texture = std::make_unique<Texture>(256, 128, Texture::FLAG_KEEP_PICTURE);
    for (Skin* s : texture->skins) s->release();
    texture->skins.clear();
    for (int g = 0; g < 256; ++g) {
      const int left = (g % 32) * 8, top = (g / 32) * 12;
      const int w = 3 + g % 5, h = (g == 'g' || g == 'j' || g == 'p' || g == 'q' || g == 'y') ? 10 : 8;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          if (x == 0 || x == w - 1 || y == 0 || y == h - 1 || ((g >> ((x + y) % 8)) & 1))
            image.pImageData[(top + y) * 256 + left + x] = 0xFFFFFFFF;
      Quad* quad = new Quad();
      quad->pTexture = texture.get();
      quad->setTextureRect(IntRect{left, top, top + h, left + w});
      texture->skins.push_back(quad);
    }
    texture->getSavedSourceData()->blit(&image, nullptr, nullptr);
    texture->copyImageData(&image, nullptr, nullptr);
    texture->bHasAlpha = true;
    return texture;
  }

  BenchCore core;
  BenchView view;
  std::unique_ptr<Camera> camera;
  std::unique_ptr<Texture> page;
  std::unique_ptr<FontQuad> font;
  std::vector<UString> texts;
  std::vector<float> xs, ys;
  std::vector<Quad*> quads;
  std::vector<plat::GfxMatrix> transforms;
};

// The best of ten batches of ten frames, per frame: the least disturbed by
// other work on the machine.
template <class F>
double millisecondsPerFrame(F&& frame) {
  double best = 1e300;
  for (int batch = 0; batch < 10; ++batch) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 10; ++i) frame();
    best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / 10);
  }
  return best;
}

void BM_QuadsThroughVertexBuffer(benchmark::State& state) {
  TextScene scene;
  for (auto _ : state) scene.drawQuads();
}
ZK5_BENCHMARK(BM_QuadsThroughVertexBuffer)->Unit(benchmark::kMillisecond);

void BM_TextsGlyphByGlyph(benchmark::State& state) {
  TextScene scene;
  scene.drawQuads();
  const std::vector<uint32_t> quadPixels = scene.backBuffer();
  scene.drawTexts();
  if (scene.backBuffer() != quadPixels) {
    state.SkipWithError("the texts and the quads drew different pixels");
    return;
  }
  for (auto _ : state) scene.drawTexts();
  // The ratio from the best batches of each, measured alternately.
  double quads = 1e300, texts = 1e300;
  for (int round = 0; round < 3; ++round) {
    quads = std::min(quads, millisecondsPerFrame([&] { scene.drawQuads(); }));
    texts = std::min(texts, millisecondsPerFrame([&] { scene.drawTexts(); }));
  }
  state.counters["quads_ms"] = quads;
  state.counters["texts_ms"] = texts;
  state.counters["x_quads"] = texts / quads;
}
ZK5_BENCHMARK(BM_TextsGlyphByGlyph)->Unit(benchmark::kMillisecond);

// Words of 2 to 9 letters, every fifth one in a colour of its own.
UString markedText(size_t length) {
  UString text;
  for (int w = 0; text.size() < length; ++w) {
    if (w % 5 == 3) text += u"\x1E{ff8040}";
    for (int i = 0; i < 2 + w * 7 % 8; ++i) text.push_back(char16_t(u'a' + (w * 3 + i) % 26));
    if (w % 5 == 3) text += u"\x1E{000001}";
    text.push_back(u' ');
  }
  text.resize(length);
  return text;
}

void BM_WrapMarkedText(benchmark::State& state) {
  TextScene scene;
  FontQuad& font = scene.textFont();
  font.onPresentationRestored();
  const UString text = markedText(600);
  for (auto _ : state) {
    TextLine block(&font, text, 300.0f, -1.0f);
    benchmark::DoNotOptimize(block.height);
  }
}
ZK5_BENCHMARK(BM_WrapMarkedText)->Unit(benchmark::kMicrosecond);

void BM_ShowAnimatedText(benchmark::State& state) {
  TextScene scene;
  FontQuad& font = scene.textFont();
  font.onPresentationRestored();
  UString text;
  // 120 letters in words of 11.
  for (int i = 0; i < 120; ++i) {
    if (i > 0 && i % 11 == 0) text.push_back(u' ');
    text.push_back(char16_t(u'A' + i % 26));
  }
  EffectGroup area(&font, V3(0, 0, 0), true, FontQuad::FLAG_CENTRED);
  for (auto _ : state) area.showText(text, 2.0);
  state.counters["letters"] = double(area.getChildCount());
}
ZK5_BENCHMARK(BM_ShowAnimatedText)->Unit(benchmark::kMicrosecond);

void BM_TextsFromCache(benchmark::State& state) {
  TextScene scene;
  scene.drawTexts();
  const std::vector<uint32_t> glyphPixels = scene.backBuffer();
  scene.drawTexts(true);
  if (scene.backBuffer() != glyphPixels) {
    state.SkipWithError("the cached and the glyph-by-glyph texts drew different pixels");
    return;
  }
  for (auto _ : state) scene.drawTexts(true);
  double glyphs = 1e300, cached = 1e300;
  for (int round = 0; round < 3; ++round) {
    glyphs = std::min(glyphs, millisecondsPerFrame([&] { scene.drawTexts(); }));
    cached = std::min(cached, millisecondsPerFrame([&] { scene.drawTexts(true); }));
  }
  state.counters["glyphs_ms"] = glyphs;
  state.counters["cached_ms"] = cached;
  state.counters["x_cached"] = glyphs / cached;
}
ZK5_BENCHMARK(BM_TextsFromCache)->Unit(benchmark::kMillisecond);

// A new text each time, so that every one is rasterised; the cache reuses
// its rows as the frames go by.
void BM_SystemFontRasterisesANewText(benchmark::State& state) {
  TextScene scene;
  FontGDI gdi(12, V3(1.0f, 1.0f, 1.0f), u"Arial");
  UString text = u"Frame statistics: 0000000 objects, 16.7ms";
  text.resize(40);
  int64_t n = 0;
  for (auto _ : state) {
    for (int d = 0; d < 7; ++d) text[size_t(19 + d)] = char16_t(u'0' + (n >> (3 * d)) % 8);
    ++n;
    if (!gdi.rasteriseText(text)) {
      state.SkipWithError("the text was not rasterised");
      return;
    }
    ++scene.frame();
  }
}
ZK5_BENCHMARK(BM_SystemFontRasterisesANewText)->Unit(benchmark::kMillisecond);

} // namespace

}  // namespace bench_text
