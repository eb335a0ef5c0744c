// A seeded explosion drawn: a smoke trail burst with debris, a burst of puffs
// and a spark effect, ticked for half a second at a fixed step and drawn every
// frame on the windowless device; the last picture is compared with its
// reference in golden/.

#include <gtest/gtest.h>
#include "support/TestsFolder.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/GameRandom.h"
#include "base/StringUtils.h"
#include "fx/SmokeBurst.h"
#include "fx/SparkEffect.h"
#include "gfx/Quad.h"
#include "object/EngineHooks.h"
#include "support/GoldenImage.h"
#include "support/gfx/GfxEngineFixture.h"

namespace ExplosionPictureTest {

namespace {

constexpr uint32_t kBackground = 0xFF101820;

std::string goldenFolder() { return zk5test::goldenFolderOf("fx"); }

// w x h texels of frames cellW x cellH side by side (left to right), each
// filled by the painter with (frame, x, y) relative to the cell.
template <class Painter>
std::vector<uint32_t> frames(int w, int h, int cellW, int cellH, Painter paint) {
  std::vector<uint32_t> t(size_t(w) * size_t(h), 0u);
  for (int k = 0; k * cellW < w; ++k)
    for (int y = 0; y < cellH; ++y)
      for (int x = 0; x < cellW; ++x) t[size_t(y) * size_t(w) + size_t(k * cellW + x)] = paint(k, x, y);
  return t;
}

// A round blob of the colour fading out toward the radius (a share of the half cell).
uint32_t blob(int x, int y, int cell, float radius, float alpha, uint32_t rgb) {
  const float c = float(cell - 1) / 2, dx = float(x) - c, dy = float(y) - c;
  const float d = std::sqrt(dx * dx + dy * dy) / (radius * float(cell) / 2);
  const float a = std::clamp(1.0f - d, 0.0f, 1.0f) * alpha;
  return uint32_t(a * 255.0f) << 24 | rgb;
}

class ExplosionPictureTest : public gfxtest::GfxEngineTest {
 protected:
  void SetUp() override {
    gfxtest::GfxEngineTest::SetUp();
    // Smoke: a grey puff thinning out over four frames; fire: a hot core cooling off.
    addSheet("smoke", 64, 16, 16, 16, [](int k, int x, int y) {
      return blob(x, y, 16, 1.0f - 0.12f * float(k), 1.0f - 0.2f * float(k), 0xE0E0E0u);
    });
    addSheet("explosion", 64, 16, 16, 16, [](int k, int x, int y) {
      const uint32_t rgb[] = {0xFFFFE0u, 0xFFD080u, 0xFFA040u, 0xC06030u};
      return blob(x, y, 16, 0.9f - 0.1f * float(k), 1.0f, rgb[k]);
    });
    addSheet("flareBig", 16, 16, 16, 16, [](int, int x, int y) { return blob(x, y, 16, 1.0f, 0.9f, 0xFFFFFFu); });
    // Sparks: a streak bright at its head (the right end), one frame coloured, one white.
    addSheet("spark", 16, 2, 8, 2, [](int k, int x, int) {
      return uint32_t(32 * (x + 1) - 1) << 24 | (k == 0 ? 0xFFC080u : 0xFFFFFFu);
    });
    // Debris: a plate with a notch, turned a quarter each frame.
    addSheet("debrisPanel", 32, 8, 8, 8, [](int k, int x, int y) {
      for (int turn = 0; turn < k; ++turn) {
        const int nx = 7 - y;
        y = x;
        x = nx;
      }
      const bool notch = x >= 5 && y <= 2;
      return x >= 1 && x <= 6 && y >= 2 && y <= 5 && !notch ? (x == 1 || y == 5 ? 0xFF606870u : 0xFFA0A8B0u) : 0u;
    });
    // The camera closer in: 1.5 units a pixel, x in [-120, 120] and y in [-72, 72].
    camera->eye = ::V3(0, 0, -120);
    camera->target = ::V3(0, 0, 0);
    resourceTable = &resources;
    EngineHooks::findResource = &findResource;
  }
  void TearDown() override {
    EngineHooks::findResource = nullptr;
    resourceTable = nullptr;
    sheets.clear();
    gfxtest::GfxEngineTest::TearDown();
  }

  template <class Painter>
  void addSheet(const std::string& name, int w, int h, int cellW, int cellH, Painter paint) {
    std::unique_ptr<Texture> t = texture(uint32_t(w), uint32_t(h), frames(w, h, cellW, cellH, paint));
    for (Skin* s : t->skins) s->release();
    t->skins.clear();
    for (int k = 0; k * cellW < w; ++k) {
      Quad* q = new Quad();
      q->pTexture = t.get();
      q->setTextureRect(IntRect{k * cellW, 0, cellH, (k + 1) * cellW});
      t->skins.push_back(q);
      resources[fromUtf8(name + ":" + std::to_string(k))] = q;
    }
    resources[fromUtf8(name)] = t.get();
    sheets[name] = std::move(t);
  }

  std::map<std::string, std::unique_ptr<Texture>> sheets;
  std::map<UString, QelBase*> resources;

 private:
  // The effects find the sheets through the resource hook.
  static inline std::map<UString, QelBase*>* resourceTable = nullptr;
  static QelBase* findResource(const UString& name) {
    const auto it = resourceTable->find(name);
    return it == resourceTable->end() ? nullptr : it->second;
  }
};

TEST_F(ExplosionPictureTest, ASeededExplosionAfterHalfASecond) {
  gameRandomSeed = 20240611u;
  QelBase scene;
  scene.addChild(new SmokeBurst(sheets["debrisPanel"].get(), 8, ::V3(-20, -30, 0), 1.5708f, 2.6f, 160, 60, 1.0f,
                                0.6f, 0xB0303030u, 0x00101010u, 0xE0909090u, 0x00505050u, 0xFFFFF0A0u, 0x00FF3000u,
                                1.2, 0.05));
  scene.addChild(new SmokeBurst(10, ::V3(40, 10, 0), 20, 50, 0.0f, 6.3f, 1.0f, 2.0f, 0xA0202020u, 0xC0A0A0A0u,
                                0xFFFFD060u, nullptr, nullptr, nullptr, 1.2, 1.8));
  scene.addChild(new SparkEffect(12, ::V3(-50, 25, 0), 40, 90, 0.6f, 3.0f, 0, 1.5f, 1.2));

  const double step = 1.0 / 60;
  TgaImage img;
  for (int frame = 1; frame <= 30; ++frame) {
    scene.tick(double(frame) * step, step);
    camera->tick(0, 0);
    kit.clear(kBackground);
    camera->apply();
    scene.render();
    img = kit.backBuffer();
  }
  EXPECT_EQ(scene.getChildCount(), 3) << "all three still alive at half a second";
  // The generator after every draw of the run, recorded with the reference picture.
  EXPECT_EQ(gameRandomSeed, 182383875u) << "the draws of the whole run";
  EXPECT_TRUE(matchesGolden(goldenFolder(), "explosion_debris_0_5s", img));
}

} // namespace

}  // namespace ExplosionPictureTest
