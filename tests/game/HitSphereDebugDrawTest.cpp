// The reference picture of the hit spheres' debug drawing: the circle in each
// colour rule and the damage factor written beside it, on the engine object
// with a circle sheet the test paints itself.
#include <gtest/gtest.h>
#include "support/TestsFolder.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Context.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "gfx/Quad.h"
#include "support/GoldenImage.h"
#include "support/gfx/GfxEngineFixture.h"
#include "world/GameObject.h"
#include "world/HitSphere.h"

namespace HitSphereDebugDrawTest {

namespace {

std::string goldenFolder() {
  return zk5test::goldenFolderOf("session");
}

class HitSphereDebugDraw : public gfxtest::DrawingTest<Qel, Context, 320, 192> {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    qel->pCurrentContext = screen.get();
    // A white ring one eighth of the width thick, clear inside and out.
    constexpr uint32_t size = 64;
    std::vector<uint32_t> texels(size * size);
    for (uint32_t y = 0; y < size; ++y)
      for (uint32_t x = 0; x < size; ++x) {
        const float dx = float(x) + 0.5f - 32.0f, dy = float(y) + 0.5f - 32.0f;
        const float d2 = dx * dx + dy * dy;
        texels[y * size + x] = d2 < 32.0f * 32.0f && d2 >= 24.0f * 24.0f ? 0xFFFFFFFFu : 0x00000000u;
      }
    circleSheet = texture(size, size, texels);
    for (Skin* s : circleSheet->skins) s->release();
    circleSheet->skins.clear();
    auto* circle = new Quad();
    circle->pTexture = circleSheet.get();
    circle->setTextureRect(IntRect{0, 0, int32_t(size), int32_t(size)});
    circleSheet->skins.push_back(circle);
    engine->pResourceManager->addResource(circle, u"debugCircle:0");
  }
  void TearDown() override {
    qel->pCurrentContext = nullptr;
    owners.clear();
    circleSheet.reset();
    DrawingTest::TearDown();
  }

  // A sphere of radius 40 on its own owner at (x, y).
  HitSphere* sphereAt(float x, float y) {
    owners.push_back(std::make_unique<GameObject>());
    GameObject& owner = *owners.back();
    auto* sphere = new HitSphere();
    owner.hitSpheres.addChild(sphere);
    owner.setPosition(x, y, 0.0f);
    sphere->attach(&owner, V3{}, 40.0f);
    return sphere;
  }

  std::unique_ptr<Texture> circleSheet;
  std::vector<std::unique_ptr<GameObject>> owners;
};

TEST_F(HitSphereDebugDraw, EachColourRuleAndTheFactorsText) {
  HitSphere* plain = sphereAt(-300.0f, 120.0f);
  HitSphere* primary = sphereAt(-100.0f, 120.0f);
  primary->bPrimary = true;
  HitSphere* immuneOdd = sphereAt(100.0f, 120.0f);
  immuneOdd->damageFactor = 0.0f;
  HitSphere* immuneEven = sphereAt(300.0f, 120.0f);
  immuneEven->damageFactor = 0.0f;
  // Disabled wins over primary; a harmless owner over everything.
  HitSphere* disabled = sphereAt(-200.0f, -120.0f);
  disabled->bPrimary = true;
  disabled->bEnabled = false;
  HitSphere* harmless = sphereAt(0.0f, -120.0f);
  harmless->bEnabled = false;
  harmless->getOwner()->bHarmless = true;
  HitSphere* weakSpot = sphereAt(200.0f, -120.0f);
  weakSpot->damageFactor = 1.25f;
  // A sphere of half the radius draws a circle of half the size.
  HitSphere* small = sphereAt(0.0f, 120.0f);
  small->getOwner()->setScale(0.5f, 0.5f, 1.0f);

  kit.clear(0xFF203040u);
  camera->apply();
  engine->frameNumber = 7;
  for (HitSphere* s : {plain, primary, immuneOdd, disabled, harmless, weakSpot, small}) s->debugDraw();
  engine->frameNumber = 8;
  immuneEven->debugDraw();
  EXPECT_TRUE(matchesGolden(goldenFolder(), "hitsphere_debug", kit.backBuffer()));
}

} // namespace

}  // namespace HitSphereDebugDrawTest
