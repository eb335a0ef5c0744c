#pragma once
// The engine object drawing on a small windowless device, with picture
// sheets that the test paints itself: each sheet is one texture whose skins
// are quads cut from it, registered under the sheet's name and "name:N".

#include <memory>
#include <string>
#include <vector>

#include "base/StringUtils.h"
#include "engine/EngineDrawingFixture.h"
#include "engine/ResourceManager.h"
#include "fx/EffectHooks.h"
#include "gfx/Quad.h"
#include "gfx/Texture.h"

namespace widgettest {

// On the engine drawing fixture Base (its back buffer's size).
template <class Base = enginetest::GfxEngineTest>
class WidgetTestOn : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    EffectHooks::detailSetting = [] { return detail; };
    detail = 1;
  }
  void TearDown() override {
    EffectHooks::detailSetting = nullptr;
    sheets.clear();
    Base::TearDown();
  }

  // A w x h sheet filled by paint(x, y), with one skin per rectangle.
  template <class Paint>
  Texture* sheet(const std::string& name, uint32_t w, uint32_t h, const std::vector<IntRect>& rects, Paint paint) {
    std::vector<uint32_t> texels(size_t(w) * h);
    for (uint32_t y = 0; y < h; ++y)
      for (uint32_t x = 0; x < w; ++x) texels[size_t(y) * w + x] = paint(x, y);
    std::unique_ptr<Texture> t = this->texture(w, h, texels);
    for (Skin* s : t->skins) s->release();
    t->skins.clear();
    ResourceManager& resources = *this->engine->pResourceManager;
    resources.addResource(t.get(), fromUtf8(name));
    for (size_t i = 0; i < rects.size(); ++i) {
      Quad* q = new Quad();
      q->pTexture = t.get();
      q->setTextureRect(rects[i]);
      t->skins.push_back(q);
      resources.addResource(q, fromUtf8(name + ":" + std::to_string(i)));
    }
    Texture* raw = t.get();
    sheets.push_back(std::move(t));
    return raw;
  }
  // One flat-coloured skin over the whole sheet.
  Texture* flatSheet(const std::string& name, uint32_t w, uint32_t h, uint32_t colour) {
    return sheet(name, w, h, {IntRect{0, 0, int32_t(h), int32_t(w)}}, [colour](uint32_t, uint32_t) { return colour; });
  }

  static inline int detail = 1;
  std::vector<std::unique_ptr<Texture>> sheets;
};
class WidgetTest : public WidgetTestOn<> {};

} // namespace widgettest
