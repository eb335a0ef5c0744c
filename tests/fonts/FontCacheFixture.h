#pragma once
// The fonts' world of FontFixture.h with a log, system fonts, a look into
// font caches (their rows in order, the pixels of a row's image), the engine's
// mode steps for every live object, and a recording device that can be put in
// front of the graphics service's own.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FontFixture.h"
#include "base/Logger.h"
#include "base/Owned.h"
#include "fonts/FontCache.h"
#include "fonts/FontCacheEntry.h"
#include "fonts/FontGDI.h"
#include "gfx/MemoryImageFile.h"
#include "gfx/Quad.h"
#include "support/gfx/RecordingDevice.h"
#include "object/ChildIterator.h"
#include "object/ObjectListEntry.h"

namespace fonttest {

// A regular expression that matches the text literally.
inline std::string literally(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (std::strchr("\\^$.|?*+()[]{}", c)) out += '\\';
    out += c;
  }
  return out;
}

class FontCacheTest : public FontTest {
 protected:
  void SetUp() override {
    FontTest::SetUp();
    logger = std::make_unique<Logger>();
  }

  void TearDown() override {
    caches.clear();
    systemFonts.clear();
    fonts.clear();
    if (recorder) {
      graphics().dxDevice.swap(realDevice);
      realDevice = nullptr;
      recorder = nullptr;
    }
    logger.reset();
    FontTest::TearDown();
  }

  FontGDI* systemFont(int32_t height, V3 scale, const UString& face) {
    systemFonts.push_back(std::make_unique<FontGDI>(height, scale, face));
    return systemFonts.back().get();
  }
  // The engine's font.
  FontGDI* arial() { return systemFont(12, V3(1, 1, 1), u"Arial"); }

  FontCache* cache(int32_t rowHeight, bool bWhite, const UString& name) {
    caches.push_back(std::make_unique<FontCache>(rowHeight, bWhite, name));
    return caches.back().get();
  }

  // Puts a recording device in front of the service's own for the rest of the test.
  gfxtest::RecordingDevice& record() {
    if (!recorder) {
      auto wrapper = std::make_unique<gfxtest::RecordingDevice>(*graphics().dxDevice);
      recorder = wrapper.get();
      realDevice = std::move(wrapper);
      graphics().dxDevice.swap(realDevice);
    }
    recorder->draws.clear();
    return *recorder;
  }

  // One step of the engine's mode, told to the graphics service and then to
  // every live object, as the engine object does.
  void modeStep(QelMode from, QelMode to) {
    graphics().onQELmodeChange(from, to);
    for (ChildIterator it(&core->liveObjects.anchor); !it.bAtEnd; it.step()) {
      QelBase* owner = it.get<ObjectListEntry>()->pOwner;
      if (owner && !owner->bDead) owner->onQELmodeChange(from, to);
    }
  }

  static std::vector<FontCacheEntry*> rows(FontCache& c) {
    std::vector<FontCacheEntry*> list;
    for (BasicLink* e = c.entries.pFirstChild; e; e = e->pNext) list.push_back(static_cast<FontCacheEntry*>(e));
    return list;
  }
  static std::vector<Texture*> textures(FontCache& c) {
    std::vector<Texture*> list;
    for (BasicLink* e = c.cacheTextures.pFirstChild; e; e = e->pNext) list.push_back(static_cast<Texture*>(e));
    return list;
  }
  // The rows of a text's chain, the primary row first; at most limit of them,
  // so that a chain that runs into itself still ends.
  static std::vector<FontCacheEntry*> chainOf(FontCacheEntry* first, size_t limit = 64) {
    std::vector<FontCacheEntry*> chain;
    for (FontCacheEntry* e = first; e && chain.size() < limit; e = e->pNextLine) chain.push_back(e);
    return chain;
  }
  // A pixel of the row's image, at (x, y) from the row's top-left corner.
  static UColor rowPixel(FontCacheEntry& row, int32_t x, int32_t y) {
    MemoryImageFile* image = row.pQuad->pTexture->getSavedSourceData();
    return image->pImageData[size_t(row.cacheBounds.top + y) * size_t(image->width) +
                             size_t(row.cacheBounds.left + x)];
  }
  // The columns of the row's shown part, from the row's left edge, that have
  // any pixel of alpha above 0.
  static std::string inkColumns(FontCacheEntry& row) {
    std::string s;
    for (int32_t x = 0; x < row.cacheBounds.width(); ++x) {
      bool ink = false;
      for (int32_t y = 0; y < row.cacheBounds.height(); ++y) ink = ink || (rowPixel(row, x, y) >> 24) != 0;
      s += ink ? '#' : '.';
    }
    return s;
  }

  std::vector<std::string> logLines() const { return data.logLines(); }

  std::unique_ptr<Logger> logger;
  std::vector<std::unique_ptr<FontGDI>> systemFonts;
  std::vector<std::unique_ptr<FontCache>> caches;
  gfxtest::RecordingDevice* recorder = nullptr;
  // While recording: the service's own device, behind the recorder.
  Owned<plat::GfxDevice> realDevice;
};

} // namespace fonttest
