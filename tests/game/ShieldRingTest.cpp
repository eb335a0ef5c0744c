// The shield ring: the pulse and the fade of a drawn copy, its end on the
// server's side, and in a solo game the ship shielded while a ring lasts,
// the copies alike after every net tick.
#include <gtest/gtest.h>
#include "support/TestsFolder.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "base/GameRandom.h"
#include "game/WidgetFixture.h"
#include "gfx/Camera.h"
#include "gfx/MeshSkin.h"
#include "net/NetRole.h"
#include "object/ChildIterator.h"
#include "session/MyRootObject.h"
#include "ship/ShieldRing.h"
#include "support/GoldenImage.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/ShipsInPlay.h"
#include "world/PlayerInfo.h"
#include "ship/PlayerObject.h"

namespace ShieldRingTest {

namespace {

constexpr double kStep = 1.0 / 60;
constexpr uint32_t kBackground = 0xFF182030u;
constexpr uint32_t kExhaust = 0xFF40C0FFu;

std::string goldenFolder() { return zk5test::goldenFolderOf("game"); }

// A ring of a player record without a ship or a role, drawn as a client's
// copy is (a machine without a role also ends it, as the server does).
class ShieldRingDrawTest : public widgettest::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    gameRandomSeed = 20261216u;
    // Bright at the ring's outer edge, fading inward, with a dark notch in
    // every repeat so that the three turns of the texture show.
    sheet("ringA", 64, 16, {IntRect{0, 0, 16, 64}}, [](uint32_t x, uint32_t y) {
      const uint32_t a = 255u - 15u * y;
      return x % 64 < 6 ? 0xFF000000u : a << 24 | 0xFFFFFFu;
    });
    owner.shipPaintColour = kExhaust;
  }
  void TearDown() override {
    delete ring;
    WidgetTest::TearDown();
  }
  ShieldRing& startRing(double duration) {
    ring = new ShieldRing();
    ring->local_start(&owner, duration);
    ring->bNoRender = false;
    ring->netPostReplicate();
    return *ring;
  }
  uint32_t alpha() const { return ring->color >> 24; }
  TgaImage draw(float eyeDistance) {
    renderFacingOrigin(*ring, eyeDistance, kBackground);
    return kit.backBuffer();
  }

  PlayerInfo owner;
  ShieldRing* ring = nullptr;
};

TEST_F(ShieldRingDrawTest, TheRingPulsesUntilItsLastEighthOfPiSecondsThenGrowsAndFadesOut) {
  // The skin's size is twice the outer radius plus the wobble's 2 x 2.
  const struct {
    double timeLeft;
    float width;
    uint32_t alpha;
  } cases[] = {
      {3.0, 2.0f * (25.0f + 25.0f * 0.7120f) + 4.0f, 0xFF},  // h = 0.5 + 0.5 cos 24
      {0.4, 2.0f * (25.0f + 25.0f * 0.00085f) + 4.0f, 0xFF},  // still pulsing
      {0.2, 2.0f * (25.0f + 400.0f * 0.48540f) + 4.0f, 129},  // fading
      {0.0, 2.0f * 425.0f + 4.0f, 0},                         // the largest ring, unseen
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.timeLeft);
    ShieldRing& r = startRing(3.0);
    r.tick(0.0, 3.0 - c.timeLeft);
    EXPECT_NEAR(r.mesh->width, c.width, 0.05f);
    EXPECT_EQ(alpha(), c.alpha);
    EXPECT_EQ(r.color & 0xFFFFFFu, kExhaust & 0xFFFFFFu);
    EXPECT_EQ(r.bDead, c.timeLeft == 0.0);
    delete ring;
    ring = nullptr;
  }
}

TEST_F(ShieldRingDrawTest, ADurationOfZeroOrLessEndsAtTheFirstTickAndTheTimeNeverGoesBelowZero) {
  for (double duration : {0.0, -1.0}) {
    ShieldRing& r = startRing(duration);
    EXPECT_FALSE(r.bDead);
    r.tick(0.0, kStep);
    EXPECT_TRUE(r.bDead);
    EXPECT_EQ(r.timeLeft, 0.0);
    EXPECT_EQ(alpha(), 0u);
    delete ring;
    ring = nullptr;
  }
}

TEST_F(ShieldRingDrawTest, PulseAndFadePictures) {
  ShieldRing& r = startRing(3.0);
  double time = 0.0;
  auto runTo = [&](double timeLeft) {
    while (r.timeLeft > timeLeft + 1e-9) {
      time += kStep;
      r.tick(time, kStep);
    }
  };
  runTo(2.0);
  EXPECT_TRUE(matchesGolden(goldenFolder(), "ring_pulse", draw(120.0f)));
  runTo(0.3);
  EXPECT_LT(alpha(), 0xFFu);
  EXPECT_TRUE(matchesGolden(goldenFolder(), "ring_fade", draw(260.0f)));
}

// A solo game: the record and the ship of the player on each side.
struct SoloRings : ::testing::Test {
  SoloRings() : h({.gameType = 0, .clients = 1, .timeStep = kStep}) {}
  void SetUp() override {
    // The fade's alpha is each drawn copy's own look; the server's copy is
    // never drawn and keeps its colour.
    h.ignoredProperties.insert("color");
    h.start();
    // The entry's own ring has gone: the test's rings are the only ones.
    ASSERT_TRUE(runUntilShipsInPlay(h, true)) << h.firstDifference.describe();
    ASSERT_NE(ship(GameSessionHarness::SERVER), nullptr);
    ASSERT_NE(ship(0), nullptr);
  }
  PlayerObject* ship(int side) {
    PlayerInfo* record = nullptr;
    MyRootObject* root = side == GameSessionHarness::SERVER ? h.serverRoot() : h.clientRoot(side);
    auto find = [&] { record = root->findSoloPlayerInfo(); };
    if (side == GameSessionHarness::SERVER) h.asServer(find);
    else h.asClient(side, find);
    return record ? PlayerObject::of(record) : nullptr;
  }
  std::vector<ShieldRing*> rings(int side) {
    std::vector<ShieldRing*> found;
    QelBase* holder = ship(side)->attachments.get();
    if (!holder) return found;
    for (ChildIterator it(holder, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
      if (auto* r = dynamic_cast<ShieldRing*>(it.get<QelBase>())) found.push_back(r);
    return found;
  }
  void spawn(double duration) {
    h.asServer([&] { ship(GameSessionHarness::SERVER)->spawnShieldRing(duration); });
  }
  GameSessionHarness h;
};

TEST_F(SoloRings, EverySideHasTheRingUntilTheServerEndsItAndTwoRingsBothShield) {
  spawn(3.0);
  ASSERT_FALSE(h.runFrames(60)) << h.firstDifference.describe();
  spawn(3.0);
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  for (int side : {GameSessionHarness::SERVER, 0}) {
    SCOPED_TRACE(side);
    ASSERT_EQ(rings(side).size(), 2u);
    EXPECT_TRUE(ship(side)->isShielded());
    EXPECT_EQ(rings(side)[0]->getPlayerOwner(), ship(side)->getOwner());
  }
  // The server's copies are never drawn; the client's follow the ship in
  // the owner's exhaust colour.
  for (ShieldRing* r : rings(GameSessionHarness::SERVER)) EXPECT_TRUE(r->bNoRender);
  for (ShieldRing* r : rings(0)) {
    EXPECT_FALSE(r->bNoRender);
    EXPECT_EQ(r->position, ship(0)->position);
    EXPECT_EQ(r->color, ship(0)->getOwner()->shipPaintColour);
  }
  EXPECT_GT(rings(0)[0]->mesh->width, 50.0f);
  // The first ring ends at 3 s, the second a second later; each on its own
  // time, on both sides.
  ASSERT_FALSE(h.runFrames(120)) << h.firstDifference.describe();
  for (int side : {GameSessionHarness::SERVER, 0}) {
    EXPECT_EQ(rings(side).size(), 1u) << side;
    EXPECT_TRUE(ship(side)->isShielded()) << side;
  }
  ASSERT_FALSE(h.runFrames(62)) << h.firstDifference.describe();
  for (int side : {GameSessionHarness::SERVER, 0}) {
    EXPECT_TRUE(rings(side).empty()) << side;
    EXPECT_FALSE(ship(side)->isShielded()) << side;
  }
}

TEST_F(SoloRings, ARingOfNoDurationIsGoneEverywhereAfterTheServersFirstTick) {
  spawn(0.0);
  ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
  EXPECT_TRUE(rings(GameSessionHarness::SERVER).empty());
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  EXPECT_TRUE(rings(0).empty());
  EXPECT_FALSE(ship(0)->isShielded());
}

}  // namespace

}  // namespace ShieldRingTest
