// The bolts: the reach of their scale, the first live sphere in list order,
// the hit on the tick they leave the view, the animation by phase on the
// drawing side, the two layers in step, the launch's z and the state on the
// wire.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "base/IntRect.h"
#include "bullets/BulletBolt.h"
#include "bullets/BulletBoltDouble.h"
#include "engine/ResourceManager.h"
#include "game/SoloServerFixture.h"
#include "gfx/Quad.h"
#include "engine/ContextBlender.h"
#include "gfx/ScreenView.h"
#include "gfx/Texture.h"
#include "object/QelCore.h"
#include "object/RPCCall.h"
#include "support/game/BulletTarget.h"
#include "world/HitSphere.h"

namespace BoltTest {

using BoltFixture = SoloServerFixture;

// A sheet of n plain skins, not registered.
std::unique_ptr<Texture> sheetOfSkins(int n) {
  auto sheet = std::make_unique<Texture>(32 * n, 16, 0);
  // The new texture may already hold skins; each is released before the list is cleared, so that a
  // skin's index in the list is exactly its cell number.
  for (Skin* s : sheet->skins) s->release();
  sheet->skins.clear();
  for (int i = 0; i < n; ++i) {
    auto* quad = new Quad();
    quad->pTexture = sheet.get();
    // The rectangle runs left, top, bottom, right: skin 1 gets 32, 0, 16, 64, a cell 32 wide and
    // 16 high.
    quad->setTextureRect(IntRect{32 * i, 0, 16, 32 * i + 32});
    sheet->skins.push_back(quad);
  }
  return sheet;
}

// Skins are matched by pointer, not by content; -1 means that the sheet doesn't hold the skin,
// which keeps a placeholder apart from frame 0.
int frameIndex(const Texture& sheet, const Skin* skin) {
  for (size_t i = 0; i < sheet.skins.size(); ++i)
    if (sheet.skins[i] == skin) return int(i);
  return -1;
}

TEST_F(BoltFixture, TheReachIsEightTimesTheScaleOnceThePostSpawnCallHasRun) {
  // The target's radius is 10. Before the post-spawn call the scale is still 1, so contact ends at
  // 10 + 8 = 18, between 17.5 and 18.5. After it the scale is 0.75 and contact ends at 10 + 6 =
  // 16, between 15.5 and 16.5. The speed of 0 keeps the bolt at the tested distance.
  const struct {
    float distance;
    bool bPostSpawn, bHits;
  } cases[] = {{17.5f, false, true}, {18.5f, false, false}, {15.5f, true, true}, {16.5f, true, false}};
  for (const auto& c : cases) {
    server([&] {
      BulletTarget& target = make<BulletTarget>(V3{0, 0, 0}, 10.0f);
      listPlayerSpheres(*gc, {target.sphere});
      BulletBolt4& b = make<BulletBolt4>();
      // With the view check skipped, only a hit can end the bolt, so bDead must agree with bHits.
      b.bSkipVisibility = true;
      b.launch(V3{c.distance, 0, 0}, 0, 0, 0.75f, 0xFFFF00FF);
      if (c.bPostSpawn) b.sendNetPostReplicate();
      EXPECT_EQ(b.scale.x, c.bPostSpawn ? 0.75f : 1.0f);
      b.tick(0, 1.0 / 60);
      EXPECT_EQ(target.hits.size(), c.bHits ? 1u : 0u) << c.distance << " " << c.bPostSpawn;
      EXPECT_EQ(b.bDead, c.bHits) << c.distance;
    });
  }
}

TEST_F(BoltFixture, TheFirstAcceptedSphereInListOrderIsHitEvenWhenALaterOneIsNearer) {
  server([&] {
    // Both spheres are within the contact distance of 18, one at 16 and the other at 1, so only
    // the list order can decide between them.
    BulletTarget& farther = make<BulletTarget>(V3{-16, 0, 0}, 10.0f);
    BulletTarget& nearer = make<BulletTarget>(V3{1, 0, 0}, 10.0f);
    listPlayerSpheres(*gc, {farther.sphere, nearer.sphere});
    BulletBolt3& b = make<BulletBolt3>();
    b.bSkipVisibility = true;
    b.launch(V3{0, 0, 0}, 0, 0, 1, 0xFFFFFFFF);
    b.tick(0, 1.0 / 60);
    EXPECT_EQ(farther.hits.size(), 1u);
    EXPECT_TRUE(nearer.hits.empty());
  });
}

TEST_F(BoltFixture, ABoltThatHitsAsItLeavesTheViewDeliversItsHitAndAMissEnds) {
  server([&] {
    // The current view is shared state and must be put back at the end. The checks in between are
    // EXPECTs, because a failed ASSERT would return from the lambda before the restore.
    ScreenView* savedView = ScreenView::current;
    ScreenView::current = gc->contextPlayfield;
    BulletTarget& target = make<BulletTarget>(V3{3000, 0, 0}, 10.0f);
    listPlayerSpheres(*gc, {target.sphere});
    BulletBolt5& hits = make<BulletBolt5>();
    // At the start the target is 20 away, beyond the contact distance of 18. One tick at speed 600
    // moves the bolt 10 units to 2990, where it touches.
    hits.launch(V3{2980, 0, 0}, 0, 600, 1, 0xFFFFFFFF);
    hits.tick(0, 1.0 / 60);
    EXPECT_EQ(target.hits.size(), 1u);
    EXPECT_TRUE(hits.bDead);
    BulletBolt5& misses = make<BulletBolt5>();
    misses.launch(V3{3000, 500, 0}, 0, 600, 1, 0xFFFFFFFF);
    misses.tick(0, 1.0 / 60);
    // The count is still the 1 of the first bolt: this one passes 500 units from the target.
    EXPECT_EQ(target.hits.size(), 1u);
    EXPECT_TRUE(misses.bDead);
    ScreenView::current = savedView;
  });
}

TEST_F(BoltFixture, FourSkinsAtRateFourShowASixteenthOfASecondEachAndOnlyWhereShown) {
  auto sheet = sheetOfSkins(4);
  h.asClient(0, [&] {
    BulletBolt4 b;
    b.frameSheet = sheet.get();
    b.framePhase = 0.0f;
    std::vector<int> shown;
    for (int i = 0; i < 8; ++i) {
      // At rate 4 a tick of 1/16 s adds exactly 0.25 to the phase, one skin of four. The first
      // tick therefore shows skin 1, and the fourth wraps to 0.
      b.tick(0, 1.0 / 16);
      shown.push_back(frameIndex(*sheet, b.pSkin));
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 0, 1, 2, 3, 0}));
    // A phase just below 1 is the last frame, never past it.
    b.framePhase = 0.99999f;
    // A tick of no length leaves the phase alone: 0.99999 * 4 = 3.99996, cut down to 3.
    b.tick(0, 0);
    EXPECT_EQ(frameIndex(*sheet, b.pSkin), 3);
  });
  // The server keeps the placeholder, whose bounds tell the view.
  Skin* placeholder = static_cast<Skin*>(qelCore->pResourceManager->find(true, u"debugGroup:0"));
  server([&] {
    BulletBolt4& b = make<BulletBolt4>();
    b.bSkipVisibility = true;
    b.launch(V3{300, 200, 0}, 0, 0, 1, 0xFFFFFFFF);
    b.tick(0, 0.1);
    EXPECT_EQ(b.pSkin, placeholder);
  });
}

TEST_F(BoltFixture, TheFrontLayerShowsTheSamePhaseAndRidesOnTheBolt) {
  auto back = sheetOfSkins(4), front = sheetOfSkins(4);
  h.asClient(0, [&] {
    BulletBoltDouble1 b;
    b.frameSheet = back.get();
    b.frontFrameSheet = front.get();
    // Speed 0 holds the bolt at (50, 20) through all the ticks, so the position check below can
    // use the launch point.
    b.local_launchDouble(V3{50, 20, 0}, 0.5f, 0, 2, 0xFF0000FF, 0xFF00FF00);
    b.netPostReplicate();
    EXPECT_EQ(b.frontLayer.color, 0xFF00FF00u);
    EXPECT_EQ(b.color, 0xFF0000FFu);
    // The starting phase isn't set here, so the layers are compared with each other and not with
    // fixed frame numbers.
    for (int i = 0; i < 6; ++i) {
      b.tick(0, 0.037);
      EXPECT_EQ(frameIndex(*front, b.frontLayer.pSkin), frameIndex(*back, b.pSkin)) << i;
    }
    // The layer's parent matrix is the bolt's world transform: its zero point
    // lands on the bolt's position.
    EXPECT_EQ(b.frontLayer.postXform, b.xform);
    const V3 at = b.frontLayer.local2world(b.frontLayer.pSkin->origin);
    EXPECT_NEAR(at.x, 50.0f, 1e-3f);
    EXPECT_NEAR(at.y, 20.0f, 1e-3f);
  });
}

TEST_F(BoltFixture, ALaunchAtZFiveRunsWithZZeroAndKeepsSpeedScaleAndColours) {
  server([&] {
    BulletBoltDouble2& b = make<BulletBoltDouble2>();
    b.launchDouble(V3{10, 20, 5}, 1.0f, 128, 0.75f, 0xFFFF00FF, 0x80FFFFFF);
    EXPECT_EQ(b.position, (V3{10, 20, 0}));
    // The heading is kept as rounded by its 16-bit wire form, so the expected value must go
    // through the same rounding.
    EXPECT_EQ(b.heading, Wire::float16Value(1.0f));
    EXPECT_EQ(b.speed, 128.0f);
    EXPECT_EQ(b.boltScale, 0.75f);
    EXPECT_EQ(b.frameRate, BulletBolt::kFrameRate);
    EXPECT_EQ(b.color, 0xFFFF00FFu);
    EXPECT_EQ(b.frontLayer.color, 0x80FFFFFFu);
  });
}

TEST(BoltSheets, AVariantWithoutFramesIsAMissingResourceAndABaseBoltDrawsNothingOnAClient) {
  // This style runs the test afresh in a child process, which keeps the harness and the empty
  // sheet of the death statement out of this one.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        GameSessionHarness h({.gameType = 0, .bCompare = false, .bProjectileSheets = false});
        h.start();
        auto* empty = new Texture(32, 16, 0);
        for (Skin* s : empty->skins) s->release();
        empty->skins.clear();
        qelCore->pResourceManager->addResource(empty, u"bulletBolt3");
        ProjectileSheets sheets;
        delete new BulletBolt3();
      },
      "Could not find resource 'bulletBolt3'\\.");
  GameSessionHarness h({.gameType = 0, .bCompare = false});
  h.start();
  h.asClient(0, [&] {
    // The base class has no sheet of its own, so its tick hides it instead of ending the process
    // as the empty variant does.
    BulletBolt b;
    b.tick(0, 0.1);
    EXPECT_TRUE(b.bNoRender);
  });
}

}  // namespace BoltTest
