// The falling pick-ups' base: the fall direction and its floor, the bounces
// off the edges and the terrain (damping, removal, one re-synchronisation a
// frame), the leaving mode, and that a client decides nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/ContextBlender.h"
#include "fx/EffectRules.h"
#include "gfx/ScreenView.h"
#include "game/SoloServerFixture.h"
#include "support/game/BulletTarget.h"
#include "pickups/CollectibleGravityBounce.h"
#include "ingame/ContextBackground.h"
#include "editor/EditorLevel.h"
#include "editor/EditorTerrain.h"
#include "support/gfx/GfxCore.h"
#include "world/GameWorld.h"

namespace BouncingPickupTest {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A falling pick-up that counts the bounces it was sent.
class BounceProbe : public CollectibleGravityBounce {
 public:
  void local_setMotion(V3 p, V3 v) override {
    ++motions;
    CollectibleGravityBounce::local_setMotion(p, v);
  }
  int motions = 0;
};

TEST(FallDirection, TheQuadrantBoundsBelongToTheLowerFloor) {
  using C = CollectibleGravityBounce;
  const struct {
    float angle;
    int32_t floor;
  } cases[] = {
      {0.0f, C::EDGE_RIGHT},
      {kPi / 4.0f, C::EDGE_RIGHT},
      {std::nextafter(kPi / 4.0f, 4.0f), C::EDGE_TOP},
      {3.0f * kPi / 4.0f, C::EDGE_TOP},
      {std::nextafter(3.0f * kPi / 4.0f, 4.0f), C::EDGE_LEFT},
      {5.0f * kPi / 4.0f, C::EDGE_LEFT},
      {std::nextafter(5.0f * kPi / 4.0f, 7.0f), C::EDGE_BOTTOM},
      {7.0f * kPi / 4.0f, C::EDGE_BOTTOM},
      {std::nextafter(7.0f * kPi / 4.0f, 7.0f), C::EDGE_RIGHT},
  };
  for (const auto& c : cases) EXPECT_EQ(C::floorOf(c.angle), c.floor) << c.angle;
  // The fall is opposite the heading, brought into [0, 2 pi).
  EXPECT_FLOAT_EQ(C::fallAngle(kPi / 2.0f), 3.0f * kPi / 2.0f);
  EXPECT_FLOAT_EQ(C::fallAngle(-kPi / 2.0f), kPi / 2.0f);
  EXPECT_FLOAT_EQ(C::fallAngle(-3.0f * kPi / 2.0f), 3.0f * kPi / 2.0f);
  EXPECT_FLOAT_EQ(C::fallAngle(3.0f * kPi / 2.0f), kPi / 2.0f);
}

struct BouncingPickup : SoloServerFixture {
  void SetUp() override {
    SoloServerFixture::SetUp();
    // No ship collects the pick-ups under test; the play field stays the game's.
    server([&] {
      r = gc->visibleRect;
      listPlayerSpheres(*gc, {});
      gc->visibleRect = r;
    });
    ASSERT_LT(r.left, r.right);
    ASSERT_GT(r.top, r.bottom);
  }
  // A registered falling pick-up at p with velocity v under the heading.
  BounceProbe& at(V3 p, V3 v, float heading) {
    BounceProbe& b = make<BounceProbe>();
    b.setSkin(EffectRules::findSkin(u"sun:0"));
    b.position = p;
    b.velocity = v;
    b.updateXform();
    gc->backgroundDirection.value = heading;
    return b;
  }
  // One level with one strip centred at c: 200 wide, its top profile at c.y
  // (normal up), its bottom 50 lower (normal down).
  EditorTerrain& levelWithStrip(V3 c) {
    gc->level = new EditorLevel();
    auto* strip = new EditorTerrain();
    strip->resizeTerrain(3, 100);
    strip->heights[0] = {0.0f, 0.0f, 0.0f};
    for (float& h : strip->heights[1]) h = -50.0f;
    strip->position = c;
    strip->updateXform();
    static_cast<EditorLevel*>(gc->level.get())->terrainList->addChild(strip);
    return *strip;
  }
  void TearDown() override {
    gc->level = nullptr;
    SoloServerFixture::TearDown();
  }
  GameWorld::Rect r;
};

constexpr float kUp = kPi / 2.0f;  // the heading of a game that flies up: the floor is the bottom
constexpr float kRight = 0.0f;     // the floor is the left edge

TEST_F(BouncingPickup, EdgesReflectTheFloorDampsAndASlowFloorBounceRemoves) {
  server([&] {
    const struct {
      const char* what;
      float heading;
      V3 p, v;
      V3 after;
      bool bDead;
      int motions;
    } cases[] = {
        {"floor bounce", kUp, {0, r.bottom - 10, 0}, {30, -200, 0}, {15, 100, 0}, false, 1},
        {"slow floor bounce", kUp, {0, r.bottom - 10, 0}, {0, -98, 0}, {0, 49, 0}, true, 0},
        {"floor at exactly 50", kUp, {0, r.bottom - 10, 0}, {0, -100, 0}, {0, 50, 0}, false, 1},
        {"inside the floor margin", kUp, {0, r.bottom + 5, 0}, {0, -200, 0}, {0, 100, 0}, false, 1},
        {"side wall, undamped", kUp, {r.left - 10, 0, 0}, {-100, 40, 0}, {100, 40, 0}, false, 1},
        {"corner", kUp, {r.right + 10, r.bottom - 10, 0}, {200, -200, 0}, {-100, 100, 0}, false, 1},
        {"open edge", kUp, {0, r.top + 10, 0}, {0, 300, 0}, {0, 300, 0}, false, 0},
        {"moving back in", kUp, {0, r.bottom - 10, 0}, {0, 10, 0}, {0, 10, 0}, false, 0},
        {"left floor", kRight, {r.left - 10, 0, 0}, {-300, 20, 0}, {150, 10, 0}, false, 1},
        {"slow left floor", kRight, {r.left - 10, 0, 0}, {-90, 0, 0}, {45, 0, 0}, true, 0},
        {"right edge is open", kRight, {r.right + 10, 0, 0}, {300, 0, 0}, {300, 0, 0}, false, 0},
        {"bottom wall, undamped", kRight, {0, r.bottom - 10, 0}, {0, -60, 0}, {0, 60, 0}, false, 1},
    };
    for (const auto& c : cases) {
      BounceProbe& b = at(c.p, c.v, c.heading);
      b.tick(0.0, 0.0);
      EXPECT_EQ(b.velocity, c.after) << c.what;
      EXPECT_EQ(b.bDead, c.bDead) << c.what;
      EXPECT_EQ(b.motions, c.motions) << c.what;
    }
  });
}

TEST_F(BouncingPickup, TheTerrainReflectsFirstAndSlowsBeforeTheEdge) {
  server([&] {
    // Without a level the wall alone reflects.
    BounceProbe& bare = at({r.left - 10, -10, 0}, {-100, -200, 0}, kUp);
    bare.tick(0.0, 0.0);
    EXPECT_EQ(bare.velocity, V3(100, -200, 0));
    EXPECT_EQ(bare.motions, 1);

    EditorTerrain& strip = levelWithStrip({r.left, 0, 0});
    BounceProbe& b = at({r.left - 10, -10, 0}, {-100, -200, 0}, kUp);
    b.tick(0.0, 0.0);
    // Off the strip's top: (-100, 200) x 0.75, then the left wall.
    EXPECT_EQ(b.velocity, V3(75, 150, 0));
    EXPECT_EQ(b.motions, 1);
    EXPECT_FALSE(b.bDead);

    // Moving out of the strip, or a strip that is not for collisions: no bounce.
    BounceProbe& leaving = at({r.left + 10, -10, 0}, {0, 200, 0}, kUp);
    leaving.tick(0.0, 0.0);
    EXPECT_EQ(leaving.velocity, V3(0, 200, 0));
    EXPECT_EQ(leaving.motions, 0);
    strip.bUseForCollisions = false;
    BounceProbe& ignored = at({r.left + 10, -10, 0}, {0, -200, 0}, kUp);
    ignored.tick(0.0, 0.0);
    EXPECT_EQ(ignored.velocity, V3(0, -200, 0));
    EXPECT_EQ(ignored.motions, 0);
  });
}

TEST(EditorTerrain, ACollisionReflectsAboutTheNearerTurnedSurface) {
  // Turning the strip needs the engine state.
  GfxCore core;
  EditorTerrain strip;
  strip.resizeTerrain(3, 100);
  strip.heights[0] = {0.0f, 0.0f, 0.0f};
  for (float& h : strip.heights[1]) h = -50.0f;
  const struct {
    V3 p, v;
    bool bHit;
    V3 after;
  } cases[] = {
      {{0, -10, 0}, {30, -40, 0}, true, {30, 40, 0}},    // near the top, moving down into it
      {{0, -40, 0}, {30, 40, 0}, true, {30, -40, 0}},    // near the bottom, moving up into it
      {{0, -10, 0}, {30, 40, 0}, false, {30, 40, 0}},    // moving out
      {{0, 10, 0}, {0, -40, 0}, false, {0, -40, 0}},     // above the strip
      {{101, -10, 0}, {0, -40, 0}, false, {0, -40, 0}},  // beyond its width
  };
  for (const auto& c : cases) {
    V3 v = c.v;
    EXPECT_EQ(strip.collidePoint(c.p, v), c.bHit) << c.p.x << "," << c.p.y;
    EXPECT_EQ(v, c.after) << c.p.x << "," << c.p.y;
  }
  // Turned a quarter to the left, the top faces -x.
  strip.rotation.z = kPi / 2.0f;
  strip.updateXform();
  V3 v(50, 0, 0);
  EXPECT_TRUE(strip.collidePoint({10, 0, 0}, v));
  EXPECT_NEAR(v.x, -50.0f, 1e-4f);
  EXPECT_NEAR(v.y, 0.0f, 1e-4f);
}

TEST_F(BouncingPickup, InLeavingModeOnlyWhatMovesOnOutIsRemoved) {
  server([&] {
    const struct {
      const char* what;
      V3 p, v;
      bool bDead;
    } cases[] = {
        {"below, falling", {0, r.bottom - 400, 0}, {0, -50, 0}, true},
        {"below, still", {0, r.bottom - 400, 0}, {0, 0, 0}, true},
        {"below, coming back", {0, r.bottom - 400, 0}, {0, 50, 0}, false},
        {"beyond the side, still", {r.right + 400, 0, 0}, {0, 0, 0}, true},
        {"beyond the open top", {0, r.top + 400, 0}, {0, 50, 0}, false},
        {"on screen", {0, 0, 0}, {0, -50, 0}, false},
    };
    // Visibility is judged by the play field's camera.
    ScreenView* savedView = ScreenView::current;
    ScreenView::current = gc->contextPlayfield;
    for (const auto& c : cases) {
      BounceProbe& b = at(c.p, c.v, kUp);
      b.bBounce = false;
      b.gravity = 0.0f;
      b.tick(0.0, 1.0 / 60);
      EXPECT_EQ(b.bDead, c.bDead) << c.what;
      EXPECT_EQ(b.motions, 0) << c.what;
    }
    ScreenView::current = savedView;
  });
}

TEST_F(BouncingPickup, GravityPullsAgainstTheHeadingAndHalvesOverWater) {
  server([&] {
    BounceProbe& dry = at({0, 0, 0}, {0, 0, 0}, kUp);
    dry.tick(0.0, 0.5);
    EXPECT_NEAR(dry.velocity.y, -128.0f, 1e-3f);
    EXPECT_NEAR(dry.position.y, -64.0f, 1e-3f);
    EXPECT_NEAR(dry.velocity.x, 0.0f, 1e-3f);
    ASSERT_NE(gc->contextBackground, nullptr);
    gc->contextBackground->local_setSceneryStyle(2);
    BounceProbe& wet = at({0, 0, 0}, {0, 0, 0}, kRight);
    wet.tick(0.0, 0.5);
    EXPECT_NEAR(wet.velocity.x, -64.0f, 1e-3f);
    gc->contextBackground->local_setSceneryStyle(0);
  });
}

TEST_F(BouncingPickup, AClientNeverBouncesOrRemoves) {
  h.asClient(0, [&] {
    GameWorld* cgc = h.clientRoot(0)->getGameWorld();
    ASSERT_NE(cgc, nullptr);
    const GameWorld::Rect& cr = cgc->visibleRect;
    cgc->backgroundDirection.value = kUp;
    BounceProbe b;
    b.position = {0, cr.bottom - 10, 0};
    b.velocity = {0, -98, 0};
    b.tick(0.0, 0.0);
    EXPECT_EQ(b.velocity, V3(0, -98, 0));
    EXPECT_FALSE(b.bDead);
    EXPECT_EQ(b.motions, 0);
  });
}

}  // namespace

}  // namespace BouncingPickupTest
