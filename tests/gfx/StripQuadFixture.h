#pragma once
// The strip quads' tests: a drawing engine state, a 128 x 64 texture of
// coloured stripes and a source skin cut from its top left quarter (64 x 32
// units, texture rectangle 0, 0 to 0.5, 0.5), and helpers to read the pairs.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/V3.h"
#include "gfx/Quad.h"
#include "support/gfx/GfxEngineFixture.h"

namespace gfxtest {

// Eight stripes across, a white top row and a black bottom row in each
// quarter, so that direction and orientation show in a picture.
inline std::vector<uint32_t> stripes(uint32_t w, uint32_t h) {
  static constexpr uint32_t kColours[8] = {0xFFE04040, 0xFFF09030, 0xFFF0E040, 0xFF60D050,
                                           0xFF40B0E0, 0xFF4060F0, 0xFF9050E0, 0xFFE050B0};
  std::vector<uint32_t> t(size_t(w) * h);
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x) {
      const uint32_t row = y % (h / 2);
      t[size_t(y) * w + x] = row < 3 ? 0xFFFFFFFF : row + 3 >= h / 2 ? 0xFF202020 : kColours[x * 16 / w % 8];
    }
  return t;
}

template <class Base = GfxEngineTest>
class StripQuadFixture : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    sheet = this->texture(128, 64, stripes(128, 64));
    source.pTexture = sheet.get();
    source.setTextureRect(IntRect{0, 0, 32, 64});
  }
  void TearDown() override {
    sheet.reset();
    Base::TearDown();
  }

  static ::V3 at(const Vertex& v) { return ::V3(v.x, v.y, v.z); }
  // The distance between the two vertices of pair k.
  static float thicknessOf(const Quad& q, int k) {
    return (at(q.vertexBuffer.pVertices[2 * k]) - at(q.vertexBuffer.pVertices[2 * k + 1])).length();
  }
  int32_t uploads() const { return this->counter(COUNTER_VBUFFER_WRITES); }

  std::unique_ptr<Texture> sheet;
  Quad source;
};

} // namespace gfxtest
