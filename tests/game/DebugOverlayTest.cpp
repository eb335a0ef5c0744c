// The game controller's debug overlay, drawn with the engine's debug bit
// 0x100: the rail's speed text, the hit spheres, the statistics table of a
// copy that is no client's and the play-field rectangles with the ships'
// bottom strip, against a reference picture.

#include <gtest/gtest.h>
#include "support/TestsFolder.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "gfx/Quad.h"
#include "support/GoldenImage.h"
#include "support/gfx/GfxEngineFixture.h"
#include "editor/EditorLevel.h"
#include "world/GameController.h"
#include "world/GameObject.h"
#include "world/HitSphere.h"
#include "world/QelObjectRef.h"

namespace DebugOverlayTest {

namespace {

std::string goldenFolder() { return zk5test::goldenFolderOf("game"); }

// Fixture that makes the controller under test the current context and supplies its own circle
// skin, so the spheres need no art from disk. The base SetUp runs first because the screen, engine
// and texture helpers are used right after it.
class DebugOverlay : public gfxtest::DrawingTest<Qel, GameController, 400, 240> {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    qel->pCurrentContext = screen.get();
    // A white disc for the spheres' circle.
    constexpr uint32_t size = 32;
    std::vector<uint32_t> texels(size * size);
    for (uint32_t y = 0; y < size; ++y)
      for (uint32_t x = 0; x < size; ++x) {
        // Measured from texel centres to the disc's middle at 16: texel (0, 0) gives -15.5 twice,
        // 480.5 against 256, and stays clear, while (16, 16) gives 0.5 and is white.
        const float dx = float(x) + 0.5f - 16.0f, dy = float(y) + 0.5f - 16.0f;
        texels[y * size + x] = dx * dx + dy * dy < 16.0f * 16.0f ? 0xFFFFFFFFu : 0u;
      }
    sheet = texture(size, size, texels);
    // The sheet's existing skins give way to one quad over the full 32 by 32 texels.
    for (Skin* s : sheet->skins) s->release();
    sheet->skins.clear();
    auto* circle = new Quad();
    circle->pTexture = sheet.get();
    circle->setTextureRect(IntRect{0, 0, int32_t(size), int32_t(size)});
    sheet->skins.push_back(circle);
    engine->pResourceManager->addResource(circle, u"debugCircle:0");
  }
  // The lists' references go before the owners whose spheres they point at, and the base comes
  // last since the screen and engine are still used here.
  void TearDown() override {
    screen->enemyHitSphereList.releaseChildren();
    screen->playerHitSphereList.releaseChildren();
    qel->pCurrentContext = nullptr;
    engine->debugLevel = 0;
    owners.clear();
    sheet.reset();
    DrawingTest::TearDown();
  }
  // The owner holds the sphere and the list only a reference to it. With a zero offset the sphere
  // is centred on its owner at (x, y).
  void addSphere(QelBase& list, float x, float y, float radius) {
    owners.push_back(std::make_unique<GameObject>());
    auto* sphere = new HitSphere();
    owners.back()->hitSpheres.addChild(sphere);
    owners.back()->setPosition(x, y, 0.0f);
    sphere->attach(owners.back().get(), V3{}, radius);
    list.addChild(new QelObjectRef(sphere));
  }

  std::unique_ptr<Texture> sheet;
  // Held by pointer, so an owner's address, which its sphere was attached with, survives the
  // vector's growth.
  std::vector<std::unique_ptr<GameObject>> owners;
};

TEST_F(DebugOverlay, RailTextSpheresStatisticsAndRectangles) {
  GameController& gc = *screen;
  gc.level = new EditorLevel();
  gc.railSpeed = 123.4f;
  gc.railAcceleration = 25.0f;
  gc.cameraDistance = 0.75f;
  // No two of the four rectangles share an edge, so each outline can be told apart in the picture.
  gc.visibleRect = {-320.0f, 190.0f, 320.0f, -190.0f};
  gc.shipArea = {-300.0f, 170.0f, 300.0f, -150.0f};
  gc.shipAreaOuter = {-340.0f, 210.0f, 340.0f, -200.0f};
  gc.visibleRectWide = {-380.0f, 200.0f, 380.0f, -210.0f};
  gc.waveStats.score = 4321;
  gc.planetStats.shotsFired = 55;
  gc.missionStats.wavesFlown = 12;
  addSphere(gc.enemyHitSphereList, 200.0f, 100.0f, 40.0f);
  addSphere(gc.playerHitSphereList, -220.0f, -120.0f, 25.0f);

  kit.clear(0xFF102030u);
  camera->apply();
  gc.render();
  // Taken before the second clear; the two renders differ only in the debug level.
  const TgaImage without = kit.backBuffer();
  engine->debugLevel = 0x100;
  kit.clear(0xFF102030u);
  camera->apply();
  gc.render();
  EXPECT_TRUE(matchesGolden(goldenFolder(), "debug_overlay", kit.backBuffer()));
  EXPECT_TRUE(std::all_of(without.pixels.begin(), without.pixels.end(), [](uint32_t p) { return p == 0xFF102030u; }))
      << "nothing without the debug bit";
}

}  // namespace

}  // namespace DebugOverlayTest
