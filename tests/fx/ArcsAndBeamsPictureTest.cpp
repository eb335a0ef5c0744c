// Arcs and beams drawn: a jittering arc tapered to points, an arched
// travelling-wave arc, a scrolling warning strip pointing down, a warning
// beam along a circular path and an electric beam along a straight one, ticked
// for half a second at a fixed step from a seeded generator on the windowless
// device; the last picture is compared with its reference in golden/.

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
#include "fx/ArcEffect.h"
#include "fx/ArcQuad.h"
#include "fx/ElectroBeam.h"
#include "fx/WarningBeam.h"
#include "gfx/ElectricityArcSkin.h"
#include "gfx/TestPaths.h"
#include "object/EngineHooks.h"
#include "support/GoldenImage.h"
#include "support/gfx/GfxEngineFixture.h"

namespace ArcsAndBeamsPictureTest {

namespace {

constexpr uint32_t kBackground = 0xFF101820;
constexpr float kPi = 3.14159265358979f;

std::string goldenFolder() { return zk5test::goldenFolderOf("fx"); }

// Alpha of a glowing line: 1 on the line, fading out over the distance.
uint32_t glow(float distance, float reach, uint32_t rgb) {
  const float a = std::clamp(1.0f - std::fabs(distance) / reach, 0.0f, 1.0f);
  return uint32_t(a * a * 255.0f) << 24 | rgb;
}

// The resources the effects look up, found through the hook.
std::map<UString, QelBase*>* lookUp = nullptr;
QelBase* findResource(const UString& name) {
  const auto it = lookUp->find(name);
  return it == lookUp->end() ? nullptr : it->second;
}

class ArcsAndBeamsPictureTest : public gfxtest::GfxEngineTest {
 protected:
  void SetUp() override {
    gfxtest::GfxEngineTest::SetUp();
    // A bolt of light: a white core with a blue glow, dimmer every eighth column.
    bolt = frameOf(32, 8, {0, 0, 8, 32}, [](int x, int y) {
      return glow(float(y) - 3.5f, 4.0f, x % 8 == 0 ? 0x4080FFu : std::abs(2 * y - 7) <= 1 ? 0xFFFFFFu : 0x80C0FFu);
    });
    // Warning stripes, diagonal, white and pale.
    frameOf(32, 8, {0, 0, 8, 32}, [](int x, int y) {
      return ((x + y) / 4) % 2 ? 0xFFFFFFFFu : 0xC0FFD0D0u;
    }, "warningBeam:0");
    // The electric band: four empty frames above a zigzag bolt.
    frameOf(32, 64, {0, 24, 32, 32}, [](int x, int y) {
      const float zig = float(std::abs(x % 8 - 4)) - 2.0f;
      return y >= 24 && y < 32 ? glow(float(y) - 27.5f - zig, 4.0f, 0xFFFFFFu) : 0u;
    }, "electroBeam1:3");
    // The camera closer in: 1.5 units a pixel, x in [-120, 120] and y in [-72, 72].
    camera->eye = ::V3(0, 0, -120);
    camera->target = ::V3(0, 0, 0);
    lookUp = &resources;
    EngineHooks::findResource = &findResource;
  }
  void TearDown() override {
    EngineHooks::findResource = nullptr;
    lookUp = nullptr;
    frames.clear();
    sheets.clear();
    gfxtest::GfxEngineTest::TearDown();
  }

  // A frame of the rectangle (left, top, bottom, right) on a w x h sheet
  // painted texel by texel, registered under the name when one is given.
  template <class Painter>
  Quad* frameOf(int w, int h, IntRect rect, Painter paint, const char* name = nullptr) {
    std::vector<uint32_t> texels(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) texels[size_t(y) * size_t(w) + size_t(x)] = paint(x, y);
    sheets.push_back(texture(uint32_t(w), uint32_t(h), texels));
    auto quad = std::make_unique<Quad>();
    quad->pTexture = sheets.back().get();
    quad->setTextureRect(rect);
    if (name) resources[fromUtf8(name)] = quad.get();
    frames.push_back(std::move(quad));
    return frames.back().get();
  }

  // An arc on a renderable of its own at the place, in the colour.
  Renderable* arcAt(QelBase& scene, ElectricityArcSkin* arc, ::V3 at, UColor colour) {
    auto* r = new Renderable();
    r->bOwnsSkin = true;
    r->setSkin(arc);
    r->position = at;
    r->color = colour;
    r->updateXform();
    scene.addChild(r);
    return r;
  }

  std::vector<std::unique_ptr<Texture>> sheets;
  std::vector<std::unique_ptr<Quad>> frames;
  std::map<UString, QelBase*> resources;
  Quad* bolt = nullptr;
};

TEST_F(ArcsAndBeamsPictureTest, ArcsAndBeamsAfterHalfASecond) {
  constexpr uint32_t kSeed = 20240917u;
  gameRandomSeed = kSeed;
  QelBase scene;

  auto* jitter = new ElectricityArcSkin(0, 16);
  jitter->setSkin(bolt);
  jitter->taperMix = 1.0f;
  jitter->shape(200.0f, 4.0f, 0.0f);
  arcAt(scene, jitter, ::V3(0, 50, 0), 0xFFFFFFFFu);

  auto* wave = new ElectricityArcSkin(1, 12);
  wave->setSkin(bolt);
  wave->thicknessScale = 0.75f;
  wave->shape(150.0f, 0.6f, -1.0f);
  arcAt(scene, wave, ::V3(10, 12, 0), 0xFFFFC040u);

  auto* strip = new ArcEffect(static_cast<Skin*>(resources.at(u"warningBeam:0")), -0.25f);
  strip->life = 10.0;
  strip->arcQuad()->setLength(100.0f);
  strip->pSkin->setAlignment(4);
  strip->rotation = ::V3(0, 0, -kPi / 2);
  strip->position = ::V3(-105, 64, 0);
  strip->color = 0xFFFF0000u;
  strip->updateXform();
  scene.addChild(strip);

  const gfxtest::CirclePath arch(::V3(20, -110, 0), 80.0f, 0.25f * kPi, 0.5f * kPi);
  scene.addChild(new WarningBeam(arch));
  const gfxtest::StraightPath line(::V3(-80, -60, 0), 0.3f, 170.0f);
  scene.addChild(new ElectroBeam(line));

  const double step = 1.0 / 60;
  TgaImage img;
  for (int frame = 1; frame <= 30; ++frame) {
    const double now = double(frame) * step;
    jitter->tick(now, step);
    wave->tick(now, step);
    scene.tick(now, step);
    camera->tick(0, 0);
    kit.clear(kBackground);
    camera->apply();
    scene.render();
    img = kit.backBuffer();
  }
  EXPECT_EQ(scene.getChildCount(), 5) << "all alive at half a second";
  // The draws of the whole run: the jittering arc's two resets (three a knot
  // each) and its shape (one a knot), the electric beam's offset and sixteen
  // column thicknesses; nothing draws while ticking.
  uint32_t seed = kSeed;
  for (int i = 0; i < 16 * 3 * 2 + 16 + 17; ++i) seed = seed * 214013u + 2531011u;
  EXPECT_EQ(gameRandomSeed, seed);
  EXPECT_TRUE(matchesGolden(goldenFolder(), "arcs_and_beams", img));
}

} // namespace

}  // namespace ArcsAndBeamsPictureTest
